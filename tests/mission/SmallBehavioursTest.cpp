// The small level behaviours: body dressing, panel targets, the fail ring, the frame-time
// read-out, the font override and the surviving game-services object.

#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mission/FPSDisplay.h"
#include "mission/FontFix.h"
#include "mission/HideSceneObject.h"
#include "mission/LeveFailWaitRadial.h"
#include "mission/OnOffManager.h"
#include "mission/PlayServices.h"
#include "mission/RandomBody.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Gui.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Ui.h"

using engine::Engine;
using engine::GameObject;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// A fixed seed repeats the same draws on every run, which the reachability check below depends on.
// With even, independent draws, 40 picks from four materials miss one of them about 4 times in
// 100,000 seeds.
engine::EngineServices Seeded() {
  engine::EngineServices services;
  services.seed = 7;
  return services;
}

TEST(RandomBody, AllPartsShareOneMaterialAndAreDressedAnewOnEachActivation) {
  Engine e(Seeded());
  GameObject* body = nullptr;
  RandomBody* dress = nullptr;
  {
    // The batch spans the wiring, so the activation that follows its end finds the meshes and
    // materials already filled in.
    Engine::Batch batch(e);
    body = &e.CreateObject("body");
    auto& head = body->CreateChild("head").AddComponent<engine::Renderer>();
    auto& legs = body->CreateChild("legs").AddComponent<engine::Renderer>();
    dress = &body->AddComponent<RandomBody>();
    dress->meshes = {head, legs};
    dress->mats = {"red", "green", "blue", "black"};
  }
  std::set<int> picked;
  for (int i = 0; i < 40; ++i) {
    // The check comes before the toggle, so the first pass sees the dressing made when the batch
    // closed and the other 39 see one reactivation each.
    const auto& meshes = dress->meshes;
    EXPECT_EQ(meshes[0]->material, dress->mats[static_cast<size_t>(dress->value)]);
    EXPECT_EQ(meshes[1]->material, meshes[0]->material);
    picked.insert(dress->value);
    body->SetActive(false);
    body->SetActive(true);
  }
  EXPECT_EQ(picked.size(), 4u) << "every material is reachable, the upper bound excluded";
  // The set is ordered, so its last element is the greatest index drawn; valid indices for four
  // materials are 0 to 3.
  EXPECT_LT(*picked.rbegin(), 4);
}

TEST(RandomBody, OneMaterialAlwaysUsedAndNoMaterialsLeavesTheBodyAsAuthored) {
  Engine e(Seeded());
  engine::Renderer* oneMesh = nullptr;
  engine::Renderer* noneMesh = nullptr;
  {
    Engine::Batch batch(e);
    GameObject& one = e.CreateObject("one");
    oneMesh = &one.AddComponent<engine::Renderer>();
    auto& oneDress = one.AddComponent<RandomBody>();
    oneDress.meshes = {*oneMesh};
    oneDress.mats = {"only"};
    GameObject& none = e.CreateObject("none");
    noneMesh = &none.AddComponent<engine::Renderer>();
    // Given a value of its own, so that an untouched material can be told from a default one.
    noneMesh->material = "authored";
    none.AddComponent<RandomBody>().meshes = {*noneMesh};
  }
  EXPECT_EQ(oneMesh->material, "only");
  EXPECT_EQ(noneMesh->material, "authored");
  EXPECT_TRUE(e.log().Contains("RandomBody on 'none' has no materials"));
}

TEST(HideSceneObject, HidesItsObjectOrSwitchesOffItsAnimator) {
  Engine e;
  GameObject& o = e.CreateObject("panel");
  auto& animator = o.AddComponent<engine::Animator>();
  auto& hide = o.AddComponent<HideSceneObject>();
  // The animator goes first because HideThis() switches the whole object off, and the check that
  // the object is still active would then fail.
  hide.HideAnimator();
  EXPECT_FALSE(animator.enabled());
  EXPECT_TRUE(o.activeSelf());
  hide.HideThis();
  EXPECT_FALSE(o.activeSelf());
}

