// A widget's id names one control of its scene: a script or a host can reach a button by it
// where two panels show the same label.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Session.h"
#include "WidgetQuery.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MemoryStore.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Ui.h"
#include "script/HeadlessRunner.h"
#include "support/ReturningPlayer.h"

namespace app {
namespace {

// Every control of the active scene, shown or hidden, by id: what a player can press.
std::map<std::string, int> ControlIds(engine::Engine& engine) {
  std::map<std::string, int> ids;
  const auto visit = [&](const auto& self, const engine::GameObject& object) -> void {
    for (auto* control : object.GetComponents<engine::Button>()) ++ids[WidgetId(*control)];
    for (auto* control : object.GetComponents<engine::Toggle>()) ++ids[WidgetId(*control)];
    for (auto* control : object.GetComponents<engine::Slider>()) ++ids[WidgetId(*control)];
    for (auto* control : object.GetComponents<engine::InputField>()) ++ids[WidgetId(*control)];
    for (const auto& child : object.children()) self(self, *child);
  };
  for (const auto& root : engine.activeScene().roots()) visit(visit, *root);
  return ids;
}

// A fresh game started, played by script lines.
class WidgetIds : public ::testing::Test {
 protected:
  WidgetIds() { session.Start(); }
  int play(const std::string& lines) {
    std::istringstream script(lines);
    return runner.Run(script);
  }

  HostOptions options = [] {
    HostOptions o;
    o.contentDir = LONGSHOT_CONTENT_DIR;
    return o;
  }();
  Session session{options, std::make_unique<engine::MemoryStore>()};
  std::ostringstream out, errors;
  HeadlessRunner runner{session.engine(), &session.ads(), &session.mission(), out, errors};
};

TEST_F(WidgetIds, EveryControlOfTheMenusAndAMissionHasAnIdOfItsOwn) {
  ASSERT_EQ(play(std::string(testing_support::kConsentAndTutorial) + "await Play 5\n"), 0) << errors.str();
  for (const char* scene : {"menus", "a mission"}) {
    SCOPED_TRACE(scene);
    const auto ids = ControlIds(session.engine());
    EXPECT_GT(ids.size(), 10u);
    for (const auto& [id, count] : ids) EXPECT_EQ(count, 1) << id;
    // Into the mission by ids alone: "Story" and "Back" stand on several panels.
    if (std::string(scene) == "menus") {
      ASSERT_EQ(play("click @MainMenu/Play\nclick @ModeSelection/Story\nclick \"@StoryOne/Mission 1\"\n"
                     "click @MissionDetails/Start\nawait @ObjectiveScreen/Play 10\n"),
                0)
          << errors.str();
    }
  }
}

TEST_F(WidgetIds, TheHostsKeysFindTheirButtonsByIdWhateverTheButtonsRead) {
  ASSERT_EQ(play(std::string(testing_support::kConsentAndTutorial) +
                 "await Play 5\nclick Play\nclick Story\nclick \"Mission 1\"\nclick Start\nawait Play 10\n"
                 "click Play\nwait 1\n"),
            0)
      << errors.str();
  engine::Engine& engine = session.engine();
  // Esc and a lost focus pause by the Pause button's id: it holds when the button reads otherwise.
  engine::Button* pause = FindButton(engine, &session.ads(), {kPauseId}, true);
  ASSERT_NE(pause, nullptr) << "no button has the id " << kPauseId;
  pause->label = "II";
  EXPECT_EQ(FindButton(engine, &session.ads(), {kPauseId}, true), pause);
  ASSERT_EQ(play("click @Canvas/Pause\nad close\n"), 0) << errors.str();
  // On the pause menu Esc resumes, by id as well.
  engine::Button* resume = FindButton(engine, &session.ads(), {kResumeId}, true);
  ASSERT_NE(resume, nullptr) << "no button has the id " << kResumeId;
  resume->label = "Carry on";
  EXPECT_EQ(EscapeButton(engine, &session.ads()), resume);
  EXPECT_EQ(FindButton(engine, &session.ads(), {"Resume"}, true), nullptr) << "the label is no longer Resume";
}

}  // namespace
}  // namespace app
