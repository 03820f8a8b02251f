#include "frontend/SenstivitySettings.h"

#include <cmath>
#include <string>

#include "profile/PlayerRecordsManager.h"

void SenstivitySettings::OnEnable() { Init(); }

void SenstivitySettings::Init() {
  const int stored = PlayerRecordsManager::GetSensitivity();
  sen = static_cast<float>(stored);
  if (slider) slider->SetValue(sen);
  if (settingText) settingText->text = std::to_string(stored);
}

void SenstivitySettings::Test() {
  if (source) source->Play();
  if (!slider) return;
  // Halves round away from zero, so 2.5 reads as 3 on the label and in the profile.
  const int step = static_cast<int>(std::lround(slider->value()));
  if (settingText) settingText->text = std::to_string(step);
  PlayerRecordsManager::SetSensitivity(step);
}
