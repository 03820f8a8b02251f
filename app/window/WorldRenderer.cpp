#include "window/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/Light.h"
#include "platform/fps/Player.h"
#include "platform/fps/RoundsInFlight.h"
#include "platform/fps/Sway.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponEffects.h"
#include "platform/fps/WeaponManager.h"
#include "profile/PlayerOptions.h"
#include "window/DrawBatches.h"
#include "window/GlProgram.h"
#include "window/HudOverlay.h"
#include "window/MeshBuffers.h"
#include "window/Patterns.h"
#include "window/ScopeGlass.h"
#include "window/ShadowMap.h"
#include "window/WorldShading.h"

namespace app {
namespace {

// The floor the benches measure the frame against: the same triangles, one flat colour.
const char* const kFloorVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0)); }
)";
const char* const kFloorFragment = R"(#version 330 core
layout(location = 0) out vec4 oColour;
void main() { oColour = vec4(0.5, 0.5, 0.5, 1.0); }
)";

using Vertex = MeshVertex;

void Box(std::vector<Vertex>& v, std::vector<unsigned>& i) {
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const auto& n : normals) {
    const glm::vec3 a = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 b = glm::cross(n, a);
    const auto base = static_cast<unsigned>(v.size());
    for (const auto& [s, t] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
      v.push_back({(n + a * static_cast<float>(s) + b * static_cast<float>(t)) * 0.5f, n, glm::vec3(1.0f)});
    for (unsigned k : {0u, 1u, 2u, 0u, 2u, 3u}) i.push_back(base + k);
  }
}

// Low-poly, 120 triangles: a crowd's heads are most of the spheres in a frame.
void Sphere(std::vector<Vertex>& v, std::vector<unsigned>& i) {
  const int rings = 6, segments = 10;
  for (int r = 0; r <= rings; ++r)
    for (int s = 0; s <= segments; ++s) {
      const float theta = glm::pi<float>() * static_cast<float>(r) / rings;
      const float phi = 2 * glm::pi<float>() * static_cast<float>(s) / segments;
      const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
      v.push_back({n * 0.5f, n, glm::vec3(1.0f)});
    }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const auto a = static_cast<unsigned>(r * (segments + 1) + s), b = a + segments + 1;
      for (unsigned k : {a, a + 1, b, a + 1, b + 1, b}) i.push_back(k);
    }
}

// Stands on y = 0, one metre high, half a metre in radius.
void Cylinder(std::vector<Vertex>& v, std::vector<unsigned>& i) {
  const int segments = 16;
  for (int s = 0; s <= segments; ++s) {
    const float phi = 2 * glm::pi<float>() * static_cast<float>(s) / segments;
    const glm::vec3 n(std::cos(phi), 0, std::sin(phi));
    v.push_back({n * 0.5f, n, glm::vec3(1.0f)});
    v.push_back({n * 0.5f + glm::vec3(0, 1, 0), n, glm::vec3(1.0f)});
  }
  for (int s = 0; s < segments; ++s) {
    const auto a = static_cast<unsigned>(2 * s);
    for (unsigned k : {a, a + 1, a + 2, a + 2, a + 1, a + 3}) i.push_back(k);
  }
  for (float y : {0.0f, 1.0f}) {
    const auto centre = static_cast<unsigned>(v.size());
    const glm::vec3 n(0, y > 0 ? 1 : -1, 0);
    v.push_back({glm::vec3(0, y, 0), n, glm::vec3(1.0f)});
    for (int s = 0; s <= segments; ++s) {
      const float phi = 2 * glm::pi<float>() * static_cast<float>(s) / segments;
      v.push_back({glm::vec3(std::cos(phi) * 0.5f, y, std::sin(phi) * 0.5f), n, glm::vec3(1.0f)});
    }
    for (int s = 0; s < segments; ++s) {
      const unsigned rim = centre + 1 + static_cast<unsigned>(s);
      if (y > 0)
        for (unsigned k : {centre, rim + 1, rim}) i.push_back(k);
      else
        for (unsigned k : {centre, rim, rim + 1}) i.push_back(k);
    }
  }
}

