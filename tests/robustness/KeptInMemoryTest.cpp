// A long session must not grow for ever: what the log and the analytics service hold in memory
// is what the host asked for (everything for a script, a recent window for a player, nothing
// for a soak), while their sinks, which write the files, still see every line and event.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Session.h"
#include "platform/engine/Log.h"
#include "platform/engine/MemoryStore.h"
#include "platform/kits/Analytics.h"

namespace robustness {
namespace {

TEST(KeptInMemory, TheLogAndTheEventsKeepWhatTheHostAsksAndTheirSinksSeeEverything) {
  struct Case {
    const char* what;
    std::size_t most;
    std::size_t keptAfter1000;
  };
  const Case cases[] = {
      {"everything", engine::Log::kEveryLine, 1000},
      {"a recent window", 50, 50},
      {"nothing", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Log log;
    kits::Analytics analytics;
    std::size_t lines = 0, events = 0;
    log.SetSink([&](std::string_view) { ++lines; });
    analytics.SetSink([&](const kits::AnalyticsEvent&) { ++events; });
    log.KeepAtMost(c.most);
    analytics.KeepAtMost(c.most);
    for (int i = 0; i < 1000; ++i) {
      log.Line("line " + std::to_string(i));
      analytics.SendEvent("event_" + std::to_string(i));
      // Never more than twice the window, at any moment.
      ASSERT_LE(log.lines().size(), c.most == engine::Log::kEveryLine ? 1000 : 2 * c.most);
      ASSERT_LE(analytics.events().size(), c.most == engine::Log::kEveryLine ? 1000 : 2 * c.most);
    }
    EXPECT_EQ(lines, 1000u);
    EXPECT_EQ(events, 1000u);
    log.KeepAtMost(c.most);  // settles to exactly the window
    analytics.KeepAtMost(c.most);
    EXPECT_EQ(log.lines().size(), c.keptAfter1000);
    EXPECT_EQ(analytics.events().size(), c.keptAfter1000);
    if (c.keptAfter1000 > 0) {
      EXPECT_EQ(log.lines().back(), "line 999");  // the most recent are the ones kept
      EXPECT_EQ(analytics.events().back().name, "event_999");
      EXPECT_EQ(log.Contains("line 999"), true);
    }
  }
}

TEST(KeptInMemory, APlayersSessionKeepsARecentWindowOfItsLog) {
  app::HostOptions options;
  options.contentDir = LONGSHOT_CONTENT_DIR;
  app::Session session(options, std::make_unique<engine::MemoryStore>());
  session.KeepInMemory(app::Session::Keep::Recent);
  for (int i = 0; i < 5000; ++i) session.engine().log().Line("a line of a long evening's play");
  EXPECT_LE(session.engine().log().lines().size(), 2 * app::Session::kRecentLines);
  session.KeepInMemory(app::Session::Keep::Everything);
  for (int i = 0; i < 5000; ++i) session.engine().log().Line("a script's line");
  EXPECT_GE(session.engine().log().lines().size(), 5000u);
}

}  // namespace
}  // namespace robustness
