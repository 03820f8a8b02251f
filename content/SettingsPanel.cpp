#include <utility>

#include "content/MenuPanels.h"
#include "content/OptionsPanel.h"
#include "content/SceneKit.h"
#include "frontend/PrivacyPolicy.h"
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
  const std::pair<engine::Ref<engine::Toggle>, int> qualities[] = {
      {settings.lowQualityToggle, 0}, {settings.midQualityToggle, 3}, {settings.highQualityToggle, 5}};
  for (const auto& [toggle, level] : qualities) {
    qualityGroup.Add(*toggle);
    toggle->onValueChanged.AddListener([settingsRef, level = level](bool on) {
      if (on && settingsRef) settingsRef->SetQualityLevel(level);
    });
  }
  const std::pair<engine::Ref<engine::Toggle>, int> resolutions[] = {
      {settings.lowResToggle, 506}, {settings.medResToggle, 720}, {settings.highResToggle, 1080}};
  for (const auto& [toggle, choice] : resolutions) {
    resolutionGroup.Add(*toggle);
    toggle->onValueChanged.AddListener([settingsRef, choice = choice](bool on) {
      if (on && settingsRef) settingsRef->SetResolution(choice);
    });
  }
  AddSensitivitySetting(settingsObject, *shared.click);
  auto& privacy = settingsObject.CreateChild("Privacy").AddComponent<PrivacyPolicy>();
  privacy.m_Text_privacyPolicy = &privacy.gameObject().AddComponent<engine::Text>();
  privacy.AgrementText = kAgreement;
  AddButton(settingsObject, "Back", Switching(shared.panels, &settingsObject, false));
  return settings;
}

void BuildOptionsPanel(engine::GameObject& optionsObject, const MenuShared& shared) {
  AddHeading(optionsObject, "Heading", "Options");
  auto& options = optionsObject.AddComponent<OptionsPanel>();
  options.fieldOfView = &AddSlider(optionsObject, "Field of view", 50, 100, true);
  options.invertLook = &AddToggle(optionsObject, "Invert look", false);
  options.killCamera = &AddToggle(optionsObject, "Kill camera", true);
  options.effectsVolume = &AddSlider(optionsObject, "Effects volume", 0, 100, true);
  options.musicVolume = &AddSlider(optionsObject, "Music volume", 0, 100, true);
  options.Bind();
  AddButton(optionsObject, "Back", Switching(shared.panels, &optionsObject, false));
}

}  // namespace content
