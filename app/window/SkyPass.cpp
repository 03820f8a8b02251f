#include "window/SkyPass.h"

#include <string>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "window/GlProgram.h"
#include "window/ShaderNoise.h"

namespace app {
namespace {

// One triangle over the whole screen, on the far plane. The ray from the eye to the far plane
// is linear across the screen, so its corners give every pixel's.
const char* const kVertex = R"(#version 330 core
uniform mat4 uInverse;
uniform vec3 uEye;
out vec3 vRay;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vec2 ndc = corner * 2.0 - 1.0;
  vec4 far = uInverse * vec4(ndc, 1.0, 1.0);
  vRay = far.xyz / far.w - uEye;
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// The haze at the horizon must be exactly the world's fog colour (see WorldShading), or the
// land's far edge would show against the sky. The clouds are the world's own noise (ShaderNoise.h).
// The software rasteriser runs every branch for every pixel: the stars are a variant of their
// own (STARS), for the skies that have them, and the powers are multiplied out.
const char* const kFragment = R"(
in vec3 vRay;
uniform vec3 uZenith, uHorizon, uGlow, uSun, uClouds, uTowardsSun;
uniform float uSunSize, uCover, uStars, uExposure, uTime;
layout(location = 0) out vec4 oColour;
void main() {
  vec3 dir = normalize(vRay);
  float up = max(dir.y, 0.0);
  float toSun = max(dot(dir, uTowardsSun), 0.0);
  float toSun2 = toSun * toSun;
  vec3 haze = mix(uHorizon, uGlow, toSun2 * toSun2 * toSun2 * 0.55);
  vec3 colour = mix(haze, uZenith, sqrt(up));
#if STARS
  colour += vec3(step(0.9975, Hash(floor(dir.xz / (dir.y + 0.35) * 260.0))) * uStars * up);
#endif
  colour = mix(colour, uSun * 1.5 + vec3(0.2), smoothstep(uSunSize, uSunSize + 0.00015, toSun));
  if (dir.y > 0.0) {
    vec2 p = dir.xz / (dir.y + 0.08) * 1.4 + vec2(uTime * 0.006, uTime * 0.002);
    float n = Noise(p) * 0.62 + Noise(p * 2.7 + 3.1) * 0.38;
    float cloud = smoothstep(1.0 - uCover, 1.15 - uCover * 0.6, n) * smoothstep(0.0, 0.12, dir.y);
    colour = mix(colour, uClouds * (0.78 + 0.3 * toSun) + uGlow * 0.08, cloud * 0.88);
  }
  oColour = vec4(colour * uExposure, 1.0);
}
)";

}  // namespace

SkyPass::SkyPass() {
  for (int starry = 0; starry < 2; ++starry) {
    Variant& v = variants_[starry];
    const std::string fragment =
        std::string("#version 330 core\n#define STARS ") + (starry ? "1\n" : "0\n") + kShaderNoise + kFragment;
    v.program = BuildProgram(kVertex, fragment.c_str(), "sky");
    const auto at = [&](const char* name) { return glGetUniformLocation(v.program, name); };
    v.inverse = at("uInverse");
    v.eye = at("uEye");
    v.zenith = at("uZenith");
    v.horizon = at("uHorizon");
    v.glow = at("uGlow");
    v.sun = at("uSun");
    v.clouds = at("uClouds");
    v.towardsSun = at("uTowardsSun");
    v.sunSize = at("uSunSize");
    v.cover = at("uCover");
    v.stars = at("uStars");
    v.exposure = at("uExposure");
    v.time = at("uTime");
  }
  glGenVertexArrays(1, &emptyVao_);
}

SkyPass::~SkyPass() {
  glDeleteVertexArrays(1, &emptyVao_);
  for (const Variant& v : variants_) glDeleteProgram(v.program);
}

void SkyPass::Draw(const FrameLight& light, const glm::mat4& viewProjection, const glm::vec3& eye, float seconds) {
  const Variant& v = variants_[light.sky.stars > 0.0f ? 1 : 0];
  glUseProgram(v.program);
  const glm::mat4 inverse = glm::inverse(viewProjection);
  glUniformMatrix4fv(v.inverse, 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(v.eye, 1, glm::value_ptr(eye));
  glUniform3fv(v.zenith, 1, glm::value_ptr(light.sky.zenith));
  glUniform3fv(v.horizon, 1, glm::value_ptr(light.sky.horizon));
  glUniform3fv(v.glow, 1, glm::value_ptr(light.sky.glow));
  glUniform3fv(v.sun, 1, glm::value_ptr(light.sunColour));
  glUniform3fv(v.clouds, 1, glm::value_ptr(light.sky.clouds));
  glUniform3fv(v.towardsSun, 1, glm::value_ptr(light.towardsSun));
  glUniform1f(v.sunSize, light.sky.sunSize);
  glUniform1f(v.cover, light.sky.cloudCover);
  glUniform1f(v.stars, light.sky.stars);
  glUniform1f(v.exposure, light.exposure);
  glUniform1f(v.time, seconds);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glUseProgram(0);
}

}  // namespace app
