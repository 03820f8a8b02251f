#pragma once
// Builders for the framework's standard objects, for templates and tests.

#include <vector>

#include "platform/engine/GameObject.h"

namespace fps {

class Player;
class Weapon;

struct PlayerRigOptions {
  int weaponCount = 4;         // catalogue weapons 0 .. weaponCount - 1, at positions 1 .. weaponCount
  float capsuleRadius = 0.5f;  // the rig's trigger-visible body
  float eyeHeight = 1.6f;
};

// Fills a template root as the player: tag "Player", layer 11, collider and kinematic
// rigid body, movement, vitals, weapon manager with its list, heads-up display, weapon
// effects with a decal pool, and a view child with the main camera and camera control.
Player& BuildPlayerRig(engine::GameObject& root, const PlayerRigOptions& options = {});

// Fills a template root as an enemy: layer 13, a collider, its AI, attack and character
// damage receiver, all switched off until the mission wakes them.
void BuildEnemy(engine::GameObject& root);

}  // namespace fps
