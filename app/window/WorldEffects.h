#pragma once
// What a shot and a blast leave in the air for a moment, drawn as a few glowing or shaded
// primitives from what the game recorded: the muzzle's flash and smoke, a tracer on a long
// shot, where the round struck (dust, sparks on metal, a splash on water, a puff on a man),
// and an explosion's fireball, smoke and thrown debris. Times are the engine's unscaled
// seconds, so a paused game's smoke hangs still; scatter comes from a seed per effect, so the
// same shots look the same every run.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "window/Materials.h"
#include "window/PlayControls.h"
#include "window/SceneDraws.h"

namespace app {

class WorldEffects {
 public:
  // A shot fired this frame, leaving the muzzle at `muzzle`.
  void Fired(const FiredShot& shot, const glm::vec3& muzzle, const MaterialTable& materials, double now);
  void Exploded(const glm::vec3& at, double now);
  // The effects still showing at `now`, added to `out`; older ones are forgotten.
  void Add(std::vector<DrawInstance>& out, double now);

  static constexpr float kLongShot = 40.0f;  // metres: a shot this long shows its tracer

 private:
  enum class Kind { Flash, Smoke, Tracer, Dust, Sparks, Splash, Puff, Fireball, BlastSmoke, Debris };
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
