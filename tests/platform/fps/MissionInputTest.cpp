// One predicate decides when the player's mission input counts, and the phase has one name.

#include <gtest/gtest.h>

#include "support/CaseNames.h"

#include "FpsFixture.h"
#include "platform/fps/MissionInput.h"

namespace {

using fps::MissionPhase;

// One row of the table: a phase, the exact name it must report and whether input counts in it.
struct PhaseCase {
  MissionPhase phase;
  const char* name;
  bool counts;
};

class Phases : public testing::TestWithParam<PhaseCase> {};

// The names are compared by content, not by pointer. PlayerInputTest takes its expected results
// from the same predicate, so the literal answers are pinned down here.
TEST_P(Phases, CountOnlyWhilePlayingAndDuringTheEndingDelay) {
  const PhaseCase& c = GetParam();
  EXPECT_STREQ(fps::MissionPhaseName(c.phase), c.name);
  EXPECT_EQ(fps::MissionInputCounts(c.phase), c.counts);
}

// Only Playing and Ending expect true. A phase added to the enum is not picked up by itself; it
// needs its own row here.
INSTANTIATE_TEST_SUITE_P(EveryPhase, Phases,
                         testing::Values(PhaseCase{MissionPhase::None, "none", false},
                                         PhaseCase{MissionPhase::Cutscene, "cutscene", false},
                                         PhaseCase{MissionPhase::Objective, "objective", false},
                                         PhaseCase{MissionPhase::Playing, "playing", true},
                                         PhaseCase{MissionPhase::Paused, "paused", false},
                                         PhaseCase{MissionPhase::Ending, "ending", true},
                                         PhaseCase{MissionPhase::Completed, "completed", false},
                                         PhaseCase{MissionPhase::Failed, "failed", false}),
                         testing_support::CaseNumber());

using MissionPhases = fps_testing::Arena;

// Steps through one mission's life: no state at all, a state with no phase function, a bound one,
// and finally an inactive controller, which again leaves input not counting.
TEST_F(MissionPhases, ThePhaseIsWhatTheMissionPublishesAndNoneWithoutOne) {
  EXPECT_EQ(fps::CurrentMissionPhase(engine), MissionPhase::None);
  engine::GameObject& controller = engine.CreateObject("controller");
  auto& state = controller.AddComponent<fps::MissionState>();
  EXPECT_EQ(fps::CurrentMissionPhase(engine), MissionPhase::None);  // nothing bound yet
  MissionPhase now = MissionPhase::Paused;
  // The function captures the local by reference, so assigning to it changes the published phase
  // without binding again. The local must outlive every query made through the state.
  state.phase = [&now] { return now; };
  EXPECT_EQ(fps::CurrentMissionPhase(engine), MissionPhase::Paused);
  now = MissionPhase::Playing;
  EXPECT_TRUE(fps::MissionInputCounts(engine));
  // The phase function is still bound and still returns Playing, so the refusal can only come from
  // the controller being inactive.
  controller.SetActive(false);  // the gameplay scene is gone
  EXPECT_FALSE(fps::MissionInputCounts(engine));
}

}  // namespace
