#pragma once
// What a pull of the trigger did at once, and what its round did when it landed.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace fps {

// A pull of the trigger: fired a round, or why not.
enum class TriggerOutcome {
  Fired,
  NotCounting,  // the mission's input does not count now, or the player is dead
  NoWeapon,     // empty-handed
  Reloading,
  Empty,
  NotReady,  // between shots: re-chambering or cooling down
};

// What a round did when it landed.
enum class ShotOutcome {
  Miss,      // hurt nothing: struck something that takes no hits, or nothing within range
  Hit,       // struck something that took the hit without harm (a fallen guard, a barrel that holds)
  Wounded,   // hurt a guard who lives on
  Kill,      // killed a guard
  Headshot,  // killed a guard with a round to the head
  Boom,      // set off a barrel or a mine
};

// The protocol's words for them: "miss", "hit", "wounded", "kill", "headshot", "boom".
const char* ShotOutcomeName(ShotOutcome outcome);
// "empty", "reloading", "not ready", "no weapon in hand", "not now"; "" for a round fired.
const char* TriggerOutcomeName(TriggerOutcome outcome);

struct FireReport {
  TriggerOutcome outcome = TriggerOutcome::NotCounting;
  int round = 0;  // the round in flight (RoundsInFlight), 0 when none left the barrel
  bool fired() const { return outcome == TriggerOutcome::Fired; }
};

// A round that has landed, told in the frame it lands.
struct RoundLanding {
  int round = 0;
  int weaponIndex = -1;
  ShotOutcome outcome = ShotOutcome::Miss;
  bool struck = false;   // met a solid collider (false: it flew out of its range)
  bool damaged = false;  // what it met took the hit
  bool head = false;     // the collider met is a head
  bool killed = false;   // the round killed a character
  engine::Ref<engine::GameObject> hitObject;
  std::string objectName;  // the struck object's name; empty when nothing was struck
  glm::vec3 origin{0.0f};  // the eye it left from
  glm::vec3 point{0.0f};   // where it landed
  float distance = 0.0f;   // metres from the eye
  float flightSeconds = 0.0f;
  // Where it went against the crosshair at the moment it was fired, in metres: up (negative:
  // low) and right (negative: left), at the range of what the crosshair was on (a round that
  // flew past a head is told against the head), else where it landed.
  float aboveAim = 0.0f, rightOfAim = 0.0f;
  std::vector<glm::vec3> path;  // the round's position at each frame, from the muzzle to the landing
};

}  // namespace fps
