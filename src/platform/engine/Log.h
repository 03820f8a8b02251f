#pragma once
// The engine's log: plain lines, kept in order (tests read them) and passed to a sink.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;

  void Line(std::string_view line);
  void SetSink(Sink sink) { sink_ = std::move(sink); }
  // Lines are kept for tests and for `expect log`; a long soak may switch that off.
  void KeepLines(bool keep) { keep_ = keep; }

  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  Sink sink_;
  bool keep_ = true;
};

}  // namespace engine
