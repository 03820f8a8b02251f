#pragma once
// The engine's log: plain lines, kept in order (tests read them) and passed to a sink.

#include <cstddef>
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
  // How many lines stay in memory: every one (tests, and a script's `expect log`), only the
  // most recent (a player's long session, whose files get every line as it comes), or none
  // (a soak). The sink sees every line whatever is kept.
  static constexpr std::size_t kEveryLine = static_cast<std::size_t>(-1);
  void KeepLines(bool keep) { KeepAtMost(keep ? kEveryLine : 0); }
  void KeepAtMost(std::size_t lines);

  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  Sink sink_;
  std::size_t most_ = kEveryLine;
};

}  // namespace engine