// Stands on y = 0, one metre high, half a metre in radius at its foot: trees, roofs, flames.
void Cone(std::vector<Vertex>& v, std::vector<unsigned>& i) {
  const int segments = 10;
  const float slope = 0.5f;  // the side's normal leans up by the radius over the height
  for (int s = 0; s < segments; ++s) {
    const float a0 = 2 * glm::pi<float>() * static_cast<float>(s) / segments;
    const float a1 = 2 * glm::pi<float>() * static_cast<float>(s + 1) / segments;
    const float mid = 0.5f * (a0 + a1);
    const glm::vec3 n = glm::normalize(glm::vec3(std::cos(mid), slope, std::sin(mid)));
    const auto base = static_cast<unsigned>(v.size());
    v.push_back({glm::vec3(std::cos(a0) * 0.5f, 0, std::sin(a0) * 0.5f), n, glm::vec3(1.0f)});
    v.push_back({glm::vec3(0, 1, 0), n, glm::vec3(1.0f)});
    v.push_back({glm::vec3(std::cos(a1) * 0.5f, 0, std::sin(a1) * 0.5f), n, glm::vec3(1.0f)});
    for (unsigned k : {0u, 1u, 2u}) i.push_back(base + k);
  }
  const auto centre = static_cast<unsigned>(v.size());
  v.push_back({glm::vec3(0), glm::vec3(0, -1, 0), glm::vec3(1.0f)});
  for (int s = 0; s <= segments; ++s) {
    const float a = 2 * glm::pi<float>() * static_cast<float>(s) / segments;
    v.push_back({glm::vec3(std::cos(a) * 0.5f, 0, std::sin(a) * 0.5f), glm::vec3(0, -1, 0), glm::vec3(1.0f)});
  }
  for (int s = 0; s < segments; ++s) {
    const unsigned rim = centre + 1 + static_cast<unsigned>(s);
    for (unsigned k : {centre, rim, rim + 1}) i.push_back(k);
  }
}

// A roof's prism in the unit cube: the floor at y = -0.5, the ridge along z at the top.
void Wedge(std::vector<Vertex>& v, std::vector<unsigned>& i) {
  const glm::vec3 left(-0.5f, -0.5f, 0), right(0.5f, -0.5f, 0), ridge(0, 0.5f, 0);
  // Each face wound as the box's are: the cross of its first two edges points out.
  const auto face = [&](std::vector<glm::vec3> corners, glm::vec3 n) {
    if (glm::dot(glm::cross(corners[1] - corners[0], corners[2] - corners[0]), n) < 0)
      std::reverse(corners.begin(), corners.end());
    const auto base = static_cast<unsigned>(v.size());
    for (const glm::vec3& c : corners) v.push_back({c, glm::normalize(n), glm::vec3(1.0f)});
    for (unsigned k = 1; k + 1 < corners.size(); ++k)
      for (unsigned index : {base, base + k, base + k + 1}) i.push_back(index);
  };
  const glm::vec3 front(0, 0, 0.5f), back(0, 0, -0.5f);
  face({left + back, ridge + back, ridge + front, left + front}, glm::vec3(-1, 1, 0));
  face({right + front, ridge + front, ridge + back, right + back}, glm::vec3(1, 1, 0));
  face({left + front, ridge + front, right + front}, glm::vec3(0, 0, 1));
  face({right + back, ridge + back, left + back}, glm::vec3(0, 0, -1));
  face({left + back, left + front, right + front, right + back}, glm::vec3(0, -1, 0));
}

}  // namespace

float WorldRenderer::ZoomedFieldOfView(float degrees, float magnification) {
  const float m = std::max(1.0f, magnification);
  return glm::degrees(2.0f * std::atan(std::tan(glm::radians(degrees) / 2.0f) / m));
}

