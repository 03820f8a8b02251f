#include "platform/engine/Log.h"

namespace engine {

void Log::Line(std::string_view line) {
  if (keep_) lines_.emplace_back(line);
  if (sink_) sink_(line);
}

bool Log::Contains(std::string_view fragment) const {
  for (const auto& line : lines_)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
