#pragma once
// One weapon of the rig: fires along the player's view, hurting the first Damageable it
// hits. Reads the stored quality level when it starts: smoke and shell casings at 5 only.

#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Physics.h"

namespace fps {

class Player;

struct ShotResult {
  bool fired = false;                        // false: cooling down, empty, or no view
  bool hit = false;                          // the ray struck a collider
  bool damaged = false;                      // what it struck took damage
  engine::Ref<engine::GameObject> hitObject;
  glm::vec3 point{0.0f};
};

class Weapon final : public engine::Component {
 public:
  int weaponIndex = 0;                 // the catalogue's weapon index
  float damage = 50.0f;
  float range = 300.0f;                // metres
  float fireInterval = 0.5f;           // seconds of game time between shots
  float bodyForce = 2.0f;              // push handed to a struck body
  int magazineSize = 5;
  int ammo = 5;                        // rounds in the magazine
  int reserveAmmo = 50;
  engine::LayerMask shotMask = engine::kAllLayers;
  std::string qualityKey = "Quality";  // store key of the graphics quality level

  // Set when the weapon starts, from the stored quality level.
  bool useBarrelSmoke = false;
  bool useMuzzleSmoke = false;
  bool ejectShells = false;
  int shellsEjected = 0;

  ShotResult Fire();
  void Reload();
  bool readyToFire() const;

 protected:
  void Start() override;

 private:
  Player* Owner() const;
  double nextShotTime_ = 0.0;
};

}  // namespace fps
