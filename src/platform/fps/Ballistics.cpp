#include "platform/fps/Ballistics.h"

#include <algorithm>
#include <cmath>

namespace fps {

namespace {

glm::vec3 Acceleration(const glm::vec3& velocity, float drag, const glm::vec3& wind) {
  const glm::vec3 air = velocity - wind;
  return -drag * glm::length(air) * air + glm::vec3(0.0f, -kGravity, 0.0f);
}

// Flies a level shot along +z from the origin, bore raised by `elevation`, calling
// `seen(previous, flight, seconds)` after each sub-step until it returns false or 10 s pass.
template <class Seen>
void FlyLevel(const BallisticProfile& profile, float elevation, const glm::vec3& wind, Seen seen) {
  Flight flight;
  flight.velocity = profile.muzzleVelocity * glm::vec3(0.0f, std::sin(elevation), std::cos(elevation));
  float seconds = 0;
  for (int i = 0; i < 2400; ++i) {
    const Flight previous = flight;
    Advance(flight, kFlightSubStep, profile.drag, wind);
    seconds += kFlightSubStep;
    if (!seen(previous, flight, seconds)) return;
  }
}

// Where a level shot is when it has gone `range` metres downrange; false when it never gets there.
bool AtRange(const BallisticProfile& profile, float elevation, const glm::vec3& wind, float range, glm::vec3& at,
             float& time) {
  bool reached = false;
  FlyLevel(profile, elevation, wind, [&](const Flight& before, const Flight& after, float seconds) {
    if (after.position.z < range) return after.velocity.z > 1.0f;  // a round that has stopped never gets there
    const float t = (range - before.position.z) / (after.position.z - before.position.z);
    at = glm::mix(before.position, after.position, t);
    time = seconds - kFlightSubStep * (1.0f - t);
    reached = true;
    return false;
  });
  return reached;
}

}  // namespace

void Advance(Flight& flight, float seconds, float drag, const glm::vec3& wind) {
  if (!(seconds > 0.0f)) return;
  const int steps = std::max(1, static_cast<int>(std::ceil(seconds / kFlightSubStep - 1e-4f)));
  const float h = seconds / static_cast<float>(steps);
  for (int i = 0; i < steps; ++i) {
    // The midpoint rule: exact enough that a 1/30 s frame flies the path of a 1/60 s one.
    const glm::vec3 a1 = Acceleration(flight.velocity, drag, wind);
    const glm::vec3 midVelocity = flight.velocity + a1 * (h * 0.5f);
    const glm::vec3 a2 = Acceleration(midVelocity, drag, wind);
    flight.position += midVelocity * h;
    flight.velocity += a2 * h;
  }
}

float ZeroElevation(const BallisticProfile& profile) {
  if (!(profile.muzzleVelocity > 0.0f) || !(profile.zeroRange > 0.0f)) return 0.0f;
  float low = 0.0f, high = 0.2f;  // 0.2 rad lobs a round far beyond any rifle's zero
  glm::vec3 at;
  float time = 0;
  if (!AtRange(profile, high, {}, profile.zeroRange, at, time) || at.y < 0.0f) return 0.0f;
  for (int i = 0; i < 40; ++i) {
    const float mid = 0.5f * (low + high);
    if (AtRange(profile, mid, {}, profile.zeroRange, at, time) && at.y >= 0.0f)
      high = mid;
    else
      low = mid;
  }
  return high;
}

std::vector<TableRow> HoldoverTable(const BallisticProfile& profile, float range, float step) {
  std::vector<TableRow> rows;
  if (!(step > 0.0f)) return rows;
  const float elevation = ZeroElevation(profile);
  for (float metres = step; metres <= range + 1e-3f; metres += step) {
    TableRow row;
    row.range = metres;
    glm::vec3 calm, windy;
    float windyTime = 0;
    row.reached = AtRange(profile, elevation, {}, metres, calm, row.time) &&
                  AtRange(profile, elevation, {1.0f, 0.0f, 0.0f}, metres, windy, windyTime);
    if (row.reached) {
      row.drop = -calm.y;
      row.driftPerWind = windy.x;
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace fps
