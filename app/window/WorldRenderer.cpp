#include "window/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/fps/WeaponEffects.h"

namespace app {
namespace {

// Lit per vertex: a face of a box is one colour, and a sphere's shading is smooth enough at
// the sizes drawn. Fog follows the depth along the view, which is linear across a triangle,
// so even the ground's few vertices give it exactly; only its clamp waits for the pixel.
// Software rendering pays for every instruction a pixel runs, so the pixel stage is a mix.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColourGlow;
layout(location = 7) in uint iId;
uniform mat4 uViewProjection;
uniform vec3 uSun;
uniform vec3 uEye;
uniform vec3 uForward;
uniform float uFar;
out vec3 vColour;
out float vFog;
flat out float vClear;
flat out uint vId;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vec3 n = normalize(mat3(iModel) * aNormal);
  float sun = max(dot(n, uSun), 0.0);
  vec3 lit = iColourGlow.rgb * (0.42 + 0.68 * sun);
  vColour = mix(lit, min(iColourGlow.rgb * 1.25, vec3(1.0)), iColourGlow.a);
  vFog = (dot(world.xyz - uEye, uForward) - uFar * 0.45) / (uFar * 0.55);
  vClear = 1.0 - iColourGlow.a;  // what glows shows through the haze
  vId = iId;
  gl_Position = uViewProjection * world;
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec3 vColour;
in float vFog;
flat in float vClear;
uniform vec3 uSky;
layout(location = 0) out vec4 oColour;
void main() { oColour = vec4(mix(vColour, uSky, clamp(vFog, 0.0, 1.0) * vClear), 1.0); }
)";

// The picking pass: each pixel holds the id of the object drawn there.
const char* const kIdShader = R"(#version 330 core
flat in uint vId;
layout(location = 0) out uint oId;
void main() { oId = vId; }
)";

unsigned Link(unsigned vs, unsigned fs) {
  const unsigned program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) throw std::runtime_error("the world shader does not link");
  return program;
}

unsigned Compile(GLenum kind, const char* source) {
  const unsigned shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("the world shader does not compile: ") + log);
  }
  return shader;
}

struct Vertex {
  glm::vec3 position, normal;
};

void Box(std::vector<Vertex>& v, std::vector<unsigned>& i) {
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const auto& n : normals) {
    const glm::vec3 a = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 b = glm::cross(n, a);
    const auto base = static_cast<unsigned>(v.size());
    for (const auto& [s, t] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
      v.push_back({(n + a * static_cast<float>(s) + b * static_cast<float>(t)) * 0.5f, n});
    for (unsigned k : {0u, 1u, 2u, 0u, 2u, 3u}) i.push_back(base + k);
  }
}

