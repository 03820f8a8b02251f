#pragma once
// The flight of a rifle round: gravity, air drag against the round's speed through the air,
// and the wind that air moves with. One integrator serves the rounds in flight, the zeroing of
// a scope and the holdover table, so what the table says is what a round does.

#include <vector>

#include <glm/glm.hpp>

namespace fps {

constexpr float kGravity = 9.81f;  // m/s², downward

// What a weapon's round does in the air.
struct BallisticProfile {
  float muzzleVelocity = 850.0f;  // m/s
  float drag = 0.0009f;           // 1/m: the deceleration is drag × airspeed²
  float zeroRange = 100.0f;       // metres at which the round crosses the line of sight again
};

// A round's state in the air.
struct Flight {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
};

// Longest sub-step of the integration, so the path hardly depends on the frame time.
constexpr float kFlightSubStep = 1.0f / 240.0f;

// Advances the flight by `seconds` (any frame time) in the given wind (m/s, the way the air moves).
void Advance(Flight& flight, float seconds, float drag, const glm::vec3& wind);

// The angle (radians) above the line of sight the bore points, so that a level shot on a calm
// day meets the line of sight again at the zero range. 0 when the round never gets there.
float ZeroElevation(const BallisticProfile& profile);

// One line of a holdover table, for a level shot from a zeroed scope.
struct TableRow {
  float range = 0;         // metres
  float drop = 0;          // metres under the line of sight (negative: above it)
  float time = 0;          // seconds of flight
  float driftPerWind = 0;  // metres sideways per 1 m/s of crosswind
  bool reached = true;     // false: the round falls short of this range
};

// Rows every `step` metres from `step` up to `range`.
std::vector<TableRow> HoldoverTable(const BallisticProfile& profile, float range, float step = 50.0f);

}  // namespace fps
