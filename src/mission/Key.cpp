/*
 * Reports the player's touch to the captive, then switches its own object off.
 */
#include "mission/Key.h"

#include "platform/engine/Physics.h"

void Key::OnTriggerEnter(const engine::TriggerContact& other) {
  if (other.tag != "Player") return;
  if (hostage) hostage->FoundKey();
  gameObject().SetActive(false);
}
