#pragma once
// Target of the buttons that open and close panels: a click, then the panel.

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class OnOffManager : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> buttonAudioSource;  // plays the click

  void SetActive(const engine::Ref<engine::GameObject>& g);  // click, then show g
  void SetFasle(const engine::Ref<engine::GameObject>& g);   // click, then hide g

 private:
  void Click();
};
