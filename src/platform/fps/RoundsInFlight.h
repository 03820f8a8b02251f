#pragma once
// The player's rounds in the air, on the rig's root so a round flies on when its weapon is put
// away. Each frame every round flies the frame's scaled time (Ballistics.h) in the mission's
// wind (Wind.h) and is tested along the whole segment it swept, so no round passes through a
// head between two frames at any speed or frame time. A round that strikes a shootable thing
// hurts it as the weapon's shot; a round that flies past its range lands as a miss. Either way
// `onLanded` tells of it in the frame it lands. Stops with the time scale at 0.

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Physics.h"
#include "platform/fps/ShotOutcome.h"

namespace fps {

// What leaves the muzzle.
struct RoundLaunch {
  glm::vec3 origin{0.0f};
  glm::vec3 velocity{0.0f};                  // m/s
  glm::vec3 sightForward{0.0f, 0.0f, 1.0f};  // where the crosshair looked when it was fired
  glm::vec3 sightUp{0.0f, 1.0f, 0.0f};
  // How far along the crosshair's line what it was on stood (0: nothing in range). A miss is
  // told against the aim at that range, where the player can hold over for the next round.
  float aimDistance = 0.0f;
  float drag = 0.0f;      // 1/m
  float range = 1000.0f;  // metres from the origin before it counts as spent
  float damage = 0.0f;    // hit points a body hit takes
  float bodyForce = 0.0f;
  engine::LayerMask mask = engine::kAllLayers;
  int weaponIndex = -1;
  engine::Ref<engine::GameObject> shooter;  // the player's root, named as the attacker
};

class RoundsInFlight final : public engine::Component {
 public:
  float longestFlight = 8.0f;  // seconds of game time before a round still in the air counts as spent
  bool keepPaths = true;       // each landing carries the round's path (the window's kill camera)

  engine::Event<const RoundLanding&> onLanded;  // in the frame the round lands

  // Puts a round in the air; it flies from the next frame. Its number, counted from 1.
  int Launch(const RoundLaunch& launch);

  struct Round {
    int number = 0;
    RoundLaunch launch;
    glm::vec3 position{0.0f}, velocity{0.0f};
    float seconds = 0;  // in the air so far
    std::vector<glm::vec3> path;
    bool passedAim = false;      // it has flown past the range of what the crosshair was on
    glm::vec3 atAimRange{0.0f};  // where it was then
  };
  const std::vector<Round>& rounds() const { return rounds_; }

 protected:
  void Update() override;

 private:
  // Moves one round by `seconds`; fills `landing` and returns true when it lands.
  bool Fly(Round& round, float seconds, const glm::vec3& wind, RoundLanding& landing);
  void Strike(const Round& round, const engine::RaycastHit& hit, const glm::vec3& direction, RoundLanding& landing);

  std::vector<Round> rounds_;
  int launched_ = 0;
};

}  // namespace fps
