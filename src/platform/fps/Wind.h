#pragma once
// The mission's wind: a steady speed from a bearing, with gusts on top that come and go, each
// drawn from the engine's seeded randomness (the same seed, the same gusts). One per mission
// level; none means a calm day. Gusts run on game time: paused, the wind holds.

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace engine {
class Engine;
}

namespace fps {

class Wind final : public engine::Component {
 public:
  float speed = 0.0f;                         // m/s of the steady wind
  float fromBearingDegrees = 0.0f;            // where it blows from: clockwise from north (+z)
  float gustSpeed = 0.0f;                     // m/s a gust adds at its strongest; 0: no gusts
  float gustVeerDegrees = 0.0f;               // how far a gust may turn the wind either way
  float gustRiseSeconds = 1.5f;               // to full strength, and as long to die away
  float calmBetweenGusts[2] = {4.0f, 10.0f};  // seconds of steady wind between gusts, drawn within

  // The air's velocity now (m/s), the way it moves.
  glm::vec3 Current() const;
  // Now, as a player reads it: metres per second, and the bearing it blows from (0 to 360).
  float SpeedNow() const;
  float FromNow() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void NextGust();
  float seconds_ = 0;                      // game time since the mission's wind began
  float gustStart_ = 0;                    // when the next (or current) gust begins
  float gustStrength_ = 0, gustVeer_ = 0;  // of that gust: m/s at its peak, degrees turned
  float gustNow_ = 0, veerNow_ = 0;        // this frame
};

// The wind of the loaded mission; calm without one.
glm::vec3 WindNow(const engine::Engine& engine);

}  // namespace fps
