#pragma once
// What a shot and a blast leave in the air for a moment, drawn as a few glowing or shaded
// primitives from what the game recorded, whoever fired (a player's click, a script, a
// replay): the muzzle's flash and smoke, the tracer of a round in flight on a long shot,
// where the round struck (dust, sparks on metal, a splash on water, a puff on a man),
// and an explosion's fireball, smoke and thrown debris. Times are the engine's unscaled
// seconds, so a paused game's smoke hangs still; scatter comes from a seed per effect, so the
// same shots look the same every run.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "window/Materials.h"
#include "HostProbes.h"
#include "platform/fps/RoundsInFlight.h"
#include "window/SceneDraws.h"

namespace app {

// A unit box turned and stretched into a thin streak from `a` to `b`: a tracer, a round in flight.
glm::mat4 StreakBetween(const glm::vec3& a, const glm::vec3& b, float thickness);

class WorldEffects {
 public:
  // A round fired this frame, leaving the muzzle at `muzzle`: its flash and smoke.
  void Fired(const glm::vec3& muzzle, double now);
  // A round that landed this frame: what it kicks up where it struck, by what it struck.
  void Landed(const ShotSeen& landing, const MaterialTable& materials, double now);
  void Exploded(const glm::vec3& at, double now);
  // The effects still showing at `now`, added to `out`; older ones are forgotten.
  void Add(std::vector<DrawInstance>& out, double now);
  // The tracer of each round still in the air once it is `kLongShot` metres out, as thick as
  // a pixel or two at its distance from `eye` through any zoom.
  static void AddTracers(std::vector<DrawInstance>& out, const std::vector<fps::RoundsInFlight::Round>& rounds,
                         const glm::vec3& eye);

  static constexpr float kLongShot = 40.0f;  // metres: a round this far out shows its tracer

 private:
  enum class Kind { Flash, Smoke, Dust, Sparks, Splash, Puff, Fireball, BlastSmoke, Debris };
  struct Effect {
    Kind kind;
    glm::vec3 from{0}, to{0};
    glm::vec3 colour{1.0f};
    double started = 0;
    std::uint32_t seed = 0;
  };
  void Start(Kind kind, glm::vec3 from, glm::vec3 to, glm::vec3 colour, double now);

  std::vector<Effect> effects_;
  std::uint32_t nextSeed_ = 1;
};

}  // namespace app