WorldRenderer::WorldRenderer(MaterialTable materials, SkyLooks skies, ModelLibrary models)
    : materials_(std::move(materials)), skies_(std::move(skies)), models_(std::move(models)) {
  shading_ = std::make_unique<WorldShading>();
  sky_ = std::make_unique<SkyPass>();
  shadows_ = std::make_unique<ShadowMap>();
  glass_ = std::make_unique<ScopeGlass>();

  void (*builders[kPrimitiveCount])(std::vector<Vertex>&, std::vector<unsigned>&) = {Box, Sphere, Cylinder, Cone,
                                                                                     Wedge};
  for (int p = 0; p < kPrimitiveCount; ++p) {
    std::vector<Vertex> vertices;
    std::vector<unsigned> indices;
    builders[p](vertices, indices);
    Mesh& mesh = meshes_[p];
    mesh.indexCount = static_cast<int>(indices.size());
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    BindVertexLayout();
    glGenBuffers(1, &mesh.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &mesh.instances);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    BindInstanceLayout();
  }
  glBindVertexArray(0);
}

WorldRenderer::~WorldRenderer() {
  lands_.clear();
  for (auto& mesh : meshes_) {
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
    glDeleteBuffers(1, &mesh.instances);
    glDeleteVertexArrays(1, &mesh.vao);
  }
  DropTarget(scaled_);
  DropTarget(picking_);
  sky_.reset();
  shadows_.reset();
  shading_.reset();
  if (floorProgram_) glDeleteProgram(floorProgram_);
}

void WorldRenderer::EnableCulling() {
  // Only the faces turned to the eye are drawn, half the pixels of a box. The engine's axes are
  // left-handed, so a face wound counter-clockwise seen from outside shows clockwise on screen.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
}

void WorldRenderer::DropTarget(Target& target) {
  if (!target.framebuffer) return;
  glDeleteFramebuffers(1, &target.framebuffer);
  glDeleteRenderbuffers(1, &target.colour);
  glDeleteRenderbuffers(1, &target.depth);
  target = Target{};
}

