#include "window/WorldShading.h"

#include <algorithm>
#include <string>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "window/GlProgram.h"
#include "window/Patterns.h"
#include "window/ShaderNoise.h"

namespace app {
namespace {

// The frame's uniforms as the shaders read them (std140: each vec3 takes a row of four).
const char* const kFrameBlock = R"(
layout(std140) uniform WorldFrame {
  mat4 uViewProjection;
  mat4 uShadowMatrix;
  vec3 uEye;
  float uFar;
  vec3 uForward;
  float uExposure;
  vec3 uTowardsSun;
  float uWarmth;
  vec3 uSunColour, uSkyLight, uGroundLight, uHorizon, uGlow, uZenith;
  float uCloser;
};
)";

struct FrameBlock {
  float viewProjection[16];
  float shadowMatrix[16];
  float eye[3];
  float far;
  float forward[3];
  float exposure;
  float towardsSun[3];
  float warmth;
  float sunColour[4], skyLight[4], groundLight[4], horizon[4], glow[4];
  float zenith[3];
  float closer;  // std140 packs a float into a vec3's fourth slot
};
constexpr unsigned kFrameBinding = 0;

// Lit per vertex: the low-poly world's faces are small enough that the sun's light, the sky's
// and the ground's, the haze of distance and the sky's colour behind each vertex (which the
// haze takes, so the far land melts into the sky without an edge) are all worked out at its
// corners. The pixel is left only the sun's shadow and the surface's pattern:
//   seen = (vBase + vSun * shadow) * pattern + vOver
// vBase: the shadowless light on the colour (and the night glass's tint of a man), faded by
// the haze; vSun: the sun's share, which a shadow takes away; vOver: the haze, the glow of
// what burns, and the glass's pale floor, none of them patterned. Every value a pixel takes
// from its corners costs it, so without shadows (SHADOWED 0) the sun's share is added into
// vBase here and vSun and vShadow are not made at all.
const char* const kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColourGlow;
layout(location = 7) in uint iId;
layout(location = 8) in uint iPattern;
layout(location = 9) in vec3 aTint;
out vec3 vBase;
out vec3 vOver;
#if SHADOWED
out vec3 vSun;
out vec3 vShadow;
#endif
out vec3 vWorld;
out float vNear;
flat out int vAxis;
flat out uint vId;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vec3 n = normalize(mat3(iModel) * aNormal);
#if SHADOWED
  // Looked up a little off the face, so a face does not shade itself in stripes.
  vShadow = (uShadowMatrix * (world + vec4(n * 0.12, 0.0))).xyz;
#endif
  vec3 colour = iColourGlow.rgb * aTint;
  float glow = iColourGlow.a;
  float fog = clamp((dot(world.xyz - uEye, uForward) - uFar * 0.12) / (uFar * 0.88), 0.0, 1.0);
  fog = fog * (2.0 - fog) * (1.0 - glow);  // what glows shows through the haze
  // The sky's colour behind the vertex, as the sky works it out (SkyPass).
  vec3 dir = normalize(world.xyz - uEye);
  float toSun = max(dot(dir, uTowardsSun), 0.0), toSun2 = toSun * toSun;
  vec3 haze = mix(uHorizon, uGlow, toSun2 * toSun2 * toSun2 * 0.55);
  vec3 sky = mix(haze, uZenith, sqrt(max(dir.y, 0.0)));
  // A man through the glass at night: a pale shape out of the dark.
  float warm = (iPattern & 256u) != 0u ? uWarmth : 0.0;
  const vec3 pale = vec3(0.78, 0.86, 0.8);
  float shaded = (1.0 - glow) * (1.0 - fog) * uExposure * (1.0 - warm);
  vec3 ambient = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
  vBase = colour * (ambient * shaded + pale * 0.45 * warm);
  vec3 sun = colour * uSunColour * (max(dot(n, uTowardsSun), 0.0) * shaded);
#if SHADOWED
  vSun = sun;
#else
  vBase += sun;
#endif
  vOver = (min(colour * 1.25, vec3(1.0)) * glow * (1.0 - fog) + sky * fog) * uExposure * (1.0 - warm) +
          pale * 0.55 * warm;
  // Patterns run across a face along its two axes in the world, the upright one second on a
  // wall; the corner that leads a triangle chooses them for all of it, so none is smeared.
  vec3 a = abs(n);
  vAxis = a.y > a.x && a.y > a.z ? 0 : a.x > a.z ? 1 : 2;
  vWorld = world.xyz;
  // Fine detail fades out with distance, where it would only shimmer; a narrow view (the
  // scope's) brings it closer.
  vNear = 1.0 - smoothstep(25.0, FINE_REACH, distance(world.xyz, uEye) / uCloser);
  vId = iId;
  gl_Position = uViewProjection * world;
}
)";

