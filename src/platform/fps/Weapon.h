#pragma once
// One weapon of the rig: fires a round along the player's view into the rig's rounds in flight
// (RoundsInFlight.h), where it meets what it meets when it gets there. The bore is raised
// over the line of sight by the scope's zero, so a still, level round on a calm day crosses the
// crosshair again at `zeroRange`. Empties its magazine, reloads from its reserve over
// `reloadTime` (by request, and by itself when the magazine runs dry). Reads the stored
// quality level when it starts: smoke and shell casings at 5 only.

#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Physics.h"
#include "platform/fps/Ballistics.h"
#include "platform/fps/ShotOutcome.h"

namespace fps {

class Player;

class Weapon final : public engine::Component {
 public:
  int weaponIndex = 0;                // the catalogue's weapon index
  std::string displayName = "Rifle";  // as the player sees it named
  float damage = 50.0f;               // hit points a body shot takes
  float spreadDegrees = 0.0f;         // widest angle a round strays from the aim
  float range = 300.0f;               // metres a round flies before it is spent
  float muzzleVelocity = 850.0f;      // m/s
  float drag = 0.0009f;               // 1/m (Ballistics.h)
  float zeroRange = 100.0f;           // metres at which the scope is zeroed
  float swayMils = 1.0f;              // size of the aim's drift at x1, standing still (Sway.h)
  float scopePower = 4.0f;            // magnification at the zoom slider's closest (PlayerInput.h)
  float recoilDegrees = 1.5f;         // how far a shot kicks the view up, for a host to draw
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

  // Fires a round when ready; what it does is told when it lands (RoundsInFlight::onLanded).
  FireReport Fire();
  BallisticProfile Profile() const { return {muzzleVelocity, drag, zeroRange}; }
  // Radians the bore points above the line of sight.
  float ZeroElevation() const;
  // Starts refilling the magazine from the reserve; nothing when full, empty-handed or
  // already reloading. A reload time of 0 refills at once.
  void Reload();
  void AddReserve(int rounds);  // resupply; negative amounts do nothing
  bool reloading() const { return reloading_; }
  bool readyToFire() const;
  // 0 when the next round is ready, up to 1 just after a shot: the share of the time between
  // shots still to go (a bolt rifle re-chambers in it).
  float ChamberingLeft() const;

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;  // a weapon put away stops its reload

 private:
  Player* Owner() const;
  void FinishReload();
  double nextShotTime_ = 0.0;
  double reloadDone_ = 0.0;
  bool reloading_ = false;
  mutable BallisticProfile zeroedFor_{0, 0, 0};  // the profile the kept elevation belongs to
  mutable float zeroElevation_ = 0;
};

}  // namespace fps
