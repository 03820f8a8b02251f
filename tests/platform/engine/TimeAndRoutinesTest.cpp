// Timed calls and step routines run on scaled game time and end with their owners.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

using engine::Engine;
using engine::GameObject;
using testing::ElementsAre;

namespace {

// Checks scaled time, timed calls, step routines and scene loading by driving a real Engine one
// frame at a time. A component appends a word to a shared list whenever a call or routine reaches
// it, and the tests compare that list after a counted number of frames. Nothing here waits on the
// wall clock: time moves only when a frame is run. The scene tests use handles instead, which turn
// false once the object they refer to is gone.
constexpr float kStep = 1.0f / 60.0f;

class Caller : public engine::Component {
 public:
  std::vector<std::string> calls;
  void First() { calls.push_back("first"); }
  void Second() { calls.push_back("second"); }

  engine::Routine Wait(double seconds) {
    co_await engine::WaitSeconds{seconds};
    calls.push_back("waited");
  }
  engine::Routine Steps() {
    calls.push_back("step 1");
    co_await engine::NextFrame{};
    calls.push_back("step 2");
    co_await engine::NextFrame{};
    calls.push_back("step 3");
  }
  engine::Routine RealWait(double seconds) {
    co_await engine::WaitRealSeconds{seconds};
    calls.push_back("real waited");
  }
};

class TimeTest : public testing::Test {
 protected:
  // The engine must stay the first member: members are initialised in the order they are declared,
  // and the two references below are made by calling into it.
  Engine engine;
  GameObject& object = engine.CreateObject("caller");
  Caller& caller = object.AddComponent<Caller>();

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(kStep);
  }
};

TEST_F(TimeTest, DueCallsRunInTheOrderTheyWereScheduled) {
  caller.Invoke(&Caller::Second, 0.5f);
  caller.Invoke(&Caller::First, 0.1f);
  EXPECT_TRUE(caller.IsInvoking(&Caller::First));
  // Three frames make 0.05 s, still short of the earlier call's 0.1 s.
  Run(3);
  EXPECT_TRUE(caller.calls.empty());
  engine.Frame(1.0f);  // both fall due in one frame: scheduling order, not due order
  EXPECT_THAT(caller.calls, ElementsAre("second", "first"));
  // Without an argument this asks about any pending call, so it also shows that neither call
  // repeats.
  EXPECT_FALSE(caller.IsInvoking());
}

TEST_F(TimeTest, TimeScaleZeroFreezesCallsAndRoutinesButNotRealWaits) {
  caller.Invoke(&Caller::First, 0.1f);
  caller.StartCoroutine(caller.Wait(0.1));
  caller.StartCoroutine(caller.RealWait(0.1));
  engine::Time::SetTimeScale(0.0f);
  // Thirty frames are 0.5 s of real time but no game time, so only the wait counted in real
  // seconds can end.
  Run(30);
  EXPECT_THAT(caller.calls, ElementsAre("real waited"));
  engine::Time::SetTimeScale(1.0f);
  // Ten frames give about 0.17 s of game time, enough for both 0.1 s waits. The calls held back
  // are delayed, not dropped.
  Run(10);
  EXPECT_THAT(caller.calls, ElementsAre("real waited", "first", "waited"));
}

TEST_F(TimeTest, AWaitAtAlmostFrozenTimePracticallyNeverEnds) {
  engine::Time::SetTimeScale(1e-7f);
  caller.StartCoroutine(caller.Wait(5));
  caller.Invoke(&Caller::First, 5.0f);
  // 6000 frames are 100 s unscaled, which at this scale is 0.00001 s of game time against the 5 s
  // asked for.
  Run(6000);
  EXPECT_TRUE(caller.calls.empty());
}

TEST_F(TimeTest, RoutineRunsToItsFirstWaitAtOnceThenOncePerFrame) {
  // No frame has run when the first check comes, so "step 1" must be recorded inside
  // StartCoroutine itself.
  caller.StartCoroutine(caller.Steps());
  EXPECT_THAT(caller.calls, ElementsAre("step 1"));
  engine.Frame(kStep);
  EXPECT_THAT(caller.calls, ElementsAre("step 1", "step 2"));
  engine.Frame(kStep);
  EXPECT_THAT(caller.calls, ElementsAre("step 1", "step 2", "step 3"));
}

TEST_F(TimeTest, HidingEndsRoutinesButDisablingDoesNot) {
  caller.StartCoroutine(caller.Wait(0.05));
  caller.SetEnabled(false);
  // Five frames are about 0.083 s, past the 0.05 s wait, so the routine finishes although its
  // component is disabled.
  Run(5);
  EXPECT_THAT(caller.calls, ElementsAre("waited"));

  // Start again from an empty list and an enabled component, so that hiding the object is the only
  // difference in the second half.
  caller.calls.clear();
  caller.SetEnabled(true);
  caller.StartCoroutine(caller.Wait(0.05));
  // Hidden and shown again with no frame in between: hiding ends the routine on the spot, and
  // showing the object does not bring it back.
  object.SetActive(false);
  object.SetActive(true);
  Run(5);
  EXPECT_TRUE(caller.calls.empty());
}