// The pixel's part. PATTERN, SHADOWED and FINE are defined before it; a draw wholly past
// where fine detail fades (kFineReach) takes FINE 0, which is the same picture for less.
const char* const kFragmentShader = R"(
in vec3 vBase;
in vec3 vOver;
#if SHADOWED
in vec3 vSun;
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
#endif
#if PATTERN != 0
in vec3 vWorld;
flat in int vAxis;
#if FINE
in float vNear;
#endif
#endif
layout(location = 0) out vec4 oColour;
// The surface patterns (window/Patterns.h), worked out from the world position: a factor on
// the material's colour. Cheap on a CPU rasteriser: little sine, and the shared noise
// (ShaderNoise.h) in the face's own plane.
float Pattern() {
#if PATTERN == 0
  return 1.0;
#else
  vec3 p = vWorld;
  vec2 uv = vAxis == 0 ? p.xz : vAxis == 1 ? p.zy : p.xy;
  float broad = Noise(uv * 0.35);
#if FINE
  float near = vNear;
#if PATTERN == 1 || PATTERN == 3 || PATTERN == 5 || PATTERN == 8 || PATTERN == 9
  float fine = Noise(uv * 6.0) - 0.5;
#endif
#endif
#if PATTERN == 1  // grass
#if FINE
  return 0.84 + 0.26 * broad + near * 0.16 * fine;
#else
  return 0.84 + 0.26 * broad;
#endif
#elif PATTERN == 2  // sand
#if FINE
  return 0.93 + 0.1 * broad + near * 0.05 * sin(uv.x * 9.0 + broad * 6.0);
#else
  return 0.93 + 0.1 * broad;
#endif
#elif PATTERN == 3  // concrete
#if FINE
  vec2 slab = abs(fract(uv / vec2(3.0, 1.5)) - 0.5);
  float seam = smoothstep(0.488, 0.497, max(slab.x, slab.y));
  return 0.9 + 0.12 * broad + near * (0.08 * fine - 0.12 * seam);
#else
  return 0.9 + 0.12 * broad;
#endif
#elif PATTERN == 4  // brick
  vec2 b = uv / vec2(0.42, 0.2);
  b.x += step(1.0, mod(b.y, 2.0)) * 0.5;
  float brick = 0.85 + 0.25 * Hash(floor(b));
#if FINE
  vec2 f = abs(fract(b) - 0.5);
  float mortar = smoothstep(0.40, 0.46, f.y) + smoothstep(0.44, 0.48, f.x);
  return mix(brick + 0.1 * broad, 1.25, near * min(mortar, 1.0) * 0.8);
#else
  return brick + 0.1 * broad;
#endif
#elif PATTERN == 5  // metal: brushed
#if FINE
  return 0.9 + 0.1 * broad + near * 0.06 * sin(uv.x * 70.0 + fine * 3.0);
#else
  return 0.9 + 0.1 * broad;
#endif
#elif PATTERN == 6  // wood
  float plank = floor(uv.y / 0.18);
  float shade = 0.82 + 0.2 * Hash(vec2(plank, 3.7));
#if FINE
  float grain = sin((uv.x + broad * 1.5) * 22.0 + plank * 7.0);
  float gap = smoothstep(0.44, 0.5, abs(fract(uv.y / 0.18) - 0.5));
  return (shade + near * 0.07 * grain) * (1.0 - near * 0.45 * gap);
#else
  return shade;
#endif
#elif PATTERN == 7  // water
  return 0.85 + 0.6 * broad * Noise(p.xz * 0.8);
#elif PATTERN == 8  // cloth: a mottle
#if FINE
  return 0.86 + 0.18 * Noise(uv * 3.0) + near * 0.05 * fine;
#else
  return 0.86 + 0.18 * Noise(uv * 3.0);
#endif
#else  // rock
#if FINE
  return 0.78 + 0.48 * broad * Noise(uv * 1.3) + near * 0.12 * fine;
#else
  return 0.78 + 0.48 * broad * Noise(uv * 1.3);
#endif
#endif
#endif
}
void main() {
#if SHADOWED
  vec3 light = vBase + vSun * texture(uShadowMap, vShadow);
#else
  vec3 light = vBase;
#endif
  oColour = vec4(light * Pattern() + vOver, 1.0);
}
)";

