#pragma once
// The trigger at the captive's cell: frees the captive, and wins the mission, once the
// player arrives with the key.

#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Hostage : public engine::Component {
 public:
  bool haveKey = false;                                // the player has picked up the key
  engine::Ref<engine::Animator> hostageAnim;           // receives "Free"
  std::string msg = "Please find key to release me.";  // shown when the player comes without the key

  void FoundKey();

 protected:
  void OnTriggerEnter(const engine::TriggerContact& other) override;
};
