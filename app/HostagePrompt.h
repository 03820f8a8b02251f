#pragma once
// What frees the hostage, said while the player stands near him: the level's own words come
// only on walking into him without the key, and a player who stops a step short hears nothing.

#include <string>

#include <glm/glm.hpp>

class EnemyManager;

namespace app {

// Within this many metres of the captive (on the ground plane) the prompt shows.
constexpr float kHostagePromptMetres = 6.0f;

// The prompt for a player whose feet are at `player`; empty when there is no captive to free
// or the player is not near him.
std::string HostagePrompt(const EnemyManager& enemies, const glm::vec3& player);

}  // namespace app
