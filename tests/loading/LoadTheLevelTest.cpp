// The loading screen frame by frame: fill and percentage follow the load, jump to full at
// exactly 0.9 with activation allowed, and the new scene takes over.

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "loading/LoadTheLevel.h"
#include "platform/engine/Engine.h"

using testing::ElementsAre;
using testing::FloatEq;
using testing::Pair;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// A screen with the loading fields that mission selection and the start-up screen have.
class LoadingOwner : public engine::Component {
 public:
  std::shared_ptr<engine::AsyncOperation> ao;
  engine::Ref<engine::GameObject> Loading;
  engine::Ref<engine::Image> loadingRadial;
  engine::Ref<engine::Text> loadingText;

  LoadingScreen screen() { return {ao, Loading, loadingRadial, loadingText}; }
};

class LoadTheLevelTest : public testing::Test {
 protected:
  LoadTheLevelTest() {
    engine.AddSceneToBuild("Start", [](engine::Scene&) {});
    engine.AddSceneToBuild("Menus", [](engine::Scene& scene) { scene.CreateObject("menu root"); });
    engine.LoadScene(0);
    // The overlay's widgets are kept across loads so the test can still read them after the
    // new scene has replaced the owner.
    engine::GameObject& overlay = engine.CreateObject("Loading");
    engine.DontDestroyOnLoad(overlay);
    radial = &overlay.AddComponent<engine::Image>();
    text = &overlay.AddComponent<engine::Text>();
    overlay.SetActive(false);
    owner = &engine.CreateObject("screen").AddComponent<LoadingOwner>();
    owner->Loading = overlay;
    owner->loadingRadial = *radial;
    owner->loadingText = *text;
    text->text = "stale";
    radial->SetFillAmount(0.5f);
  }

  // Fill and text after each frame until the owner is gone or `frames` ran.
  std::vector<std::pair<float, std::string>> Watch(int frames) {
    std::vector<std::pair<float, std::string>> seen{{radial->fillAmount(), text->text}};
    for (int i = 0; i < frames; ++i) {
      engine.Frame(kStep);
      seen.emplace_back(radial->fillAmount(), text->text);
    }
    return seen;
  }

  engine::Engine engine;
  engine::Image* radial = nullptr;
  engine::Text* text = nullptr;
  LoadingOwner* owner = nullptr;
};

TEST_F(LoadTheLevelTest, ByNameShowsTheOverlayAndFollowsTheEnginesLoadIntoTheMenu) {
  owner->StartCoroutine(LoadTheLevel(owner->screen(), std::string("Menus")));
  ASSERT_TRUE(owner->ao);
  std::shared_ptr<engine::AsyncOperation> load = owner->ao;
  EXPECT_TRUE(owner->Loading->activeSelf());
  // The engine's load climbs 0.3 a frame and rests at 0.9; the frame that shows it full is
  // drawn over the old scene, and the new one takes over at the end of the next.
  EXPECT_THAT(Watch(4), ElementsAre(Pair(FloatEq(0.0f), "0%"), Pair(FloatEq(0.0f), "0%"), Pair(FloatEq(0.3f), "30%"),
                                    Pair(FloatEq(0.6f), "60%"), Pair(FloatEq(1.0f), "100%")));
  EXPECT_FALSE(load->isDone);
  EXPECT_EQ(engine.activeScene().name(), "Start") << "the full ring is on screen for a frame";
  engine.Frame(kStep);
  EXPECT_FLOAT_EQ(radial->fillAmount(), 1.0f);
  EXPECT_EQ(text->text, "100%");
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(engine.activeScene().name(), "Menus");
  EXPECT_NE(engine.activeScene().Find("menu root"), nullptr);
}

TEST_F(LoadTheLevelTest, ByBuildIndexOnlyStartsTheLoadAndWritesASpaceBeforeThePercent) {
  owner->StartCoroutine(LoadTheLevel(owner->screen(), engine.activeScene().buildIndex() + 1));
  EXPECT_FALSE(owner->Loading->activeSelf());  // the start-up screen shows it itself
  EXPECT_THAT(Watch(5),
              ElementsAre(Pair(FloatEq(0.0f), "0 %"), Pair(FloatEq(0.0f), "0 %"), Pair(FloatEq(0.3f), "30 %"),
                          Pair(FloatEq(0.6f), "60 %"), Pair(FloatEq(1.0f), "100 %"), Pair(FloatEq(1.0f), "100 %")));
  EXPECT_EQ(engine.activeScene().name(), "Menus");
}