void WorldRenderer::EnsureTarget(Target& target, unsigned format, int width, int height) {
  if (target.framebuffer && target.width == width && target.height == height) return;
  DropTarget(target);
  target.width = width;
  target.height = height;
  glGenFramebuffers(1, &target.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glGenRenderbuffers(1, &target.colour);
  glBindRenderbuffer(GL_RENDERBUFFER, target.colour);
  glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.colour);
  glGenRenderbuffers(1, &target.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("the 3D render target cannot be made");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void WorldRenderer::Track(const WorldFrame& frame, const ViewCamera& camera, double now) {
  // The muzzle of the rifle in hand, where its flash and smoke start.
  const glm::mat4 eye = glm::translate(glm::mat4(1.0f), camera.position) * glm::mat4_cast(camera.rotation);
  const glm::vec3 muzzle = glm::vec3(eye * held_.InEye() * glm::vec4(heldMuzzle_, 1.0f));
  // Through the scope the eye is behind the glass, far from the muzzle's own flash and smoke.
  const bool scoped = frame.magnification > 1.01f;
  if (frame.fired > 0 && camera.found && camera.playerView && !scoped) effects_.Fired(muzzle, now);
  for (const ShotSeen& landing : frame.landings) effects_.Landed(landing, materials_, now);
  // The rig records every explosion it plays; new entries become fireballs.
  const fps::WeaponEffects* effects = engine::Engine::CurrentOrNull() ? fps::FindWeaponEffects() : nullptr;
  if (effects != explosionSource_) {
    explosionSource_ = effects;
    explosionsSeen_ = effects ? effects->explosions.size() : 0;
  }
  if (effects) {
    for (size_t i = explosionsSeen_; i < effects->explosions.size(); ++i)
      effects_.Exploded(effects->explosions[i], now);
    explosionsSeen_ = effects->explosions.size();
  }
}

void WorldRenderer::AddWeapon(std::vector<DrawInstance>& out, const ViewCamera& camera, const fps::Weapon* weapon) {
  const Model* model = weapon ? models_.Find("rifle " + weapon->displayName) : nullptr;
  if (!model) model = models_.Find("rifle");
  if (!model) return;
  if (model != heldModel_) {
    heldModel_ = model;
    heldMuzzle_ = HeldWeapon::MuzzleOf(*model);
  }
  const Material& own = materials_.Find(weapon ? weapon->displayName : "rifle");
  const glm::mat4 eye = glm::translate(glm::mat4(1.0f), camera.position) * glm::mat4_cast(camera.rotation);
  const glm::mat4 held = eye * held_.InEye();
  for (const ModelPart& part : model->parts) {
    const Material& look = part.material.empty() ? own : materials_.Find(part.material);
    const glm::mat4 m = glm::scale(glm::translate(held, part.at) * glm::mat4_cast(part.turn), part.size);
    out.push_back({part.shape, m, look.colour * part.shade, 0.0f, 0, look.pattern});
  }
}

void WorldRenderer::DrawInstances(const std::vector<DrawInstance>& instances, Pass pass) {
  BatchOptions options;
  options.eye = frameEye_;
  options.lit = pass == Pass::Lit;
  options.shadowed = frameShadowed_;
  options.casters = pass == Pass::Casters;
  options.fineReach = kFineReach * frameCloser_;
  batches_.Build(instances, options);
  const std::vector<InstanceData>& data = batches_.data();
  for (const DrawBatch& batch : batches_.batches()) {
    if (pass == Pass::Lit) shading_->Use(batch.key);
    Mesh& mesh = meshes_[static_cast<int>(batch.primitive)];
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.count * sizeof(InstanceData)), &data[batch.first],
                 GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
    ++drawCalls_;
  }
  glBindVertexArray(0);
}

void WorldRenderer::PrepareLands() {
  // A level's land is built once, while it is drawn; one no longer drawn is let go.
  std::map<const engine::Heightfield*, LandEntry> kept;
  for (const LandDraw& draw : draws_.lands) {
    const engine::Heightfield* key = draw.field.get();
    if (kept.count(key)) continue;
    if (auto held = lands_.find(key); held != lands_.end()) {
      kept[key] = std::move(held->second);
      continue;
    }
    LandColours colours;
    colours.grass = materials_.Find(draw.material).colour;
    colours.rock = materials_.Find(draw.material + " rock").colour;
    colours.sand = materials_.Find(draw.material + " sand").colour;
    kept[key] = LandEntry{draw.field, std::make_unique<LandMesh>(*draw.field, colours)};
  }
  lands_ = std::move(kept);
}

void WorldRenderer::DrawLands(const LandMesh::View& view, bool water, Pass pass) {
  const Pattern pattern = water ? Pattern::Water : Pattern::Grass;
  for (const LandDraw& draw : draws_.lands) {
    auto held = lands_.find(draw.field.get());
    if (held == lands_.end()) continue;
    InstanceData data{};
    const float* m = glm::value_ptr(draw.model);
    std::copy(m, m + 16, data.model);
    const glm::vec3 colour = water ? materials_.Find("water").colour : glm::vec3(1.0f);
    data.colourGlow[0] = colour.r;
    data.colourGlow[1] = colour.g;
    data.colourGlow[2] = colour.b;
    data.pattern = static_cast<std::uint32_t>(pattern);
    if (pass != Pass::Lit) {
      drawCalls_ += held->second.mesh->Draw(data, view, water);
      continue;
    }
    // The near land with the grass's fine detail, then the rest without: nearest first.
    const float reach = kFineReach * frameCloser_;
    for (const LandBand::Part part : {LandBand::Near, LandBand::Far}) {
      const float nearest = part == LandBand::Near ? 0.0f : reach;
      shading_->Use(DrawBatches::KeyFor(static_cast<int>(pattern), frameShadowed_, nearest, reach));
      drawCalls_ += held->second.mesh->Draw(data, view, water, LandBand{part, reach});
    }
  }
}

FrameLight WorldRenderer::LightOf(engine::Engine& engine, bool throughScope) const {
  FrameLight light;
  const auto& lights = engine.EnabledInWalkOrder<engine::Light>();
  const auto* sun = lights.empty() ? nullptr : static_cast<const engine::Light*>(lights.front());
  light.sky = skies_.Find(sun ? sun->skybox : "day");
  if (sun) {
    light.towardsSun = glm::normalize(sun->transform().rotation() * glm::vec3(0, 0, -1));
    light.sunColour = light.sky.sun * sun->colour * sun->intensity;
  } else {
    light.sunColour = light.sky.sun;
  }
  // The scope's glass gathers light: at night a guard stands out through it as he would not
  // to the bare eye.
  light.exposure = light.sky.exposure * (throughScope ? light.sky.scopeGain : 1.0f);
  light.warmth = throughScope ? light.sky.scopeWarmth : 0.0f;
  return light;
}

void WorldRenderer::Render(engine::Engine& engine, const WorldFrame& frame) {
  windowWidth_ = frame.windowWidth;
  windowHeight_ = frame.windowHeight;
  drawCalls_ = 0;
  const int quality = engine.device().qualityLevel;
  drawDistance_ = quality >= 5 ? 420.0f : quality >= 3 ? 260.0f : 140.0f;
  // Through the scope the haze is thin and everything is drawn out past the farthest guard a
  // mission places, whatever the quality: the open eye's sight is the quality's alone.
  const bool scoped = frame.magnification > 1.01f;
  const float sight = scoped ? std::max(drawDistance_, kScopedReach) : drawDistance_;
  int height = engine.device().resolutionHeight;
  if (height != 506 && height != 720 && height != 1080) height = frame.windowHeight;
  const float aspect = static_cast<float>(frame.windowWidth) / static_cast<float>(std::max(1, frame.windowHeight));
  height = static_cast<int>(std::lround(static_cast<float>(height) * std::clamp(frame.renderScale, 0.25f, 1.0f)));
  targetHeight_ = std::max(1, height);
  targetWidth_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * aspect)));
  // At the window's own size the world goes straight onto it; otherwise through a target
  // of the chosen height, scaled onto the window.
  const bool direct = targetWidth_ == frame.windowWidth && targetHeight_ == frame.windowHeight;
  if (!direct) EnsureTarget(scaled_, GL_RGBA8, targetWidth_, targetHeight_);

  const double now = engine.time().unscaledTime;
  DrawOptions options;
  options.quality = quality;
  options.drawDistance = sight;
  options.guards = frame.guards;
  if (frame.camera) options.camera = &*frame.camera;
  draws_ = collector_.Collect(engine, materials_, models_, options);
  idsFresh_ = false;
  picked_.clear();

  const ViewCamera& camera = draws_.camera;
  const float magnification = camera.found && camera.playerView ? frame.magnification : 1.0f;
  const FrameLight light = LightOf(engine, magnification > 1.01f);
  const glm::vec3 eye = camera.found ? camera.position : glm::vec3(0, 1.7f, 0);
  frameEye_ = eye;
  const glm::quat turn = camera.found ? camera.rotation : glm::quat(glm::vec3(glm::radians(-8.0f), 0, 0));
  // The scope's power is against a fixed field of view, whatever the camera's own is; the
  // open view of the player's eye is as wide as the player chose.
  const float open = camera.found && camera.playerView ? static_cast<float>(options::Get(options::kFieldOfView))
                     : camera.found                    ? camera.fieldOfView
                                                       : 60.0f;
  const float fov = magnification > 1.0f ? ZoomedFieldOfView(WorldFrame::kReferenceFieldOfView, magnification) : open;
  // Against the open eye's view of the reference field: a scope at 8x shows a wall's mortar
  // eight times as far.
  frameCloser_ = std::max(
      1.0f, std::tan(glm::radians(WorldFrame::kReferenceFieldOfView) * 0.5f) / std::tan(glm::radians(fov) * 0.5f));
  glm::vec3 forward = turn * glm::vec3(0, 0, 1);
  glm::vec3 up = turn * glm::vec3(0, 1, 0);
  if (camera.found && camera.playerView) {
    // The player's eye drifts with the aim and lifts with the kick: the crosshair in the
    // middle of the view is where a round leaves for.
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    const glm::vec2 kick(0.0f, glm::radians(frame.recoilDegrees) * 1000.0f);  // in mils
    forward = fps::DriftedAim(forward, up, frame.swayMils + kick);
    up = glm::normalize(glm::cross(forward, right));
  }
  // The engine's axes: +x right, +y up, +z forward (left-handed).
  const glm::mat4 view = glm::lookAtLH(eye, eye + forward, up);
  const glm::mat4 projection =
      glm::perspectiveLH_NO(glm::radians(fov), static_cast<float>(targetWidth_) / targetHeight_, 0.05f, sight + 200.0f);
  viewProjection_ = projection * view;

  std::vector<DrawInstance> weapon;
  const fps::Player* player = camera.playerView ? engine.FindFirstActive<fps::Player>() : nullptr;
  const fps::Weapon* inHand = player && player->weapons ? player->weapons->CurrentWeapon() : nullptr;
  held_.Update(eye, now, frame.fired > 0, inHand && inHand->reloading());
  const bool weaponShown = camera.found && camera.playerView && magnification < 1.01f && held_.reloadDrop() < 0.98f;
  if (weaponShown) AddWeapon(weapon, camera, inHand);
  Track(frame, camera, now);
  std::vector<DrawInstance> instances = draws_.instances;
  effects_.Add(instances, now);
  if (const fps::Player* shooter = engine.FindFirstActive<fps::Player>(); shooter && shooter->rounds)
    WorldEffects::AddTracers(instances, shooter->rounds->rounds(), eye);
  instances.insert(instances.end(), frame.extras.begin(), frame.extras.end());

  PrepareLands();
  LandMesh::View landView;
  landView.eye = eye;
  landView.forward = forward;
  landView.reach = sight + 60.0f;  // past the fog's end: the land's edge is never seen
  const float tanHalf = std::tan(glm::radians(fov) * 0.5f);
  landView.tanHalfView = tanHalf * std::sqrt(1.0f + aspect * aspect);

  const int shadowSize = camera.found ? ShadowMap::SizeFor(quality) : 0;
  if (shadowSize > 0) {
    // Round the part of the world in view: nearer through the scope's narrow view, farther out.
    const float reach = quality >= 5 ? 260.0f : 180.0f;
    const float ahead = std::min(reach * 0.45f, 20.0f * magnification + reach * 0.3f);
    const glm::vec3 centre = eye + forward * ahead;
    shadows_->Begin(shadowSize, light.towardsSun, centre, reach);
    DrawInstances(instances, Pass::Casters);
    LandMesh::View around;
    around.eye = centre;
    around.reach = reach;
    around.tanHalfView = 1e6f;
    DrawLands(around, false, Pass::Casters);
    shadows_->End();
  }

  glBindFramebuffer(GL_FRAMEBUFFER, direct ? 0 : scaled_.framebuffer);
  glViewport(0, 0, targetWidth_, targetHeight_);
  glDisable(GL_SCISSOR_TEST);
  // Through the scope the heads-up display covers all but the glass with its dark surround:
  // only the glass's square is drawn, and the rest is left as dark as the surround.
  const bool glassOnly = camera.found && camera.playerView && magnification >= HudOverlay::kScopeFrom;
  if (glassOnly) {
    glClearColor(ScopeGlass::kDark, ScopeGlass::kDark, ScopeGlass::kDark, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const int half = static_cast<int>(std::ceil(static_cast<float>(targetHeight_) * HudOverlay::kScopeGlass)) + 2;
    glEnable(GL_SCISSOR_TEST);
    glScissor(targetWidth_ / 2 - half, targetHeight_ / 2 - half, 2 * half, 2 * half);
  }
  // The sky is drawn only above the horizon: what the land leaves uncovered below it is haze.
  const glm::vec3 haze = SkyPass::HazeColour(light);
  glClearColor(haze.r, haze.g, haze.b, 1.0f);
  glClear(glassOnly ? GL_COLOR_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (glassOnly)
    glass_->MaskOutside(targetWidth_, targetHeight_, static_cast<float>(targetHeight_) * HudOverlay::kScopeGlass);

  if (camera.found) {
    glEnable(GL_DEPTH_TEST);
    EnableCulling();
    glDisable(GL_BLEND);
    ShadingFrame shading;
    shading.viewProjection = viewProjection_;
    shading.shadowMatrix = shadows_->matrix();
    shading.eye = eye;
    shading.forward = forward;
    shading.drawDistance = sight;
    shading.closer = frameCloser_;
    shading.light = light;
    shading_->SetFrame(shading);
    frameShadowed_ = shadowSize > 0;
    shading_->Forget();  // the shadow pass bound its own program
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, frameShadowed_ ? shadows_->texture() : 0);

    // The weapon in hand is in front of everything: drawn first, in the nearest slice of the
    // depth range, it hides what is behind it before that costs a pixel, and needs no clear.
    constexpr double kWeaponDepth = 0.02;
    if (weaponShown) {
      glDepthRange(0.0, kWeaponDepth);
      DrawInstances(weapon, Pass::Lit);
    }
    glDepthRange(weaponShown ? kWeaponDepth : 0.0, 1.0);
    DrawInstances(instances, Pass::Lit);
    DrawLands(landView, false, Pass::Lit);
    DrawLands(landView, true, Pass::Lit);
    glDepthRange(0.0, 1.0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glDisable(GL_CULL_FACE);
  }
  // The sky last, only where nothing stands.
  sky_->Draw(light, viewProjection_, eye, static_cast<float>(now));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);

  if (!direct) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scaled_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, frame.windowWidth, frame.windowHeight,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, frame.windowWidth, frame.windowHeight);
  frameWeapon_ = std::move(weapon);
  frameInstances_ = std::move(instances);
  frameLandView_ = landView;
}

