#include "frontend/Settings.h"

#include "platform/engine/Engine.h"
#include "profile/PlayerRecordsManager.h"

namespace {

using Prm = PlayerRecordsManager;

void SetOn(const engine::Ref<engine::Toggle>& toggle, bool on) {
  if (toggle) toggle->SetIsOn(on);
}

bool IsOn(const engine::Ref<engine::Toggle>& toggle) { return toggle && toggle->isOn(); }

std::int32_t FlagOf(const engine::Ref<engine::Toggle>& toggle) { return IsOn(toggle) ? Prm::FlagSet : Prm::FlagClear; }

// Sets a three-toggle group for a known stored value; an unknown one leaves the group alone.
void SetGroup(int stored, int low, int mid, int high, const engine::Ref<engine::Toggle>& lowToggle,
              const engine::Ref<engine::Toggle>& midToggle, const engine::Ref<engine::Toggle>& highToggle) {
  if (stored != low && stored != mid && stored != high) return;
  SetOn(lowToggle, stored == low);
  SetOn(midToggle, stored == mid);
  SetOn(highToggle, stored == high);
}

void ShowSourceObject(const engine::Ref<engine::AudioSource>& source, bool on) {
  if (!source) return;
  source->gameObject().SetActive(on);
  // Our sources do not start by themselves when shown: music switched back on resumes here.
  if (on && source->loop && !source->isPlaying()) source->Play();
}

}  // namespace

void Settings::Initialization() {
  SetOn(AmbientSound, Prm::IsFlagSet(Prm::GetAmbientSound()));
  SetOn(amplifyColor, Prm::IsFlagSet(Prm::GetAmbientColor()));
  SetOn(AmbientMusic, Prm::IsFlagSet(Prm::GetAmbientMusic()));
  SetGroup(Prm::GetResolution(), 506, 720, 1080, lowResToggle, medResToggle, highResToggle);
  SetGroup(Prm::GetQuality(), 0, 3, 5, lowQualityToggle, midQualityToggle, highQualityToggle);
  TurnSound();
  TurnMusic();
}

void Settings::TurnSound() { ShowSourceObject(buttonAudioSource, IsOn(AmbientSound)); }

void Settings::TurnMusic() { ShowSourceObject(bgMusicAudioSource, IsOn(AmbientMusic)); }

void Settings::Click() {
  if (buttonAudioSource) buttonAudioSource->Play();
}

void Settings::Set_AmbientSound() {
  Prm::SetAmbientSound(FlagOf(AmbientSound));
  TurnSound();
  Click();  // after switching: turning sound off is silent, turning it on clicks
}

void Settings::Set_AmbientMusic() {
  Prm::SetAmbientMusic(FlagOf(AmbientMusic));
  TurnMusic();
  Click();
}

void Settings::Set_AmplifyColor() {
  Prm::SetAmbientColor(FlagOf(amplifyColor));
  Click();
}

void Settings::SetQualityLevel(int id) {
  Click();
  Prm::SetQuality(id);
  engine().device().SetQualityLevel(Prm::GetQuality(), false);
}

void Settings::SetResolution(int id) {
  Click();
  Prm::SetResolution(id);
  // Only the window draws at it; the phone's own screen resolution is left alone.
  engine().device().SetResolution(Prm::GetResolution());
}