TEST(OnOffManager, ClicksWhetherOrNotThePanelChanges) {
  Engine e;
  GameObject& o = e.CreateObject("buttons");
  auto& click = o.AddComponent<engine::AudioSource>();
  click.clip = engine::MakeClip("click", 0.1f);
  auto& manager = o.AddComponent<OnOffManager>();
  manager.buttonAudioSource = click;
  GameObject& panel = e.CreateObject("panel");
  manager.SetActive(panel);  // already shown
  EXPECT_TRUE(panel.activeSelf());
  manager.SetFasle(panel);
  EXPECT_FALSE(panel.activeSelf());
  manager.SetFasle(panel);
  manager.SetActive(nullptr);  // an unwired button still clicks
  // Four calls, four clicks, though only the first SetFasle() changed the panel.
  EXPECT_EQ(click.played().size(), 4u);
}

// Holds a hidden fail screen with its ring, and counts raises of the static
// LeveFailWaitRadial::Radial event. The countdown starts when a test activates the screen.
class Radial : public testing::Test {
 protected:
  Engine e;
  GameObject* screen = nullptr;
  GameObject* ring = nullptr;
  LeveFailWaitRadial* wait = nullptr;
  int raised = 0;
  // The handle returned by Add(), kept so that a test can unsubscribe this one listener.
  int subscription = 0;

  void SetUp() override {
    // The event is static and may still hold listeners from elsewhere, so it is emptied before
    // this test subscribes.
    LeveFailWaitRadial::Radial.Clear();
    subscription = LeveFailWaitRadial::Radial.Add([this] { ++raised; });
    Engine::Batch batch(e);
    screen = &e.CreateObject("failScreen");
    // Hidden before the batch ends, so that no countdown begins until a test shows the screen.
    screen->SetActive(false);
    ring = &screen->CreateChild("ring");
    ring->AddComponent<engine::Image>();
    wait = &screen->AddComponent<LeveFailWaitRadial>();
    wait->radial = *ring->GetComponent<engine::Image>();
  }
  // The listener captures the fixture, which is about to be destroyed; left in the static event,
  // it would be called on a dead object.
  void TearDown() override { LeveFailWaitRadial::Radial.Clear(); }
  float fill() const { return wait->radial->fillAmount(); }
};

TEST_F(Radial, RaisesOnceOnTheFrameTheRingEmptiesAfterFiveSeconds) {
  // An emptied, hidden ring is set up first, so the two checks after activation prove that both
  // are restored.
  wait->radial->SetFillAmount(0.2f);
  ring->SetActive(false);
  screen->SetActive(true);
  EXPECT_TRUE(ring->activeSelf());
  EXPECT_FLOAT_EQ(fill(), 1.0f);
  int frames = 0;
  // The limit of 400 frames ends the loop even if the event is never raised.
  while (raised == 0 && frames < 400) {
    e.Frame(kStep);
    ++frames;
  }
  EXPECT_EQ(raised, 1);
  // 5 s at 60 frames per second is 300 frames, and the first update adds one.
  EXPECT_NEAR(frames, 301, 1) << "5 s of game time, counted from the first update";
  EXPECT_EQ(fill(), 0.0f);
  for (int i = 0; i < 120; ++i) e.Frame(kStep);
  EXPECT_EQ(raised, 1);
  // Shown again: a new countdown and a new raise.
  screen->SetActive(false);
  screen->SetActive(true);
  // 320 frames cover one countdown of about 301 but not two, so exactly one more raise is
  // expected.
  for (int i = 0; i < 320; ++i) e.Frame(kStep);
  EXPECT_EQ(raised, 2);
}

