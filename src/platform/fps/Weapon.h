#pragma once
// One weapon of the rig: fires along the player's view, hurting the first Damageable it
// hits; trigger volumes let the shot through. Empties its magazine, reloads from its reserve
// over `reloadTime` (by request, and by itself when the magazine runs dry). Reads the stored
// quality level when it starts: smoke and shell casings at 5 only.

#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Physics.h"

namespace fps {

class Player;

// What one pull of the trigger did, as a player would be told.
struct ShotReport {
  bool fired = false;           // false: cooling down, reloading, empty, or input not counting
  bool hit = false;             // the ray struck a solid collider
  bool damaged = false;         // what it struck took the hit
  std::string struck = "miss";  // miss, hit, wounded, kill, headshot, boom
  std::string objectName;       // the struck object's name; empty on a miss
  engine::Ref<engine::GameObject> hitObject;
  glm::vec3 point{0.0f};
  float distance = 0.0f;  // metres from the eye
  bool head = false;      // the struck collider is a head
  bool killed = false;    // the shot killed a character
};
using ShotResult = ShotReport;

class Weapon final : public engine::Component {
 public:
  int weaponIndex = 0;                // the catalogue's weapon index
  std::string displayName = "Rifle";  // as the player sees it named
  float damage = 50.0f;               // hit points a body shot takes
  float spreadDegrees = 0.0f;         // widest angle a round strays from the aim
  float range = 300.0f;               // metres
  float fireInterval = 0.5f;          // seconds of game time between shots
  float reloadTime = 1.5f;            // seconds of game time to refill the magazine
  float bodyForce = 2.0f;             // push handed to a struck body
  float reportRange = 250.0f;         // metres the shot's report carries; a suppressor shortens it
  bool sniperRifle = true;
  int magazineSize = 5;
  int ammo = 5;          // rounds in the magazine
  int reserveAmmo = 50;  // rounds carried besides the magazine
  engine::LayerMask shotMask = engine::kAllLayers;
  std::string qualityKey = "Quality";  // store key of the graphics quality level

  // Set when the weapon starts, from the stored quality level.
  bool useBarrelSmoke = false;
  bool useMuzzleSmoke = false;
  bool ejectShells = false;
  int shellsEjected = 0;
  int shotsFired = 0;

  ShotReport Fire();
  // Starts refilling the magazine from the reserve; nothing when full, empty-handed or
  // already reloading. A reload time of 0 refills at once.
  void Reload();
  void AddReserve(int rounds);  // resupply; negative amounts do nothing
  bool reloading() const { return reloading_; }
  bool readyToFire() const;

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;  // a weapon put away stops its reload

 private:
  Player* Owner() const;
  ShotReport Shoot();  // Fire without the owner's tally
  void FinishReload();
  double nextShotTime_ = 0.0;
  double reloadDone_ = 0.0;
  bool reloading_ = false;
};

}  // namespace fps