// The picking pass: each pixel holds the id of the object drawn there.
const char* const kIdShader = R"(
flat in uint vId;
layout(location = 0) out uint oId;
void main() { oId = vId; }
)";

// A stage's source: its version, what goes before it (a variant's defines), the frame's block.
std::string Source(const char* body, const std::string& before = {}) {
  return "#version 330 core\n" + before + kFrameBlock + body;
}

void Copy(const glm::vec3& from, float* to) {
  to[0] = from.x;
  to[1] = from.y;
  to[2] = from.z;
}

}  // namespace

WorldShading::WorldShading() {
  const std::string reach = "#define FINE_REACH " + std::to_string(kFineReach) + "\n";
  for (int shadowed = 0; shadowed < 2; ++shadowed)
    vertex_[shadowed] = CompileShader(
        GL_VERTEX_SHADER, Source(kVertexShader, reach + "#define SHADOWED " + std::to_string(shadowed) + "\n").c_str(),
        "world");
  const unsigned ids = CompileShader(GL_FRAGMENT_SHADER, Source(kIdShader).c_str(), "picking");
  picking_ = Link(vertex_[0], ids, "picking");
  glGenBuffers(1, &block_);
  glBindBuffer(GL_UNIFORM_BUFFER, block_);
  glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
  glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

WorldShading::~WorldShading() {
  for (const auto& [key, program] : programs_) glDeleteProgram(program);
  glDeleteProgram(picking_);
  for (unsigned vertex : vertex_) glDeleteShader(vertex);
  glDeleteBuffers(1, &block_);
}

unsigned WorldShading::Link(unsigned vertex, unsigned fragment, const char* what) const {
  unsigned program = 0;
  try {
    program = LinkProgram(vertex, fragment, what);
  } catch (...) {
    glDeleteShader(fragment);
    throw;
  }
  glDeleteShader(fragment);
  glUniformBlockBinding(program, glGetUniformBlockIndex(program, "WorldFrame"), kFrameBinding);
  return program;
}

void WorldShading::SetFrame(const ShadingFrame& frame) {
  FrameBlock b{};
  const float* vp = glm::value_ptr(frame.viewProjection);
  std::copy(vp, vp + 16, b.viewProjection);
  const float* shadow = glm::value_ptr(frame.shadowMatrix);
  std::copy(shadow, shadow + 16, b.shadowMatrix);
  Copy(frame.eye, b.eye);
  b.far = frame.drawDistance;
  Copy(frame.forward, b.forward);
  b.exposure = frame.light.exposure;
  Copy(frame.light.towardsSun, b.towardsSun);
  b.warmth = frame.light.warmth;
  Copy(frame.light.sunColour, b.sunColour);
  Copy(frame.light.sky.skyLight, b.skyLight);
  Copy(frame.light.sky.groundLight, b.groundLight);
  Copy(frame.light.sky.horizon, b.horizon);
  Copy(frame.light.sky.glow, b.glow);
  Copy(frame.light.sky.zenith, b.zenith);
  b.closer = std::max(frame.closer, 1e-3f);
  glBindBuffer(GL_UNIFORM_BUFFER, block_);
  glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof b, &b);
  glBindBuffer(GL_UNIFORM_BUFFER, 0);
  glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBinding, block_);
}

void WorldShading::Use(const ShadingKey& key) {
  auto found = programs_.find(key);
  if (found == programs_.end()) {
    const std::string prelude = "#define PATTERN " + std::to_string(key.pattern) + "\n#define SHADOWED " +
                                (key.shadowed ? "1" : "0") + "\n#define FINE " + (key.fine ? "1" : "0") + "\n" +
                                kShaderNoise;
    const unsigned fragment = CompileShader(GL_FRAGMENT_SHADER, Source(kFragmentShader, prelude).c_str(), "world");
    found = programs_.emplace(key, Link(vertex_[key.shadowed ? 1 : 0], fragment, "world")).first;
  }
  if (found->second != bound_) glUseProgram(found->second);
  bound_ = found->second;
}

void WorldShading::UsePicking() {
  glUseProgram(picking_);
  bound_ = picking_;
}

void WorldShading::Forget() { bound_ = 0; }

}  // namespace app
