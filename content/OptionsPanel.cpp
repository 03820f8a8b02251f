#include "content/OptionsPanel.h"

#include <cmath>

#include "profile/PlayerOptions.h"

namespace content {
namespace {

void StoreFrom(engine::Slider* slider, const options::Option& option) {
  if (!slider) return;
  slider->onValueChanged.AddListener(
      [&option](float value) { options::Set(option, static_cast<std::int32_t>(std::lround(value))); });
}

}  // namespace

void OptionsPanel::Bind() {
  StoreFrom(fieldOfView.get(), options::kFieldOfView);
  StoreFrom(effectsVolume.get(), options::kEffectsVolume);
  StoreFrom(musicVolume.get(), options::kMusicVolume);
  if (invertLook)
    invertLook->onValueChanged.AddListener([](bool on) { options::Set(options::kInvertLook, on ? 3 : 0); });
  if (killCamera)
    killCamera->onValueChanged.AddListener([](bool on) { options::Set(options::kKillCamera, on ? 3 : 0); });
}

void OptionsPanel::OnEnable() {
  if (fieldOfView) fieldOfView->SetValue(static_cast<float>(options::Get(options::kFieldOfView)));
  if (effectsVolume) effectsVolume->SetValue(static_cast<float>(options::Get(options::kEffectsVolume)));
  if (musicVolume) musicVolume->SetValue(static_cast<float>(options::Get(options::kMusicVolume)));
  if (invertLook) invertLook->SetIsOn(options::On(options::kInvertLook));
  if (killCamera) killCamera->SetIsOn(options::On(options::kKillCamera));
}

}  // namespace content