// A load whose progress the test writes before each frame.
struct ScriptedLoad {
  std::shared_ptr<engine::AsyncOperation> operation = std::make_shared<engine::AsyncOperation>();
  SceneLoadStarter starter() {
    return [op = operation] { return op; };
  }
};

TEST_F(LoadTheLevelTest, TextIsTheProgressCutTowardZeroAndFullAtExactlyNineTenths) {
  for (LoadingVariant variant : {LoadingVariant::SceneName, LoadingVariant::BuildIndex}) {
    const std::string percent = variant == LoadingVariant::SceneName ? "%" : " %";
    SCOPED_TRACE(percent);
    ScriptedLoad load;
    load.operation->allowSceneActivation = false;  // so the test can see it being allowed
    owner->StartCoroutine(LoadTheLevel(owner->screen(), variant, load.starter()));
    EXPECT_EQ(owner->ao, load.operation);
    struct Frame {
      float progress;
      float fill;
      std::string text;
      bool allowed;
    };
    const Frame frames[] = {
        {0.474f, 0.474f, "47", false},
        {0.999f * 0.9f, 0.999f * 0.9f, "89", false},  // just short of loaded: no jump
        {0.3f, 0.3f, "30", false},                    // 30.0000012 cuts to 30
        {0.9f, 1.0f, "100", true},
    };
    for (const auto& frame : frames) {
      SCOPED_TRACE(frame.progress);
      load.operation->progress = frame.progress;
      engine.Frame(kStep);
      EXPECT_FLOAT_EQ(radial->fillAmount(), frame.fill);
      EXPECT_EQ(text->text, frame.text + percent);
      EXPECT_EQ(load.operation->allowSceneActivation, frame.allowed);
    }
    // Done: the routine ends and no longer touches the screen.
    load.operation->isDone = true;
    engine.Frame(kStep);
    load.operation->progress = 0.2f;
    engine.Frame(kStep);
    EXPECT_EQ(text->text, "100" + percent);
    EXPECT_FLOAT_EQ(radial->fillAmount(), 1.0f);
  }
}

TEST_F(LoadTheLevelTest, ALoadAlreadyLoadedShowsFullInTheFirstStep) {
  for (LoadingVariant variant : {LoadingVariant::SceneName, LoadingVariant::BuildIndex}) {
    ScriptedLoad load;
    load.operation->progress = engine::kLoadedProgress;
    load.operation->allowSceneActivation = false;
    owner->StartCoroutine(LoadTheLevel(owner->screen(), variant, load.starter()));
    EXPECT_FLOAT_EQ(radial->fillAmount(), 1.0f);
    EXPECT_EQ(text->text, variant == LoadingVariant::SceneName ? "100%" : "100 %");
    EXPECT_TRUE(load.operation->allowSceneActivation);
    load.operation->isDone = true;
    engine.Frame(kStep);
  }
}

TEST_F(LoadTheLevelTest, ALoadDoneBeforeItsFirstStepLeavesTheEmptiedScreen) {
  ScriptedLoad load;
  load.operation->isDone = true;
  load.operation->progress = 1.0f;
  owner->StartCoroutine(LoadTheLevel(owner->screen(), LoadingVariant::SceneName, load.starter()));
  EXPECT_TRUE(owner->Loading->activeSelf());
  EXPECT_FLOAT_EQ(radial->fillAmount(), 0.0f);
  EXPECT_EQ(text->text, "");
}

TEST_F(LoadTheLevelTest, ASceneMissingFromTheBuildEndsTheRoutineInsteadOfCrashing) {
  owner->StartCoroutine(LoadTheLevel(owner->screen(), std::string("NoSuchScene")));
  EXPECT_FALSE(owner->ao);
  EXPECT_TRUE(engine.log().Contains("Scene 'NoSuchScene' couldn't be loaded because it is not in the build"));
  engine.Frame(kStep);
  EXPECT_EQ(engine.activeScene().name(), "Start");
  EXPECT_EQ(text->text, "");
}

TEST_F(LoadTheLevelTest, WidgetsTheScreenLacksAreSkipped) {
  owner->loadingRadial.reset();
  owner->loadingText.reset();
  owner->Loading.reset();
  owner->StartCoroutine(LoadTheLevel(owner->screen(), std::string("Menus")));
  for (int i = 0; i < 5; ++i) engine.Frame(kStep);
  EXPECT_EQ(engine.activeScene().name(), "Menus");
  EXPECT_EQ(text->text, "stale");
}

}  // namespace
