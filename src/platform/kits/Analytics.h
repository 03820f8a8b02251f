#pragma once
// The analytics service: named events with string parameters, kept in order and handed to
// a sink (the host writes them as JSON lines). The service of the run is reachable as
// Analytics::instance(), which is null while none exists.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kits {

struct AnalyticsEvent {
  std::string name;
  std::map<std::string, std::string> parameters;
};

class Analytics {
 public:
  using Sink = std::function<void(const AnalyticsEvent&)>;

  Analytics();   // becomes the instance
  ~Analytics();  // the instance is null again
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  static Analytics* instance();

  void SendEvent(const std::string& name, const std::map<std::string, std::string>& parameters = {});
  void SetSink(Sink sink) { sink_ = std::move(sink); }
  // Events kept in memory, oldest first: every one unless KeepAtMost says otherwise (the sink
  // sees every event either way).
  const std::vector<AnalyticsEvent>& events() const { return events_; }
  static constexpr std::size_t kEveryEvent = static_cast<std::size_t>(-1);
  void KeepAtMost(std::size_t events);

  // One line of JSON: {"event":"level_start_1","parameters":{"level_index":"3"}}
  static std::string ToJsonLine(const AnalyticsEvent& event);

 private:
  std::vector<AnalyticsEvent> events_;
  Sink sink_;
  std::size_t most_ = kEveryEvent;
};

}  // namespace kits
