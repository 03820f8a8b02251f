#pragma once
// The settings panel of the menu scene: sound, music, colour enhancement, quality and
// resolution. Every change is written to the profile at once; the panel rebuilds its
// controls from the profile each time the main menu is shown.

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Ui.h"

class Settings : public engine::Component {
 public:
  engine::Ref<engine::Toggle> AmbientSound;                                           // sound effects on/off
  engine::Ref<engine::Toggle> AmbientMusic;                                           // music on/off
  engine::Ref<engine::Toggle> amplifyColor;                                           // colour enhancement on/off
  engine::Ref<engine::Toggle> lowQualityToggle, midQualityToggle, highQualityToggle;  // one group
  engine::Ref<engine::Toggle> lowResToggle, medResToggle, highResToggle;              // one group
  engine::Ref<engine::AudioSource> buttonAudioSource;   // the click; its object is the sound switch
  engine::Ref<engine::AudioSource> bgMusicAudioSource;  // the music; its object is the music switch

  // Brings the controls in line with the profile (the main menu calls it on every entry).
  void Initialization();
  void Set_AmbientSound();
  void Set_AmbientMusic();
  void Set_AmplifyColor();
  void SetQualityLevel(int id);  // 0, 3 or 5
  void SetResolution(int id);    // 506, 720 or 1080
  void TurnSound();
  void TurnMusic();

 private:
  void Click();
};