void Sphere(std::vector<Vertex>& v, std::vector<unsigned>& i) {
  const int rings = 10, segments = 16;
  for (int r = 0; r <= rings; ++r)
    for (int s = 0; s <= segments; ++s) {
      const float theta = glm::pi<float>() * static_cast<float>(r) / rings;
      const float phi = 2 * glm::pi<float>() * static_cast<float>(s) / segments;
      const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
      v.push_back({n * 0.5f, n});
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
    v.push_back({n * 0.5f, n});
    v.push_back({n * 0.5f + glm::vec3(0, 1, 0), n});
  }
  for (int s = 0; s < segments; ++s) {
    const auto a = static_cast<unsigned>(2 * s);
    for (unsigned k : {a, a + 1, a + 2, a + 2, a + 1, a + 3}) i.push_back(k);
  }
  for (float y : {0.0f, 1.0f}) {
    const auto centre = static_cast<unsigned>(v.size());
    const glm::vec3 n(0, y > 0 ? 1 : -1, 0);
    v.push_back({glm::vec3(0, y, 0), n});
    for (int s = 0; s <= segments; ++s) {
      const float phi = 2 * glm::pi<float>() * static_cast<float>(s) / segments;
      v.push_back({glm::vec3(std::cos(phi) * 0.5f, y, std::sin(phi) * 0.5f), n});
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

struct InstanceData {
  float model[16];
  float colourGlow[4];
  std::uint32_t id;
};

}  // namespace

float WorldRenderer::ZoomedFieldOfView(float degrees, float magnification) {
  const float m = std::max(1.0f, magnification);
  return glm::degrees(2.0f * std::atan(std::tan(glm::radians(degrees) / 2.0f) / m));
}

WorldRenderer::WorldRenderer(MaterialTable materials) : materials_(std::move(materials)) {
  const unsigned vs = Compile(GL_VERTEX_SHADER, kVertexShader);
  const unsigned fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
  const unsigned ids = Compile(GL_FRAGMENT_SHADER, kIdShader);
  program_ = Link(vs, fs);
  idProgram_ = Link(vs, ids);
  glDeleteShader(vs);
  glDeleteShader(fs);
  glDeleteShader(ids);
  idViewProjLocation_ = glGetUniformLocation(idProgram_, "uViewProjection");
  viewProjLocation_ = glGetUniformLocation(program_, "uViewProjection");
  sunLocation_ = glGetUniformLocation(program_, "uSun");
  skyLocation_ = glGetUniformLocation(program_, "uSky");
  eyeLocation_ = glGetUniformLocation(program_, "uEye");
  forwardLocation_ = glGetUniformLocation(program_, "uForward");
  farLocation_ = glGetUniformLocation(program_, "uFar");

  void (*builders[kPrimitiveCount])(std::vector<Vertex>&, std::vector<unsigned>&) = {Box, Sphere, Cylinder};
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
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(sizeof(glm::vec3)));
    glGenBuffers(1, &mesh.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &mesh.instances);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    for (int column = 0; column < 4; ++column) {
      glEnableVertexAttribArray(2 + column);
      glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                            reinterpret_cast<void*>(sizeof(float) * 4 * column));
      glVertexAttribDivisor(2 + column, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(offsetof(InstanceData, colourGlow)));
    glVertexAttribDivisor(6, 1);
    glEnableVertexAttribArray(7);
    glVertexAttribIPointer(7, 1, GL_UNSIGNED_INT, sizeof(InstanceData),
                           reinterpret_cast<void*>(offsetof(InstanceData, id)));
    glVertexAttribDivisor(7, 1);
  }
  glBindVertexArray(0);
}

WorldRenderer::~WorldRenderer() {
  for (auto& mesh : meshes_) {
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
    glDeleteBuffers(1, &mesh.instances);
    glDeleteVertexArrays(1, &mesh.vao);
  }
  DropTarget(scaled_);
  DropTarget(picking_);
  glDeleteProgram(program_);
  glDeleteProgram(idProgram_);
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

void WorldRenderer::Track(engine::Engine& engine, const WorldFrame& frame, double now) {
  for (const auto& shot : frame.shots) {
    effects_.push_back({Effect::Kind::Flash, shot.from, shot.to, now});
    effects_.push_back({Effect::Kind::Tracer, shot.from, shot.to, now});
  }
  // The rig records every explosion it plays; new entries become fireballs.
  const fps::WeaponEffects* effects = engine::Engine::CurrentOrNull() ? fps::FindWeaponEffects() : nullptr;
  (void)engine;
  if (effects != explosionSource_) {
    explosionSource_ = effects;
    explosionsSeen_ = effects ? effects->explosions.size() : 0;
  }
  if (effects) {
    for (size_t i = explosionsSeen_; i < effects->explosions.size(); ++i)
      effects_.push_back({Effect::Kind::Fireball, effects->explosions[i], effects->explosions[i], now});
    explosionsSeen_ = effects->explosions.size();
  }
  std::erase_if(effects_, [now](const Effect& e) { return now - e.started > 1.2; });
}

void WorldRenderer::AddEffects(std::vector<DrawInstance>& out, double now) const {
  for (const auto& e : effects_) {
    const float age = static_cast<float>(now - e.started);
    switch (e.kind) {
      case Effect::Kind::Flash: {
        if (age > 0.06f) break;
        glm::mat4 m = glm::scale(glm::translate(glm::mat4(1.0f), e.from), glm::vec3(0.25f));
        out.push_back({Primitive::Sphere, m, {1.0f, 0.85f, 0.4f}, 1.0f, 0});
        break;
      }
      case Effect::Kind::Tracer: {
        if (age > 0.12f) break;
        const glm::vec3 along = e.to - e.from;
        const float length = glm::length(along);
        if (length < 0.5f) break;
        const glm::vec3 dir = along / length;
        // A thin box from just ahead of the eye to the end of the shot.
        const glm::vec3 start = e.from + dir * 0.8f;
        const glm::vec3 mid = (start + e.to) * 0.5f;
        const glm::vec3 side =
            glm::normalize(glm::cross(std::abs(dir.y) > 0.95f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0), dir));
        glm::mat4 m(1.0f);
        m[0] = glm::vec4(side, 0);
        m[1] = glm::vec4(glm::cross(dir, side), 0);
        m[2] = glm::vec4(dir, 0);
        m[3] = glm::vec4(mid, 1);
        m = glm::scale(m, glm::vec3(0.03f, 0.03f, glm::max(0.1f, length - 0.8f)));
        out.push_back({Primitive::Box, m, {1.0f, 0.95f, 0.6f}, 1.0f, 0});
        break;
      }
      case Effect::Kind::Fireball: {
        if (age > 1.0f) break;
        const float t = age / 1.0f;
        const float radius = 0.8f + 5.0f * std::sqrt(t);
        glm::mat4 m =
            glm::scale(glm::translate(glm::mat4(1.0f), e.from + glm::vec3(0, radius * 0.4f, 0)), glm::vec3(radius * 2));
        const glm::vec3 hot(1.0f, 0.85f, 0.3f), cold(0.35f, 0.12f, 0.05f);
        out.push_back({Primitive::Sphere, m, glm::mix(hot, cold, t), 1.0f - 0.7f * t, 0});
        break;
      }
    }
  }
}

