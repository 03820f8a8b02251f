#pragma once
// Draws the 3D world into a render target whose height is the settings' resolution (506,
// 720 or 1080; the window's height when none is stored) times the render scale, then scales it
// onto the window. One instanced draw per primitive (box, sphere, cylinder) and shading
// variant (WorldShading) carries every object, so a crowd of guards costs no more state
// changes than one; the draws go nearest first (DrawBatches), as do the land's. Picking
// draws the same frame again, on demand, into a target of object ids. The quality level
// sets the draw distance and the shadows.
//
// Effects the game triggers are drawn from what it records (WorldEffects): a shot's flash,
// smoke, tracer and what it kicks up where it strikes, the pooled bullet holes, each
// explosion's fire, smoke and debris, a guard's fall.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Engine.h"
#include "window/DrawBatches.h"
#include "window/HeldWeapon.h"
#include "window/LandMesh.h"
#include "window/ModelLibrary.h"
#include "window/Materials.h"
#include "window/PlayControls.h"
#include "window/SceneDraws.h"
#include "window/SkyLooks.h"
#include "window/SkyPass.h"
#include "window/WorldEffects.h"
#include "window/WorldShading.h"

namespace app {

struct WorldFrame {
  int windowWidth = 0, windowHeight = 0;
  float magnification = 1.0f;      // the scope's zoom: narrows the view, hides the weapon
  int fired = 0;                   // rounds the player fired since the last frame
  std::vector<ShotSeen> landings;  // rounds that landed since the last frame
  std::vector<GuardSeen> guards;   // what the mission's guards are doing
  glm::vec2 swayMils{0.0f};        // the aim's drift: the player's view turns with it
  float recoilDegrees = 0;         // the kick of the last shot, dying away: the view lifts by it
  // The scope's power is against this field of view, whatever the camera's own is.
  static constexpr float kReferenceFieldOfView = 60.0f;
  std::optional<ViewCamera> camera;  // a free camera instead of the scene's (watching a replay, the kill camera)
  std::vector<DrawInstance> extras;  // drawn with the world: the kill camera's round in flight
  float renderScale = 1.0f;          // the share of the chosen resolution the world is drawn at
};

class ShadowMap;
class ScopeGlass;
}  // namespace app

namespace fps {
class Weapon;
}

namespace app {

class WorldRenderer {
 public:
  // Needs the window's OpenGL context current; throws std::runtime_error when a shader fails.
  WorldRenderer(MaterialTable materials, SkyLooks skies, ModelLibrary models);
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  // Draws the world onto the window's framebuffer (the menus go on top afterwards).
  void Render(engine::Engine& engine, const WorldFrame& frame);

  // The object drawn at a window pixel (from the top left) in the last frame, or null. The
  // first question about a frame draws its id pass.
  engine::GameObject* ObjectAt(int x, int y);
  // How many pixels of the last frame's 3D picture show the object.
  int PixelsOf(const engine::GameObject* object);
  const SceneDraws& lastDraws() const { return draws_; }
  // The last frame's world-to-clip transform, for marks the heads-up display puts over the world.
  const glm::mat4& viewProjection() const { return viewProjection_; }
  int targetWidth() const { return targetWidth_; }
  int targetHeight() const { return targetHeight_; }
  int drawCalls() const { return drawCalls_; }
  float drawDistance() const { return drawDistance_; }
  // Metres the world reaches through a scope, haze and all: a guard at the farthest range a
  // mission places (content's kFarthestTarget, about 500 m) stands a third hazed at most.
  static constexpr float kScopedReach = 1600.0f;

  // The last frame's triangles again, straight onto the window in one flat colour, with no
  // light, shadow, sky or overlay: what the rasteriser alone costs, for the benches.
  void DrawFloor();

  // The vertical field of view at a zoom: the ratio of tan(fov/2) is the magnification.
  static float ZoomedFieldOfView(float degrees, float magnification);

 private:
  struct Mesh {
    unsigned vao = 0, vertices = 0, indices = 0, instances = 0;
    int indexCount = 0;
  };

  struct Target {
    unsigned framebuffer = 0, colour = 0, depth = 0;
    int width = 0, height = 0;
  };
  void EnsureTarget(Target& target, unsigned format, int width, int height);
  void DropTarget(Target& target);
  void DrawIds();
  static void EnableCulling();
  void Track(const WorldFrame& frame, const ViewCamera& camera, double now);
  // The rifle in hand, and where its muzzle is for the flash.
  void AddWeapon(std::vector<DrawInstance>& out, const ViewCamera& camera, const fps::Weapon* weapon);
  // Bound: with the program already in use. Casters: the same, leaving out what glows (the
  // shadow map's). Lit: each instance with the world's shading variant for its pattern.
  enum class Pass { Bound, Casters, Lit };
  void DrawInstances(const std::vector<DrawInstance>& instances, Pass pass);
  FrameLight LightOf(engine::Engine& engine, bool throughScope) const;
  void PrepareLands();
  void DrawLands(const LandMesh::View& view, bool water, Pass pass);

  MaterialTable materials_;
  SkyLooks skies_;
  ModelLibrary models_;
  HeldWeapon held_;
  const Model* heldModel_ = nullptr;        // the rifle model last in hand
  glm::vec3 heldMuzzle_{0.0f, 1.0f, 1.0f};  // its muzzle, from the model's origin
  std::unique_ptr<SkyPass> sky_;
  std::unique_ptr<ShadowMap> shadows_;
  std::unique_ptr<ScopeGlass> glass_;  // through the scope, the dark round the glass
  struct LandEntry {
    std::shared_ptr<const engine::Heightfield> field;  // kept while its mesh is
    std::unique_ptr<LandMesh> mesh;
  };
  std::map<const engine::Heightfield*, LandEntry> lands_;
  SceneCollector collector_;
  SceneDraws draws_;
  Mesh meshes_[kPrimitiveCount];
  std::unique_ptr<WorldShading> shading_;
  bool frameShadowed_ = false;  // what this frame's lit pass draws with
  glm::vec3 frameEye_{0.0f};    // what this frame's draws are ordered from
  float frameCloser_ = 1.0f;    // how much nearer this frame's view brings things than the open eye
  DrawBatches batches_;
  Target scaled_;   // the world at the chosen height, when that is not the window's
  Target picking_;  // object ids, drawn when asked
  glm::mat4 viewProjection_{1.0f};
  bool idsFresh_ = false;
  std::vector<unsigned> picked_;  // the id pass read back, bottom row first
  int targetWidth_ = 0, targetHeight_ = 0;
  int windowWidth_ = 0, windowHeight_ = 0;
  int drawCalls_ = 0;
  float drawDistance_ = 250.0f;
  WorldEffects effects_;
  // The last frame's draws, kept for DrawFloor.
  std::vector<DrawInstance> frameWeapon_, frameInstances_;
  LandMesh::View frameLandView_;
  unsigned floorProgram_ = 0;
  int floorViewProjLocation_ = -1;
  size_t explosionsSeen_ = 0;
  const void* explosionSource_ = nullptr;
};

}  // namespace app
