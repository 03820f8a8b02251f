#include "frontend/SliderSettings.h"

#include "profile/PlayerRecordsManager.h"

namespace {

// The closest zoom each weapon allows; other weapons keep the slider's authored minimum.
bool ZoomMinimumOf(int weapon, float& minimum) {
  switch (weapon) {
    case 0: minimum = 6.0f; return true;
    case 1: minimum = 2.0f; return true;
    case 2: minimum = 8.0f; return true;
    case 3: minimum = 1.0f; return true;
    default: return false;
  }
}

}  // namespace

void SliderSettings::OnEnable() {
  if (!slider) return;
  float minimum = 0.0f;
  if (ZoomMinimumOf(PlayerRecordsManager::GetCurrentlySelectedGun(), minimum)) slider->minValue = minimum;
}

void SliderSettings::OnDisable() { Reset(); }

void SliderSettings::OnChangeFunction() {
  if (!slider) return;
  shouldZoom = slider->value() != slider->maxValue;
}

void SliderSettings::Reset() {
  if (!slider) return;
  slider->SetValue(slider->maxValue);
  // Setting the value from code runs no listener, so the zoom flag is brought along here.
  OnChangeFunction();
}
