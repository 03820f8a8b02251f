/*
 * Builds the settings panel, the options panel and the three controls pages, and connects their
 * widgets to the components that act on them. Settings controls call methods of Settings through a
 * Ref; options controls are bound to an OptionsPanel, which stores their changes; a key row asks
 * its page's ControlsPanel to choose an action. The caller supplies the page objects and a
 * MenuShared with the click source, the bindings and the panel switcher that opens and closes
 * pages. Components are created before the listeners that refer to them.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "content/MenuPanels.h"
#include "content/ControlsPanel.h"
#include "content/OptionsPanel.h"
#include "content/SceneKit.h"
#include "frontend/PrivacyPolicy.h"
#include "profile/PlayerOptions.h"
#include "platform/engine/GameObject.h"

namespace content {
namespace {

const char* const kAgreement =
    "Longshot stores your progress on this device only. Our ad partners may use a device identifier to "
    "show ads; choose less relevant ads on first launch to turn personalised ads off.";

}  // namespace

// Sound, music, colour boost, quality, resolution, look sensitivity and the privacy text.
Settings& BuildSettingsPanel(engine::GameObject& settingsObject, const MenuShared& shared) {
  using engine::Ref;
  auto& settings = settingsObject.AddComponent<Settings>();
  AddHeading(settingsObject, "Heading", "Settings");
  settings.AmbientSound = &AddToggle(settingsObject, "Sound", true);
  settings.AmbientMusic = &AddToggle(settingsObject, "Music", true);
  settings.amplifyColor = &AddToggle(settingsObject, "Colour boost", false);
  auto& quality = settingsObject.CreateChild("Quality");
  auto& qualityGroup = quality.AddComponent<engine::ToggleGroup>();
  settings.lowQualityToggle = &AddToggle(quality, "Low quality", true);
  settings.midQualityToggle = &AddToggle(quality, "Medium quality", false);
  settings.highQualityToggle = &AddToggle(quality, "High quality", false);
  auto& resolution = settingsObject.CreateChild("Resolution");
  auto& resolutionGroup = resolution.AddComponent<engine::ToggleGroup>();
  settings.lowResToggle = &AddToggle(resolution, "506p", false);
  settings.medResToggle = &AddToggle(resolution, "720p", true);
  settings.highResToggle = &AddToggle(resolution, "1080p", false);
  settings.buttonAudioSource = shared.click;
  settings.bgMusicAudioSource = shared.music;
  Ref<Settings> settingsRef = &settings;
  settings.AmbientSound->onValueChanged.AddListener(
      [settingsRef](bool) { Call(settingsRef, &Settings::Set_AmbientSound); });
  settings.AmbientMusic->onValueChanged.AddListener(
      [settingsRef](bool) { Call(settingsRef, &Settings::Set_AmbientMusic); });
  settings.amplifyColor->onValueChanged.AddListener(
      [settingsRef](bool) { Call(settingsRef, &Settings::Set_AmplifyColor); });
  // Each toggle is paired with the number given to SetQualityLevel, and these are not consecutive:
  // low passes 0, medium 3 and high 5.
  const std::pair<engine::Ref<engine::Toggle>, int> qualities[] = {
      {settings.lowQualityToggle, 0}, {settings.midQualityToggle, 3}, {settings.highQualityToggle, 5}};
  for (const auto& [toggle, level] : qualities) {
    qualityGroup.Add(*toggle);
    // The init-capture copies the number out of the local array, which is gone when the toggle
    // fires; a structured binding cannot be captured by plain name before C++20.
    toggle->onValueChanged.AddListener([settingsRef, level = level](bool on) {
      // A switch from low to high turns one toggle off and another on; only the second passes the
      // test, so SetQualityLevel runs once, with 5.
      if (on && settingsRef) settingsRef->SetQualityLevel(level);
    });
  }
  const std::pair<engine::Ref<engine::Toggle>, int> resolutions[] = {
      {settings.lowResToggle, 506}, {settings.medResToggle, 720}, {settings.highResToggle, 1080}};
  for (const auto& [toggle, choice] : resolutions) {
    resolutionGroup.Add(*toggle);
    // As with quality, only the toggle going on acts: choosing 1080p passes 1080.
    toggle->onValueChanged.AddListener([settingsRef, choice = choice](bool on) {
      if (on && settingsRef) settingsRef->SetResolution(choice);
    });
  }
  // Dereferences shared.click, so the click source must exist before this panel is built.
  AddSensitivitySetting(settingsObject, *shared.click);
  auto& privacy = settingsObject.CreateChild("Privacy").AddComponent<PrivacyPolicy>();
  privacy.m_Text_privacyPolicy = &privacy.gameObject().AddComponent<engine::Text>();
  privacy.AgrementText = kAgreement;
  AddButton(settingsObject, "Back", Switching(shared.panels, &settingsObject, false));
  return settings;
}

// Three groups, each a column of its own: aim and sound, the window's display, and access.
void BuildOptionsPanel(engine::GameObject& optionsObject, const MenuShared& shared) {
  using options::Option;
  AddHeading(optionsObject, "Heading", "Options");
  auto& panel = optionsObject.AddComponent<OptionsPanel>();
  // The range comes from the option itself, so the slider's ends and the option's limits agree.
  const auto value = [&panel](engine::GameObject& group, const char* label, const Option& option) {
    panel.BindValue(AddSlider(group, label, static_cast<float>(option.least), static_cast<float>(option.most), true),
                    option);
  };
  // Built as off whatever is stored; the panel sets the stored state when it is enabled.
  const auto flag = [&panel](engine::GameObject& group, const char* label, const Option& option) {
    panel.BindFlag(AddToggle(group, label, false), option);
  };
  // A slider through an option's steps says the step, not its place among them.
  const auto steps = [&panel](engine::GameObject& group, const char* label, const Option& option,
                              std::function<std::string(std::int32_t)> said) {
    // The range of 0 to 1 is provisional: BindSteps replaces it at once with the places of the
    // option's steps.
    engine::Slider& slider = AddSlider(group, label, 0, 1, true);
    panel.BindSteps(slider, option);
    // Rounds and clamps just as the BindSteps listener does, so the text names the step that gets
    // stored: with five steps, 4.6 rounds to 5 and is held at 4. The option is captured by
    // reference and must outlive the slider.
    slider.valueText = [&option, said = std::move(said)](float at) {
      const long last = static_cast<long>(option.steps.size()) - 1;
      return said(option.steps[static_cast<std::size_t>(std::clamp(std::lround(at), 0L, last))]);
    };
  };

  auto& aim = optionsObject.CreateChild("Aim");
  AddText(aim, "Title", "Aim and sound");
  value(aim, "Field of view", options::kFieldOfView);
  flag(aim, "Invert look", options::kInvertLook);
  value(aim, "Effects volume", options::kEffectsVolume);
  value(aim, "Music volume", options::kMusicVolume);

  auto& display = optionsObject.CreateChild("Display");
  AddText(display, "Title", "Display");
  auto& modes = display.AddComponent<engine::ToggleGroup>();
  const std::pair<const char*, std::int32_t> windowModes[] = {
      {"Windowed", options::kWindowed}, {"Borderless", options::kBorderless}, {"Full screen", options::kFullScreen}};
  for (const auto& [label, mode] : windowModes) {
    engine::Toggle& toggle = AddToggle(display, label, mode == options::kWindowed);
    modes.Add(toggle);
    panel.BindChoice(toggle, options::kWindowMode, mode);
  }
  flag(display, "Vsync", options::kVsync);
  // A cap of 0 is said as None; 60 becomes "60 fps".
  steps(display, "Frame cap", options::kFrameCap,
        [](std::int32_t fps) { return fps == 0 ? std::string("None") : std::to_string(fps) + " fps"; });
  steps(display, "Render scale", options::kRenderScale,
        [](std::int32_t percent) { return std::to_string(percent) + "%"; });
  flag(display, "Kill camera", options::kKillCamera);

  auto& access = optionsObject.CreateChild("Access");
  AddText(access, "Title", "Access");
  flag(access, "Colour-blind palette", options::kColourBlindPalette);
  flag(access, "Sound captions", options::kCaptions);
  // The order of the tests makes the bands: below 100 is Small, exactly 100 Normal, 101 to 149
  // Large, and 150 or more Largest.
  steps(access, "Text size", options::kTextSize, [](std::int32_t percent) {
    return std::string(percent < 100 ? "Small" : percent == 100 ? "Normal" : percent < 150 ? "Large" : "Largest");
  });

  AddButton(optionsObject, "Back", Switching(shared.panels, &optionsObject, false));
}

namespace {

// A Controls page: its heading, what it says, and a row per action, each named after its action
// so its id stays while its label shows the keys; a row shows once its bindings have the action.
ControlsPanel& AddControlRows(engine::GameObject& page, const char* heading, bindings::Bindings* keys,
                              const MenuShared& shared, bool replay) {
  AddHeading(page, "Heading", heading);
  auto& controls = page.AddComponent<ControlsPanel>();
  // The rows keep a Ref to the panel, and the action by value, because they run after this
  // function has returned.
  engine::Ref<ControlsPanel> panel = &controls;
  controls.bindings = keys;
  controls.message = &AddText(page, "Said", "");
  for (const auto& name : bindings::Actions()) {
    // Compares two flags: with replay false the replay viewer's actions are skipped, with replay
    // true all the others are.
    if ((name.moment == bindings::Moment::Replay) != replay) continue;
    auto& row = AddButton(page, std::string(name.id), Clicking(shared.click, [panel, action = name.action] {
                            if (panel) panel->Choose(action);
                          }));
    controls.rows.emplace_back(name.action, &row);
  }
  return controls;
}

// Acts on the ControlsPanel passed in, so each page's reset button needs a closure of its own.
std::function<void()> Resetting(const MenuShared& shared, const engine::Ref<ControlsPanel>& panel) {
  return Clicking(shared.click, [panel] {
    if (panel) panel->ResetAll();
  });
}

}  // namespace

// The three pages share two sets of bindings: the keyboard and replay pages both use
// shared.bindings, divided between them by the replay flag, while the gamepad page uses
// shared.padBindings. The keyboard page is the hub from which the other two open.
void BuildControlsPanel(engine::GameObject& controlsObject, engine::GameObject& gamepadObject,
                        engine::GameObject& replayObject, const MenuShared& shared) {
  auto& controls = AddControlRows(controlsObject, "Controls", shared.bindings, shared, false);
  controls.looks.emplace_back(&AddSlider(controlsObject, "Scoped look %", 25, 200, true), &options::kZoomedLook);
  controls.Bind();
  // The pad's and the replay viewer's pages open from here and come back here.
  engine::Ref<OnOffManager> panels = shared.panels;
  engine::Ref<engine::GameObject> keysPage = &controlsObject, padPage = &gamepadObject, replayPage = &replayObject;
  // Closes one page before it opens the other, so this step does not leave both open in between.
  // Switching does only one of the two. The Refs are copied into the closure because the button
  // outlives this function.
  const auto turning = [panels](const engine::Ref<engine::GameObject>& from,
                                const engine::Ref<engine::GameObject>& to) {
    return [panels, from, to] {
      if (!panels) return;
      panels->SetFasle(from);
      panels->SetActive(to);
    };
  };
  // Each entry pairs the button with the bindings used by the page it opens; the replay page's are
  // the same set as this page's.
  controls.pages.emplace_back(
      &AddButton(controlsObject, "Gamepad buttons", Clicking(shared.click, turning(keysPage, padPage))),
      shared.padBindings);
  controls.pages.emplace_back(
      &AddButton(controlsObject, "Replay viewer keys", Clicking(shared.click, turning(keysPage, replayPage))),
      shared.bindings);
  controls.reset = &AddButton(controlsObject, "Reset to defaults", Resetting(shared, &controls));
  AddButton(controlsObject, "Back", Switching(shared.panels, &controlsObject, false));

  auto& pad = AddControlRows(gamepadObject, "Gamepad", shared.padBindings, shared, false);
  pad.looks.emplace_back(&AddSlider(gamepadObject, "Stick dead zone %", 0, 40, true), &options::kStickDeadZone);
  auto& curve = AddSlider(gamepadObject, "Stick curve", 100, 300, true);
  curve.valueText = [](float percent) {
    char said[24];
    // The percentage is said as a power with one decimal: 150 gives "power 1.5".
    std::snprintf(said, sizeof said, "power %.1f", static_cast<double>(std::lround(percent)) / 100.0);
    return std::string(said);
  };
  pad.looks.emplace_back(&curve, &options::kStickCurve);
  pad.Bind();
  pad.reset = &AddButton(gamepadObject, "Reset to defaults", Resetting(shared, &pad));
  // Back leads to the keyboard page here and on the replay page, whereas that page's own Back only
  // closes it.
  AddButton(gamepadObject, "Back", Clicking(shared.click, turning(padPage, keysPage)));

  auto& replay = AddControlRows(replayObject, "Replay viewer", shared.bindings, shared, true);
  replay.reset = &AddButton(replayObject, "Reset to defaults", Resetting(shared, &replay));
  AddButton(replayObject, "Back", Clicking(shared.click, turning(replayPage, keysPage)));
}

}  // namespace content
