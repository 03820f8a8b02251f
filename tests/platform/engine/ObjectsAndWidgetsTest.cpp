// Object trees, component lookups, templates and widgets.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Ui.h"

using engine::Engine;
using engine::GameObject;

namespace {

class Marker : public engine::Component {};

TEST(Objects, LookupsSeeInactiveObjectsOnlyWhenAsked) {
  Engine engine;
  GameObject& root = engine.CreateObject("root");
  GameObject& hidden = root.CreateChild("hidden");
  hidden.AddComponent<Marker>();
  hidden.SetActive(false);
  // The root is active, so only the hidden child's own state keeps the marker out of the search.
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
  EXPECT_NE(root.GetComponentInChildren<Marker>(true), nullptr);
  EXPECT_EQ(engine.FindFirstActive<Marker>(), nullptr);
  hidden.SetActive(true);
  EXPECT_EQ(engine.FindFirstActive<Marker>(), hidden.GetComponent<Marker>());
  // The search upwards includes the object it starts from.
  EXPECT_EQ(hidden.GetComponentInParent<Marker>(), hidden.GetComponent<Marker>());
  EXPECT_EQ(root.GetChild(0).name, "hidden");
  EXPECT_TRUE(hidden.activeSelf());
}

// A quarter turn about y carries the child's offset (0, 0, 1) to (1, 0, 0), and the parent's 10
// makes x 11 and z 0.
TEST(Objects, WorldPoseFollowsTheParent) {
  Engine engine;
  GameObject& parent = engine.CreateObject("parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  GameObject& child = parent.CreateChild("child");
  child.transform().localPosition = {0, 0, 1};
  const glm::vec3 p = child.transform().position();
  EXPECT_NEAR(p.x, 11.0f, 1e-5f);
  EXPECT_NEAR(p.z, 0.0f, 1e-5f);
  // Leaving the parent keeps the place in the world, so the local position has to be recalculated.
  // Left at (0, 0, 1), the child would jump to x 0.
  child.SetParent(nullptr);
  EXPECT_NEAR(child.transform().position().x, 11.0f, 1e-5f);
}

TEST(Objects, TemplatesBuildAtAPoseWithHooksDeferredUntilBuilt) {
  Engine engine;
  struct Reads : engine::Component {
    // Stays at -1 if Awake never runs, which tells that case apart from an Awake that saw no
    // children.
    int seenChildren = -1;
    void Awake() override { seenChildren = gameObject().childCount(); }
  };
  engine::Template enemy{"Enemy", [](GameObject& root) {
                           // Added before the child on purpose for this check: an Awake run on the
                           // spot would count 0 children, a deferred one counts 1.
                           root.AddComponent<Reads>();
                           root.CreateChild("weapon");
                         }};
  GameObject& made = engine.Instantiate(enemy, {1, 2, 3}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(made.name, "Enemy");
  EXPECT_EQ(made.transform().position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(made.GetComponent<Reads>()->seenChildren, 1);
}

TEST(Widgets, CodeSetsValuesSilentlyAndOnlyInputNotifies) {
  Engine engine;
  GameObject& panel = engine.CreateObject("panel");
  auto& toggle = panel.AddComponent<engine::Toggle>();
  auto& slider = panel.AddComponent<engine::Slider>();
  slider.maxValue = 10;
  int toggled = 0, slid = 0;
  toggle.onValueChanged.AddListener([&](bool) { ++toggled; });
  slider.onValueChanged.AddListener([&](float) { ++slid; });

  toggle.SetIsOn(true);
  // Above the maximum of 10, so the value is clamped on the way in, still without telling the
  // listener.
  slider.SetValue(20);
  EXPECT_EQ(toggled + slid, 0);
  EXPECT_EQ(slider.value(), 10);

  // The toggle was switched on above, so this is a real change and notifies once.
  EXPECT_TRUE(toggle.UserSet(false));
  EXPECT_TRUE(slider.UserSet(4));
  EXPECT_EQ(toggled, 1);
  EXPECT_EQ(slid, 1);

  toggle.interactable = false;
  // A widget that is not interactable refuses the input, and its value stays off.
  EXPECT_FALSE(toggle.UserSet(true));
  EXPECT_FALSE(toggle.isOn());
}

TEST(Widgets, ToggleGroupKeepsOneOn) {
  Engine engine;
  GameObject& panel = engine.CreateObject("panel");
  auto& group = panel.AddComponent<engine::ToggleGroup>();
  auto& a = panel.CreateChild("a").AddComponent<engine::Toggle>();
  auto& b = panel.CreateChild("b").AddComponent<engine::Toggle>();
  group.Add(a);
  group.Add(b);
  // Set from code and before the listener is added, so the list below records only what the press
  // on b causes.
  a.SetIsOn(true);
  std::vector<bool> aChanges;
  a.onValueChanged.AddListener([&](bool on) { aChanges.push_back(on); });
  // Input on b also switches a off, and a's listener hears of it although a itself was not
  // pressed.
  b.UserSet(true);
  EXPECT_FALSE(a.isOn());
  EXPECT_THAT(aChanges, testing::ElementsAre(false));

  // Pressing the one that is on, however the press is worded, keeps it on and chooses it again.
  std::vector<bool> bChanges;
  b.onValueChanged.AddListener([&](bool on) { bChanges.push_back(on); });
  // The press asks for off, but the group keeps its chosen toggle on. The listener is told true,
  // as if it had been chosen again.
  EXPECT_TRUE(b.UserSet(false));
  EXPECT_TRUE(b.UserSet(true));
  EXPECT_TRUE(b.isOn());
  EXPECT_FALSE(a.isOn());
  EXPECT_THAT(bChanges, testing::ElementsAre(true, true));
}

TEST(Widgets, AGroupWithNothingOnTakesAPressAndALoneToggleStillTurnsOff) {
  Engine engine;
  GameObject& panel = engine.CreateObject("panel");
  auto& group = panel.AddComponent<engine::ToggleGroup>();
  auto& a = panel.CreateChild("a").AddComponent<engine::Toggle>();
  group.Add(a);
  // The press is accepted, yet asking for off while nothing is on does not choose the toggle. Only
  // the press asking for on does.
  EXPECT_TRUE(a.UserSet(false));
  EXPECT_FALSE(a.isOn()) << "a stored value outside the group shows nothing on";
  EXPECT_TRUE(a.UserSet(true));
  EXPECT_TRUE(a.isOn());

  auto& lone = panel.CreateChild("lone").AddComponent<engine::Toggle>();
  lone.SetIsOn(true);
  int changes = 0;
  lone.onValueChanged.AddListener([&](bool) { ++changes; });
  // Already on and in no group, so the press is accepted without a notification. The one change
  // counted below comes from switching off.
  EXPECT_TRUE(lone.UserSet(true));
  EXPECT_TRUE(lone.UserSet(false));
  EXPECT_FALSE(lone.isOn());
  EXPECT_EQ(changes, 1);
}

TEST(Widgets, FillIsClampedAndAModalPanelTakesAllInput) {
  Engine engine;
  GameObject& menu = engine.CreateObject("menu");
  auto& play = menu.AddComponent<engine::Button>();
  play.label = "Play";
  auto& fill = menu.AddComponent<engine::Image>();
  fill.SetFillAmount(1.5f);
  EXPECT_EQ(fill.fillAmount(), 1.0f);
  fill.SetFillAmount(-1.0f);
  EXPECT_EQ(fill.fillAmount(), 0.0f);

  GameObject& dialog = engine.CreateObject("dialog");
  dialog.AddComponent<engine::ModalPanel>();
  auto& ok = dialog.AddComponent<engine::Button>();
  ok.label = "OK";
  auto widgets = engine::ActiveWidgets(engine);
  // The modal panel leaves only the button on its own object. The panel itself is not counted as a
  // widget.
  ASSERT_EQ(widgets.size(), 1u);
  EXPECT_EQ(widgets[0], &ok);

  dialog.SetActive(false);
  widgets = engine::ActiveWidgets(engine);
  // With the dialog hidden the menu is reachable again, and both its button and its image count.
  EXPECT_EQ(widgets.size(), 2u);
  int pressed = 0;
  play.onClick.AddListener([&] { ++pressed; });
  EXPECT_TRUE(play.Press());
  play.interactable = false;
  // A refused press returns false and does not reach the listener, so the count stays at 1.
  EXPECT_FALSE(play.Press());
  EXPECT_EQ(pressed, 1);
}

TEST(Audio, PlayingRunsOutWithTheClipAndAHiddenSourceIsSilent) {
  Engine engine;
  GameObject& speaker = engine.CreateObject("speaker");
  auto& source = speaker.AddComponent<engine::AudioSource>();
  source.clip = engine::MakeClip("boom", 0.5f);
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  // 31 frames of a sixtieth make about 0.517 seconds, just past the clip's 0.5. With 30 the end
  // would hang on rounding.
  for (int i = 0; i < 31; ++i) engine.Frame(1.0f / 60.0f);
  EXPECT_FALSE(source.isPlaying());

  speaker.SetActive(false);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  // The play on the hidden speaker is not recorded either, so the one entry is from the first
  // play.
  EXPECT_EQ(source.played().size(), 1u);
}

}  // namespace