void WorldRenderer::DrawFloor() {
  if (!floorProgram_) {
    floorProgram_ = BuildProgram(kFloorVertex, kFloorFragment, "floor");
    floorViewProjLocation_ = glGetUniformLocation(floorProgram_, "uViewProjection");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth_, windowHeight_);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.6f, 0.7f, 0.8f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!draws_.camera.found) return;
  glEnable(GL_DEPTH_TEST);
  EnableCulling();
  glDisable(GL_BLEND);
  glUseProgram(floorProgram_);
  glUniformMatrix4fv(floorViewProjLocation_, 1, GL_FALSE, glm::value_ptr(viewProjection_));
  const int drawn = drawCalls_;
  DrawInstances(frameWeapon_, Pass::Bound);
  DrawInstances(frameInstances_, Pass::Bound);
  DrawLands(frameLandView_, false, Pass::Bound);
  DrawLands(frameLandView_, true, Pass::Bound);
  drawCalls_ = drawn;
  glUseProgram(0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

void WorldRenderer::DrawIds() {
  if (idsFresh_) return;
  EnsureTarget(picking_, GL_R32UI, targetWidth_, targetHeight_);
  glBindFramebuffer(GL_FRAMEBUFFER, picking_.framebuffer);
  glViewport(0, 0, targetWidth_, targetHeight_);
  const GLuint none[4] = {0, 0, 0, 0};
  glClearBufferuiv(GL_COLOR, 0, none);
  glClear(GL_DEPTH_BUFFER_BIT);
  if (draws_.camera.found) {
    glEnable(GL_DEPTH_TEST);
    EnableCulling();
    shading_->UsePicking();
    const int drawn = drawCalls_;
    DrawInstances(draws_.instances, Pass::Bound);
    drawCalls_ = drawn;  // the count is of the picture's draws
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
  }
  std::vector<GLuint>& ids = picked_;
  ids.assign(static_cast<size_t>(targetWidth_) * static_cast<size_t>(targetHeight_), 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, targetWidth_, targetHeight_, GL_RED_INTEGER, GL_UNSIGNED_INT, ids.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth_, windowHeight_);
  idsFresh_ = true;
}

engine::GameObject* WorldRenderer::ObjectAt(int x, int y) {
  if (windowWidth_ <= 0 || windowHeight_ <= 0) return nullptr;
  DrawIds();
  const int tx = std::clamp(x * targetWidth_ / windowWidth_, 0, targetWidth_ - 1);
  const int ty = std::clamp((windowHeight_ - 1 - y) * targetHeight_ / windowHeight_, 0, targetHeight_ - 1);
  const GLuint id = picked_[static_cast<size_t>(ty) * static_cast<size_t>(targetWidth_) + static_cast<size_t>(tx)];
  if (id == 0 || id > draws_.objects.size()) return nullptr;
  return draws_.objects[id - 1].get();
}

int WorldRenderer::PixelsOf(const engine::GameObject* object) {
  if (!object || windowWidth_ <= 0) return 0;
  DrawIds();
  int count = 0;
  for (GLuint id : picked_)
    if (id != 0 && id <= draws_.objects.size() && draws_.objects[id - 1].get() == object) ++count;
  return count;
}

}  // namespace app
