// The briefing before a mission names the war the player chose.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "script/HeadlessRunner.h"
#include "Session.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MemoryStore.h"
#include "platform/engine/Ui.h"
#include "support/ReturningPlayer.h"

namespace app {
namespace {

std::string BriefingHeading(engine::Engine& engine) {
  std::string heading;
  for (auto* text : engine.FindAllActive<engine::Text>()) {
    const engine::GameObject* parent = text->gameObject().parent();
    if (text->gameObject().name == "Heading" && parent && parent->name == "ObjectiveScreen") heading = text->text;
  }
  return heading;
}

TEST(Briefing, IsHeadedWithTheStoryOrSurvival) {
  struct Case {
    const char* way;  // from the main menu to the briefing
    const char* heading;
  } cases[] = {
      {"click Story\nclick \"Mission 1\"\nclick Start\n", "Iron Coast"},
      // The arena is built into story one's scene; its name would be the wrong war.
      {"click Survival\n", "Survival"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    HostOptions options;
    options.contentDir = LONGSHOT_CONTENT_DIR;
    Session session(options, std::make_unique<engine::MemoryStore>());
    session.Start();
    std::ostringstream out, errors;
    HeadlessRunner runner(session.engine(), &session.ads(), &session.mission(), out, errors);
    std::istringstream script(std::string(testing_support::kConsentAndTutorial) + "await Play 5\nclick Play\n" + c.way +
                              "await Play 10\n");
    ASSERT_EQ(runner.Run(script), 0) << errors.str();
    EXPECT_EQ(BriefingHeading(session.engine()), c.heading);
  }
}

}  // namespace
}  // namespace app