TEST_F(Radial, StopHaltsHidesAndRefillsUntilNextActivation) {
  screen->SetActive(true);
  // One second of the five, so the ring is partly emptied when Stop() is called.
  for (int i = 0; i < 60; ++i) e.Frame(kStep);
  EXPECT_LT(fill(), 1.0f);
  wait->Stop();
  EXPECT_TRUE(wait->stop);
  EXPECT_FALSE(ring->activeSelf());
  EXPECT_FLOAT_EQ(fill(), 1.0f);
  for (int i = 0; i < 400; ++i) e.Frame(kStep);
  EXPECT_EQ(raised, 0);
  // Removed before the screen is shown again: the second countdown then runs out, as the empty
  // ring proves, without `raised` going up.
  LeveFailWaitRadial::Radial.Remove(subscription);
  screen->SetActive(false);
  screen->SetActive(true);
  for (int i = 0; i < 400; ++i) e.Frame(kStep);
  EXPECT_EQ(raised, 0) << "a listener that removed itself is not called";
  EXPECT_EQ(fill(), 0.0f);
}

TEST_F(Radial, StandsStillWhileGameTimeIsFrozen) {
  screen->SetActive(true);
  // At this scale 600 frames, ten real seconds, pass only about a millionth of a second of game
  // time, so the ring stays practically full.
  engine::Time::SetTimeScale(1e-7f);
  for (int i = 0; i < 600; ++i) e.Frame(kStep);
  EXPECT_GT(fill(), 0.999f);
  EXPECT_EQ(raised, 0);
}

TEST(FPSDisplay, SettlesAtTheSteadyFrameRateAndDrawsTheLabel) {
  Engine e;
  e.device().screenWidth = 1280;
  e.device().screenHeight = 720;
  auto& display = e.CreateObject("fps").AddComponent<FPSDisplay>();
  // deltaTime is a smoothed value, so it needs many equal frames before it comes within the
  // tolerance.
  for (int i = 0; i < 300; ++i) e.Frame(kStep);
  EXPECT_NEAR(display.deltaTime, kStep, 1e-5);
  // After 300 frames there is still one label, so the list holds the latest frame's drawing and
  // does not grow.
  ASSERT_EQ(e.gui().labels().size(), 1u);
  const auto& label = e.gui().labels()[0];
  // 1000 / 60 is 16.67, shown with one decimal.
  EXPECT_EQ(label.text, "16.7 ms (60 fps)");
  EXPECT_EQ(label.rect.width, 1280);
  EXPECT_EQ(label.rect.height, 14);  // 720 * 2 / 100 in whole numbers
  EXPECT_EQ(label.style.fontSize, 21);
  EXPECT_EQ(label.style.alignment, engine::TextAnchor::UpperLeft);
  EXPECT_EQ(label.style.textColor, glm::vec4(0.0f, 0.0f, 0.5f, 1.0f));
}

TEST(FontFix, ForcesTheFontOnEveryActivation) {
  Engine e;
  GameObject* o = nullptr;
  engine::Text* text = nullptr;
  {
    Engine::Batch batch(e);
    o = &e.CreateObject("label");
    text = &o->AddComponent<engine::Text>();
    text->font = "default";
    o->AddComponent<FontFix>().theFont = "Stencil";
  }
  EXPECT_EQ(text->font, "Stencil");
  // Overwritten while active, so the final check can pass only if the reactivation sets the font
  // again.
  text->font = "changed";
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(text->font, "Stencil");
}

TEST(PlayServices, ASecondSceneWithItsOwnObjectLeavesExactlyOne) {
  Engine e;
  // The instance is static and could still refer to an object from another test's engine.
  PlayServices::instance.reset();
  auto build = [](engine::Scene& scene) { scene.CreateObject("services").AddComponent<PlayServices>(); };
  e.AddSceneToBuild("First", build);
  e.AddSceneToBuild("Second", build);
  e.LoadScene("First");
  PlayServices* first = PlayServices::instance.get();
  ASSERT_NE(first, nullptr);
  e.LoadScene("Second");
  // The frame gives the removal of the second scene's duplicate time to finish before the objects
  // are counted.
  e.Frame(kStep);
  EXPECT_EQ(PlayServices::instance.get(), first);
  EXPECT_EQ(e.FindAllActive<PlayServices>().size(), 1u);
  // The survivor lives in the persistent scene, which is why loading "Second" did not take it
  // away.
  EXPECT_EQ(&first->gameObject().scene(), &e.persistentScene());
}

}  // namespace
