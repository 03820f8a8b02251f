/*
 * Picks one line of advice for a player near the captive, testing first for nothing to say, then
 * for what the player still lacks.
 */
#include "HostagePrompt.h"

#include "mission/EnemyManager.h"
#include "mission/Hostage.h"
#include "platform/engine/GameObject.h"

namespace app {

std::string HostagePrompt(const EnemyManager& enemies, const glm::vec3& player) {
  const engine::GameObject* captive = enemies.hostage.get();
  if (!captive || !captive->activeInHierarchy()) return {};  // none, or freed
  const glm::vec3 at = captive->transform().position();
  // Height is left out, so a player straight above him counts as near, as does one exactly 6 m
  // away.
  if (glm::length(glm::vec2(at.x - player.x, at.z - player.z)) > kHostagePromptMetres) return {};
  const auto* hostage = captive->GetComponent<Hostage>();
  if (hostage && hostage->haveKey) return "Walk into the hostage to free him";
  if (enemies.key && enemies.key->activeInHierarchy()) return "The key frees the hostage: take it, then walk into him";
  return "The key frees the hostage: it shows once every guard is down";
}

}  // namespace app
