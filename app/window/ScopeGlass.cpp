#include "window/ScopeGlass.h"

#include <epoxy/gl.h>

#include "window/GlProgram.h"

namespace app {
namespace {

// A ring of wedges from the circle out to half as far again, past the square's corners.
constexpr int kWedges = 96;
const char* const kVertex = R"(#version 330 core
uniform vec2 uRadius;  // the circle's radius in clip units, across and up
const int kWedges = 96;
const int kAlong[6] = int[6](0, 0, 1, 0, 1, 1);
const float kOut[6] = float[6](1.0, 1.5, 1.5, 1.0, 1.5, 1.0);
void main() {
  int corner = gl_VertexID % 6;
  float a = 6.2831853 * float(gl_VertexID / 6 + kAlong[corner]) / float(kWedges);
  gl_Position = vec4(vec2(cos(a), sin(a)) * uRadius * kOut[corner], -1.0, 1.0);
}
)";
const char* const kFragment = R"(#version 330 core
uniform float uDark;
layout(location = 0) out vec4 oColour;
void main() { oColour = vec4(vec3(uDark), 1.0); }
)";

}  // namespace

ScopeGlass::ScopeGlass() {
  program_ = BuildProgram(kVertex, kFragment, "scope glass");
  radiusLocation_ = glGetUniformLocation(program_, "uRadius");
  glUseProgram(program_);
  glUniform1f(glGetUniformLocation(program_, "uDark"), kDark);
  glUseProgram(0);
  glGenVertexArrays(1, &vao_);
}

ScopeGlass::~ScopeGlass() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

void ScopeGlass::MaskOutside(int width, int height, float radius) {
  glUseProgram(program_);
  glUniform2f(radiusLocation_, 2.0f * radius / static_cast<float>(width), 2.0f * radius / static_cast<float>(height));
  // Depth is written only while the test is on: it always passes, leaving the nearest depth.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 6 * kWedges);
  glBindVertexArray(0);
  glDepthFunc(GL_LESS);
  glUseProgram(0);
}

}  // namespace app
