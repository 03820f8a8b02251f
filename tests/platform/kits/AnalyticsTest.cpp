// The analytics service: an instance only while one lives, events kept in order, JSON lines.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/kits/Analytics.h"

namespace {

// Checks the static instance pointer around a service's lifetime, then the stored event list and
// the JSON text that the sink receives for the same events.
TEST(Analytics, TheInstanceExistsOnlyWhileAServiceLives) {
  EXPECT_EQ(kits::Analytics::instance(), nullptr);
  {
    kits::Analytics service;
    EXPECT_EQ(kits::Analytics::instance(), &service);
  }
  EXPECT_EQ(kits::Analytics::instance(), nullptr);
}

TEST(Analytics, EventsAreRecordedInOrderAndHandedToTheSink) {
  kits::Analytics service;
  std::vector<std::string> lines;
  // Formatting inside the sink lets one list prove both the order of delivery and the text of each
  // line.
  service.SetSink([&](const kits::AnalyticsEvent& e) { lines.push_back(kits::Analytics::ToJsonLine(e)); });
  service.SendEvent("level_start_1", {{"level_index", "3"}});
  service.SendEvent("level_complete_1", {{"level_index", "3"}});
  // The quotes and the newline must come out escaped, or the event would break its string and its
  // single line; empty parameters still write an empty object.
  service.SendEvent("odd \"name\"\n", {});

  ASSERT_EQ(service.events().size(), 3u);
  EXPECT_EQ(service.events()[0].name, "level_start_1");
  EXPECT_EQ(service.events()[1].parameters.at("level_index"), "3");
  EXPECT_THAT(lines, testing::ElementsAre(R"({"event":"level_start_1","parameters":{"level_index":"3"}})",
                                          R"({"event":"level_complete_1","parameters":{"level_index":"3"}})",
                                          R"({"event":"odd \"name\"\n","parameters":{}})"));
}

}  // namespace
