/*
 * Button handlers that play the click, then switch the panel, skipping either if unset.
 */
#include "mission/OnOffManager.h"

void OnOffManager::Click() {
  if (buttonAudioSource) buttonAudioSource->Play();
}

void OnOffManager::SetActive(const engine::Ref<engine::GameObject>& g) {
  Click();
  if (g) g->SetActive(true);
}

void OnOffManager::SetFasle(const engine::Ref<engine::GameObject>& g) {
  Click();
  if (g) g->SetActive(false);
}
