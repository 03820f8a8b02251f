#pragma once
// What the 3D pass draws this frame, read from the engine: every enabled renderer as the
// model its mesh kind names (else the shape of its object's first collider that is not a
// trigger), coloured from the material table, with an object id per drawn object for
// picking. A figure's parts move with its bones, posed from what its guard is doing. Kept
// apart from OpenGL so it can be tested.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "HostProbes.h"
#include "window/Materials.h"
#include "window/ModelLibrary.h"
#include "window/Primitive.h"

namespace app {

struct DrawInstance {
  Primitive primitive = Primitive::Box;
  glm::mat4 model{1.0f};  // a unit primitive (1 m box, 0.5 m radius sphere and cylinder) to world
  glm::vec3 colour{1.0f};
  float glow = 0.0f;
  std::uint32_t id = 0;  // 0: nothing to pick (effects, shadows)
  int pattern = 0;       // the material's surface pattern (Materials.h)
};

struct ViewCamera {
  bool found = false;
  bool playerView = false;  // the player's eye: the weapon in view and the scope apply
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;  // degrees, vertical, before any zoom
};

// A level's land, drawn from the heights its collider holds.
struct LandDraw {
  std::shared_ptr<const engine::Heightfield> field;
  glm::mat4 model{1.0f};
  std::string material;  // its grass; the rock and the sand are "<material> rock" and "<material> sand"
};

struct SceneDraws {
  ViewCamera camera;
  std::vector<DrawInstance> instances;
  std::vector<LandDraw> lands;
  std::vector<engine::Ref<engine::GameObject>> objects;  // the object of id n at n - 1
  int characters = 0;                                    // characters drawn, for the benches
};

struct DrawOptions {
  int quality = 0;                     // the game's quality level: 3 and up draw shadows
  float drawDistance = 250.0f;         // metres; nothing farther is drawn
  std::vector<GuardSeen> guards;       // what each guard is doing, from the mission
  const ViewCamera* camera = nullptr;  // seen from here instead of the scene's camera (a replay's free camera)
};

class SceneCollector {
 public:
  SceneDraws Collect(engine::Engine& engine, const MaterialTable& materials, const ModelLibrary& models,
                     const DrawOptions& options);

  static constexpr float kFallSeconds = 0.6f;          // real seconds a dead guard takes to fall
  static constexpr float kMuzzleFlashSeconds = 0.07f;  // game seconds a guard's shot flashes

 private:
  // A figure's pose as it goes from one to the next; times in game seconds.
  struct Figure {
    std::string pose;  // empty: at rest
    double since = 0;  // the pose began
    Pose::Key from;    // where the pose before it had got to, blended out
    glm::vec3 lastPosition{0.0f};
    double lastTime = -1;
    float speed = 0;  // metres per second over the ground, smoothed
    int shots = -1;
    float hitPoints = -1;
    double firedAt = -1e9, hurtAt = -1e9;
    bool seen = false;  // drawn this frame; one not drawn is forgotten
  };
  const BonePose& PoseOf(const engine::GameObject& root, const Skeleton& skeleton, const std::string& skeletonName,
                         const ModelLibrary& models, const DrawOptions& options, double now);

  std::map<const engine::GameObject*, double> fellAt_;  // when each dead character was first seen dead
  std::map<const engine::GameObject*, Figure> figures_;
  std::map<const engine::GameObject*, BonePose> bones_;  // this frame's, by figure
};

// The camera the world is seen through: the main camera, else the last enabled camera in walk
// order (the newest of the scene's own); null when there is none.
engine::Camera* CameraInView(engine::Engine& engine);
ViewCamera FindViewCamera(engine::Engine& engine);

}  // namespace app