TEST_F(TimeTest, TimedCallsSurviveHidingAndEndWithTheComponent) {
  caller.Invoke(&Caller::First, 0.05f);
  object.SetActive(false);
  Run(5);
  EXPECT_THAT(caller.calls, ElementsAre("first"));

  struct Counter : engine::Component {
    // Points at a counter owned by the test, because the component is already destroyed when the
    // count is read. It must be set before Hit can run.
    int* hits = nullptr;
    void Hit() { ++*hits; }
  };
  int hits = 0;
  auto& other = engine.CreateObject("other").AddComponent<Counter>();
  other.hits = &hits;
  other.Invoke(&Counter::Hit, 0.05f);
  // Destroyed before its 0.05 s are up; the frames that follow pass the due time, and the call
  // must not arrive.
  engine.Destroy(other.gameObject());
  Run(5);
  EXPECT_EQ(hits, 0);
}

TEST_F(TimeTest, StartingARoutineOnAHiddenObjectLogsAndDoesNothing) {
  object.SetActive(false);
  EXPECT_FALSE(caller.StartCoroutine(caller.Steps()));
  // Even "step 1" is missing, though a started routine reaches it at once: calling Steps() only
  // makes the routine, and StartCoroutine is what runs its body.
  EXPECT_TRUE(caller.calls.empty());
  EXPECT_TRUE(engine.log().Contains("inactive"));
}

TEST_F(TimeTest, CancelInvokeStopsOnlyTheNamedOperation) {
  caller.Invoke(&Caller::First, 0.05f);
  // Both calls have the same delay, so only the cancel can explain why one of them is missing.
  caller.Invoke(&Caller::Second, 0.05f);
  caller.CancelInvoke(&Caller::First);
  Run(5);
  EXPECT_THAT(caller.calls, ElementsAre("second"));
}

TEST(SceneLoading, AsyncProgressClimbsRestsAtNinetyAndWaitsForActivation) {
  Engine engine;
  engine.AddSceneToBuild("Start", [](engine::Scene&) {});
  engine.AddSceneToBuild("Menus", [](engine::Scene& s) { s.CreateObject("menu"); });
  engine.LoadScene("Start");
  // Lives in the scene that is active now, so the handle turning false later proves that the old
  // scene's objects went with it.
  engine::Ref<engine::GameObject> marker(engine.CreateObject("marker"));

  auto op = engine.LoadSceneAsync("Menus");
  ASSERT_TRUE(op);
  // Must be cleared before the first frame, or the load could go on to swap scenes while progress
  // is still being sampled.
  op->allowSceneActivation = false;
  std::vector<float> seen;
  for (int i = 0; i < 6; ++i) {
    engine.Frame(kStep);
    seen.push_back(op->progress);
  }
  // At least two samples must lie strictly between zero and the resting value, so a load that
  // jumps straight there fails.
  EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](float p) { return p > 0 && p < engine::kLoadedProgress; }), 1);
  EXPECT_EQ(seen.back(), 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(engine.activeScene().name(), "Start");

  // Allowed: the frame that saw it is drawn over the old scene, and the next one swaps.
  op->allowSceneActivation = true;
  engine.Frame(kStep);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(engine.activeScene().name(), "Start");
  engine.Frame(kStep);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(engine.activeScene().name(), "Menus");
  EXPECT_FALSE(marker);
}

// Loads another scene from its Update, then checks it is still standing.
class LoadsFromUpdate : public engine::Component {
 public:
  bool stillHereAfterAsking = false;

 protected:
  void Update() override {
    engine().LoadScene("B");
    stillHereAfterAsking = gameObject().scene().name() == "A" && !gameObject().scene().isUnloading();
  }
};

TEST(SceneLoading, LoadingAtOnceLandsAtTheEndOfTheFrame) {
  Engine engine;
  LoadsFromUpdate* asker = nullptr;
  engine.AddSceneToBuild("A",
                         [&](engine::Scene& s) { asker = &s.CreateObject("asker").AddComponent<LoadsFromUpdate>(); });
  engine.AddSceneToBuild("B", [](engine::Scene&) {});
  engine.LoadScene("A");
  // Taken before the frame runs. It needs the builder to have filled in the pointer already, so
  // LoadScene called outside a frame has to build the scene before it returns.
  engine::Ref<LoadsFromUpdate> handle(asker);
  // This one frame covers the component's first Update, which asks for the other scene, and the
  // swap that follows it.
  engine.Frame(kStep);  // Start
  EXPECT_EQ(engine.activeScene().name(), "B");
  EXPECT_FALSE(handle);
}

}  // namespace
