// The lifecycle rules of components, checked through a journal of hooks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/engine/Engine.h"
#include "support/Recorder.h"

using engine::Engine;
using engine::GameObject;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::Recorder;

namespace {

constexpr float kStep = 1.0f / 60.0f;

class Lifecycle : public testing::Test {
 protected:
  // Declared before the engine so that it is destroyed after it: hooks run during the engine's
  // teardown still write here.
  std::vector<std::string> journal;
  Engine engine;

  // Builds an object outside any frame, its hooks deferred as a scene author's would be.
  GameObject& Build(const std::string& name, bool active = true, bool enabled = true) {
    // Hooks wait until the batch closes on return, so only the final active and enabled state
    // decides which of them run. Without it, adding the component could run hooks before
    // SetEnabled is reached.
    Engine::Batch batch(engine);
    GameObject& o = engine.CreateObject(name);
    o.SetActive(active);
    o.AddComponent<Recorder>(journal, name).SetEnabled(enabled);
    return o;
  }
  // Hands over the entries and leaves the journal empty, so each check sees only what happened
  // since the last one.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

// Each row gets its own engine and journal, so no hook from one case can show up in another.
TEST(LifecycleTable, HooksFollowActiveAndEnabledState) {
  struct Case {
    const char* what;
    bool active;
    bool enabled;
    std::vector<std::string> afterCreate;
    std::vector<std::string> afterFrame;
  };
  const Case cases[] = {
      {"active, enabled", true, true, {"o.Awake", "o.OnEnable"}, {"o.Start", "o.Update"}},
      // Awake runs once at first activation even for a disabled component.
      {"active, disabled", true, false, {"o.Awake"}, {}},
      {"hidden, enabled", false, true, {}, {}},
      {"hidden, disabled", false, false, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
    Engine local;
    {
      // The inner scope closes the batch before the first comparison. Inside it the deferred hooks
      // would not have been written yet.
      Engine::Batch batch(local);
      GameObject& o = local.CreateObject("o");
      o.SetActive(c.active);
      o.AddComponent<Recorder>(j, "o").SetEnabled(c.enabled);
    }
    EXPECT_EQ(j, c.afterCreate);
    j.clear();
    local.Frame(kStep);
    EXPECT_EQ(j, c.afterFrame);
  }
}

// Built hidden, the object has no hooks to show at first. The second showing brings only OnEnable,
// and Start still waits for a frame although the object was already shown once before.
TEST_F(Lifecycle, AwakeRunsOnceAcrossShowAndHide) {
  GameObject& o = Build("o", false);
  EXPECT_THAT(Take(), IsEmpty());
  o.SetActive(true);
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("o.Awake", "o.OnEnable", "o.OnDisable", "o.OnEnable"));
  engine.Frame(kStep);
  EXPECT_THAT(Take(), ElementsAre("o.Start", "o.Update"));
}

// The parent goes first both when hiding and when showing, then the children in the order they
// were created. Disabling does not run in reverse.
TEST_F(Lifecycle, HidingAParentDisablesItsChildrenInOrder) {
  GameObject* parent = nullptr;
  {
    Engine::Batch batch(engine);
    parent = &engine.CreateObject("p");
    parent->AddComponent<Recorder>(journal, "p");
    parent->CreateChild("a").AddComponent<Recorder>(journal, "a");
    parent->CreateChild("b").AddComponent<Recorder>(journal, "b");
  }
  EXPECT_THAT(Take(), ElementsAre("p.Awake", "p.OnEnable", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"));
  parent->SetActive(false);
  EXPECT_THAT(Take(), ElementsAre("p.OnDisable", "a.OnDisable", "b.OnDisable"));
  parent->SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("p.OnEnable", "a.OnEnable", "b.OnEnable"));
}

// Adds a new recorded object from its Update, once.
class Spawner : public engine::Component {
 public:
  explicit Spawner(std::vector<std::string>& j) : journal(j) {}
  std::vector<std::string>& journal;
  bool spawned = false;

 protected:
  void Update() override {
    // The flag is set before the object is created, so later updates add nothing and the second
    // frame's journal holds only the new object's hooks.
    if (spawned) return;
    spawned = true;
    engine().CreateObject("late").AddComponent<Recorder>(journal, "late");
  }
};

// Awake and OnEnable run within the frame that creates the object, while Start and the first
// Update wait for the next one.
TEST_F(Lifecycle, ComponentCreatedDuringAFrameStartsInTheNextFrame) {
  engine.CreateObject("spawner").AddComponent<Spawner>(journal);
  engine.Frame(kStep);
  EXPECT_THAT(Take(), ElementsAre("late.Awake", "late.OnEnable"));
  engine.Frame(kStep);
  EXPECT_THAT(Take(), ElementsAre("late.Start", "late.Update"));
}

// Runs `act` from its Update, once, after noting its own update.
class OnceInUpdate : public engine::Component {
 public:
  OnceInUpdate(std::vector<std::string>& j, std::function<void()> a) : journal(j), act(std::move(a)) {}
  std::vector<std::string>& journal;
  std::function<void()> act;

 protected:
  void Update() override {
    journal.push_back("switch.Update");
    // Empties act before calling it, so it runs once, and a callback that sets a new act does not
    // have it wiped afterwards. The test below refills act to use the same component twice.
    if (act) std::exchange(act, nullptr)();
  }
};

TEST_F(Lifecycle, ComponentEnabledDuringTheUpdateLoopIsUpdatedFromTheNextFrame) {
  // Enabled by an earlier component in the same loop: it would otherwise update this frame.
  GameObject& later = Build("later");
  engine.Frame(kStep);  // started, so only the loop's rule keeps it waiting
  engine::Component& laterHooks = *later.GetComponent<Recorder>();
  // Disabling takes this component out of the update order and enabling puts it back at the end.
  // That is why it updates after the other two below, though it was created first.
  laterHooks.SetEnabled(false);
  GameObject& first = Build("first");
  engine.Frame(kStep);
  // Discards the hooks of the setup, including the first Start and Update of the newer object.
  Take();
  first.AddComponent<OnceInUpdate>(journal, [&] { laterHooks.SetEnabled(true); });
  engine.Frame(kStep);
  EXPECT_THAT(Take(), ElementsAre("first.Update", "switch.Update", "later.OnEnable"));
  engine.Frame(kStep);
  EXPECT_THAT(Take(), ElementsAre("first.Update", "switch.Update", "later.Update"));

  // Switched off and on again after it already updated: not a second update in one frame.
  first.GetComponent<OnceInUpdate>()->act = [&] {
    first.GetComponent<Recorder>()->SetEnabled(false);
    first.GetComponent<Recorder>()->SetEnabled(true);
  };
  engine.Frame(kStep);
  EXPECT_THAT(Take(),
              ElementsAre("first.Update", "switch.Update", "first.OnDisable", "first.OnEnable", "later.Update"));
  engine.Frame(kStep);
  // Being switched off and on has moved this recorder to the back, so the order is now switch,
  // later, first.
  EXPECT_THAT(Take(), ElementsAre("switch.Update", "later.Update", "first.Update"));
}

TEST_F(Lifecycle, MarkedForDestructionGetsOnlyDisableAndDestroy) {
  GameObject& o = Build("o");
  // Gets Start out of the way, so the object would be due a plain Update in the next frame if it
  // were not marked.
  engine.Frame(kStep);
  Take();
  engine::Ref<GameObject> handle(o);
  engine.Destroy(o);
  EXPECT_TRUE(handle);  // destruction lands at the end of the frame
  engine.Frame(kStep);
  EXPECT_THAT(Take(), ElementsAre("o.OnDisable", "o.OnDestroy"));
  EXPECT_FALSE(handle);
}

// An object hidden since it was built never had Awake, so it leaves without any hook. The shown
// one gets OnDisable before OnDestroy.
TEST_F(Lifecycle, DestroyedHookOnlyWhereAwakeRan) {
  GameObject& never = Build("never", false);
  GameObject& shown = Build("shown");
  engine.Destroy(never);
  engine.Destroy(shown);
  // Clears the Awake and OnEnable entries from building, leaving only what the destroying frame
  // writes.
  Take();
  engine.Frame(kStep);
  EXPECT_THAT(Take(), ElementsAre("shown.OnDisable", "shown.OnDestroy"));
}

// Outside a frame a load takes effect at once, so its whole journal can be read before the next
// Frame call.
TEST_F(Lifecycle, SceneLoadRunsEveryAwakeBeforeAnyStartAndTearsTheOldSceneDownFirst) {
  engine::Ref<GameObject> old;
  engine.AddSceneToBuild("First", [&](engine::Scene& s) {
    old = s.CreateObject("old");
    old->AddComponent<Recorder>(journal, "old");
  });
  engine.AddSceneToBuild("Second", [&](engine::Scene& s) {
    // The old scene is gone, handles and all, before the new scene's first hook.
    journal.push_back(old ? "old still there" : "old gone");
    s.CreateObject("x").AddComponent<Recorder>(journal, "x");
    s.CreateObject("y").AddComponent<Recorder>(journal, "y");
  });
  engine.LoadScene("First");
  engine.Frame(kStep);
  Take();
  // Build indices follow the order of adding and start at zero, so 1 is the second scene.
  engine.LoadScene(1);
  EXPECT_THAT(Take(), ElementsAre("old.OnDisable", "old.OnDestroy", "old gone", "x.Awake", "x.OnEnable", "y.Awake",
                                  "y.OnEnable"));
  engine.Frame(kStep);
  // Both Starts come before either Update, so an Update may rely on what its neighbours set up in
  // Start.
  EXPECT_THAT(Take(), ElementsAre("x.Start", "y.Start", "x.Update", "y.Update"));
  EXPECT_EQ(engine.activeScene().name(), "Second");
  EXPECT_EQ(engine.activeScene().buildIndex(), 1);
}

TEST_F(Lifecycle, ObjectsKeptAcrossLoadsKeepTheirHooksAndCalls) {
  engine.AddSceneToBuild("A", [](engine::Scene& s) { s.CreateObject("scenery"); });
  GameObject& keeper = Build("keeper");
  // Must come before the load, which would otherwise take the keeper down with its scene.
  engine.DontDestroyOnLoad(keeper);
  engine::Ref<GameObject> handle(keeper);
  engine.Frame(kStep);
  Take();
  engine.LoadScene("A");
  engine.Frame(kStep);
  EXPECT_TRUE(handle);
  // A lone Update shows that the load neither disabled the keeper nor ran Awake or Start a second
  // time.
  EXPECT_THAT(Take(), ElementsAre("keeper.Update"));
}

}  // namespace