void WorldRenderer::AddWeapon(std::vector<DrawInstance>& out, const ViewCamera& camera) const {
  const glm::mat4 eye = glm::translate(glm::mat4(1.0f), camera.position) * glm::mat4_cast(camera.rotation);
  const glm::vec3 metal = materials_.Find("rifle").colour;
  const glm::vec3 wood = materials_.Find("rifle stock").colour;
  const auto part = [&](Primitive p, glm::vec3 at, glm::vec3 size, glm::vec3 colour) {
    out.push_back({p, glm::scale(glm::translate(eye, at), size), colour, 0.0f, 0});
  };
  // Held low on the right, pointing where the crosshair is.
  part(Primitive::Box, {0.16f, -0.15f, 0.75f}, {0.02f, 0.02f, 0.5f}, metal);
  part(Primitive::Box, {0.16f, -0.165f, 0.45f}, {0.04f, 0.06f, 0.3f}, metal);
  part(Primitive::Box, {0.16f, -0.19f, 0.27f}, {0.045f, 0.09f, 0.2f}, wood);
  part(Primitive::Box, {0.16f, -0.13f, 0.42f}, {0.03f, 0.03f, 0.22f}, metal * 0.6f);
}

void WorldRenderer::DrawInstances(const std::vector<DrawInstance>& instances) {
  std::vector<InstanceData> buckets[kPrimitiveCount];
  for (const auto& d : instances) {
    InstanceData data;
    const float* m = glm::value_ptr(d.model);
    std::copy(m, m + 16, data.model);
    data.colourGlow[0] = d.colour.r;
    data.colourGlow[1] = d.colour.g;
    data.colourGlow[2] = d.colour.b;
    data.colourGlow[3] = d.glow;
    data.id = d.id;
    buckets[static_cast<int>(d.primitive)].push_back(data);
  }
  for (int p = 0; p < kPrimitiveCount; ++p) {
    if (buckets[p].empty()) continue;
    Mesh& mesh = meshes_[p];
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buckets[p].size() * sizeof(InstanceData)), buckets[p].data(),
                 GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(buckets[p].size()));
    ++drawCalls_;
  }
  glBindVertexArray(0);
}

