#include "window/SkyPass.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "window/GlProgram.h"
#include "window/ShaderNoise.h"

namespace app {
namespace {

// One triangle over the whole screen, on the far plane.
const char* const kVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vNdc = corner * 2.0 - 1.0;
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// The haze at the horizon must be exactly the world's fog colour (see WorldRenderer), or the
// land's far edge would show against the sky. The clouds are the world's own noise (ShaderNoise.h).
const char* const kFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverse;
uniform vec3 uEye, uZenith, uHorizon, uGlow, uSun, uClouds, uTowardsSun;
uniform float uSunSize, uCover, uStars, uExposure, uTime;
layout(location = 0) out vec4 oColour;
void main() {
  vec4 far = uInverse * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uEye);
  float up = max(dir.y, 0.0);
  float toSun = max(dot(dir, uTowardsSun), 0.0);
  vec3 haze = mix(uHorizon, uGlow, pow(toSun, 6.0) * 0.55);
  vec3 colour = mix(haze, uZenith, pow(up, 0.5));
  if (uStars > 0.0) colour += vec3(step(0.9975, Hash(floor(dir.xz / (dir.y + 0.35) * 260.0))) * uStars * up);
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
  program_ = BuildProgram(kVertex, WithNoise(kFragment).c_str(), "sky");
  glGenVertexArrays(1, &emptyVao_);
  const auto at = [&](const char* name) { return glGetUniformLocation(program_, name); };
  inverseLocation_ = at("uInverse");
  eyeLocation_ = at("uEye");
  zenithLocation_ = at("uZenith");
  horizonLocation_ = at("uHorizon");
  glowLocation_ = at("uGlow");
  sunLocation_ = at("uSun");
  cloudsLocation_ = at("uClouds");
  towardsSunLocation_ = at("uTowardsSun");
  sunSizeLocation_ = at("uSunSize");
  coverLocation_ = at("uCover");
  starsLocation_ = at("uStars");
  exposureLocation_ = at("uExposure");
  timeLocation_ = at("uTime");
}

SkyPass::~SkyPass() {
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteProgram(program_);
}

void SkyPass::Draw(const FrameLight& light, const glm::mat4& viewProjection, const glm::vec3& eye, float seconds) {
  glUseProgram(program_);
  const glm::mat4 inverse = glm::inverse(viewProjection);
  glUniformMatrix4fv(inverseLocation_, 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(eyeLocation_, 1, glm::value_ptr(eye));
  glUniform3fv(zenithLocation_, 1, glm::value_ptr(light.sky.zenith));
  glUniform3fv(horizonLocation_, 1, glm::value_ptr(light.sky.horizon));
  glUniform3fv(glowLocation_, 1, glm::value_ptr(light.sky.glow));
  glUniform3fv(sunLocation_, 1, glm::value_ptr(light.sunColour));
  glUniform3fv(cloudsLocation_, 1, glm::value_ptr(light.sky.clouds));
  glUniform3fv(towardsSunLocation_, 1, glm::value_ptr(light.towardsSun));
  glUniform1f(sunSizeLocation_, light.sky.sunSize);
  glUniform1f(coverLocation_, light.sky.cloudCover);
  glUniform1f(starsLocation_, light.sky.stars);
  glUniform1f(exposureLocation_, light.exposure);
  glUniform1f(timeLocation_, seconds);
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
