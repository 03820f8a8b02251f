#include "platform/engine/Log.h"

namespace engine {

void Log::Line(std::string_view line) {
  if (most_ > 0) {
    lines_.emplace_back(line);
    // Trimmed in batches, so a bounded log costs no more per line than a full one.
    if (most_ != kEveryLine && lines_.size() >= 2 * most_)
      lines_.erase(lines_.begin(), lines_.end() - static_cast<std::ptrdiff_t>(most_));
  }
  if (sink_) sink_(line);
}

void Log::KeepAtMost(std::size_t lines) {
  most_ = lines;
  if (most_ != kEveryLine && lines_.size() > most_)
    lines_.erase(lines_.begin(), lines_.end() - static_cast<std::ptrdiff_t>(most_));
}

bool Log::Contains(std::string_view fragment) const {
  for (const auto& line : lines_)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