void WorldRenderer::Render(engine::Engine& engine, const WorldFrame& frame) {
  windowWidth_ = frame.windowWidth;
  windowHeight_ = frame.windowHeight;
  drawCalls_ = 0;
  const int quality = engine.device().qualityLevel;
  drawDistance_ = quality >= 5 ? 420.0f : quality >= 3 ? 260.0f : 140.0f;
  int height = engine.device().resolutionHeight;
  if (height != 506 && height != 720 && height != 1080) height = frame.windowHeight;
  const float aspect = static_cast<float>(frame.windowWidth) / static_cast<float>(std::max(1, frame.windowHeight));
  targetHeight_ = std::max(1, height);
  targetWidth_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * aspect)));
  // At the window's own size the world goes straight onto it; otherwise through a target
  // of the chosen height, scaled onto the window.
  const bool direct = targetWidth_ == frame.windowWidth && targetHeight_ == frame.windowHeight;
  if (!direct) EnsureTarget(scaled_, GL_RGBA8, targetWidth_, targetHeight_);

  const double now = engine.time().unscaledTime;
  Track(engine, frame, now);
  DrawOptions options;
  options.quality = quality;
  options.drawDistance = drawDistance_;
  draws_ = collector_.Collect(engine, materials_, options);
  idsFresh_ = false;
  picked_.clear();

  glBindFramebuffer(GL_FRAMEBUFFER, direct ? 0 : scaled_.framebuffer);
  glViewport(0, 0, targetWidth_, targetHeight_);
  const glm::vec3 sky = materials_.sky;
  glClearColor(sky.r, sky.g, sky.b, 1.0f);
  glDisable(GL_SCISSOR_TEST);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (draws_.camera.found) {
    glEnable(GL_DEPTH_TEST);
    EnableCulling();
    glDisable(GL_BLEND);
    const ViewCamera& camera = draws_.camera;
    const float magnification = camera.playerView ? frame.magnification : 1.0f;
    const float fov = ZoomedFieldOfView(camera.fieldOfView, magnification);
    const glm::vec3 forward = camera.rotation * glm::vec3(0, 0, 1);
    const glm::vec3 up = camera.rotation * glm::vec3(0, 1, 0);
    // The engine's axes: +x right, +y up, +z forward (left-handed).
    const glm::mat4 view = glm::lookAtLH(camera.position, camera.position + forward, up);
    const glm::mat4 projection = glm::perspectiveLH_NO(
        glm::radians(fov), static_cast<float>(targetWidth_) / targetHeight_, 0.05f, drawDistance_ + 200.0f);
    viewProjection_ = projection * view;
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjLocation_, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glUniform3fv(sunLocation_, 1, glm::value_ptr(glm::normalize(glm::vec3(0.35f, 0.85f, -0.4f))));
    glUniform3fv(skyLocation_, 1, glm::value_ptr(sky));
    glUniform3fv(eyeLocation_, 1, glm::value_ptr(camera.position));
    glUniform3fv(forwardLocation_, 1, glm::value_ptr(forward));
    glUniform1f(farLocation_, drawDistance_);

    // The weapon in hand is in front of everything: drawn first, in the nearest slice of the
    // depth range, it hides what is behind it before that costs a pixel, and needs no clear.
    constexpr double kWeaponDepth = 0.02;
    const bool weaponShown = camera.playerView && magnification < 1.01f;
    if (weaponShown) {
      std::vector<DrawInstance> weapon;
      AddWeapon(weapon, camera);
      glDepthRange(0.0, kWeaponDepth);
      DrawInstances(weapon);
    }
    std::vector<DrawInstance> instances = draws_.instances;
    AddEffects(instances, now);
    glDepthRange(weaponShown ? kWeaponDepth : 0.0, 1.0);
    DrawInstances(instances);
    glDepthRange(0.0, 1.0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
  }

  if (!direct) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scaled_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, frame.windowWidth, frame.windowHeight,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, frame.windowWidth, frame.windowHeight);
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
    glUseProgram(idProgram_);
    glUniformMatrix4fv(idViewProjLocation_, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    const int drawn = drawCalls_;
    DrawInstances(draws_.instances);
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
