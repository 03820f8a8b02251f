/*
 * Renders scene depth from the sun into a square texture and keeps the matrix that takes a world
 * point to its place in it. Begin makes the texture and framebuffer when the size changes, fits
 * the sun's view round the centre and leaves everything bound for the caller's draws. End then
 * unbinds the target and program. The matrix and texture are for the pass that looks shadows up
 * afterwards.
 */
#include "window/ShadowMap.h"

#include <cmath>
#include <stdexcept>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "window/GlProgram.h"

namespace app {
namespace {

// Depth only: the same instance layout as the world's, no colour written.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0)); }
)";

}  // namespace

int ShadowMap::SizeFor(int quality) {
  // Levels 1 to 4 share the 1024 map. A 0 means the pass is skipped: Begin divides by the size, so
  // it must be given a positive one.
  if (quality <= 0) return 0;
  return quality >= 5 ? 2048 : 1024;
}

ShadowMap::ShadowMap() {
  program_ = BuildProgram(kVertex, nullptr, "shadow");
  viewProjLocation_ = glGetUniformLocation(program_, "uViewProjection");
}

ShadowMap::~ShadowMap() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
  glDeleteProgram(program_);
}

void ShadowMap::Begin(int size, const glm::vec3& towardsSun, const glm::vec3& centre, float reach) {
  if (size != size_) {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    size_ = size;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float lit[4] = {1, 1, 1, 1};  // past the map's edge nothing casts a shadow
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, lit);
    // Sampling returns the result of comparing a depth with the stored one, so the linear filter
    // blends lit and shadowed answers rather than depths.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // With no colour attachment, the framebuffer counts as complete only once drawing and reading
    // colour are turned off.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      throw std::runtime_error("the shadow map cannot be made");
  }
  // The sun's view, moved in whole texels so that shadows stand still as the eye turns.
  const glm::vec3 up = std::abs(towardsSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), -towardsSun, up);
  const float texel = reach / static_cast<float>(size);
  glm::vec3 seen = glm::vec3(view * glm::vec4(centre, 1.0f));
  // With a reach of 128 m and 1024 texels, a texel is 0.125 m, so 10.3 becomes 10.25.
  seen.x = std::floor(seen.x / texel) * texel;
  seen.y = std::floor(seen.y / texel) * texel;
  const float half = reach * 0.5f;
  const glm::mat4 projection =
      glm::orthoLH_NO(seen.x - half, seen.x + half, seen.y - half, seen.y + half, seen.z - 400.0f, seen.z + 400.0f);
  const glm::mat4 viewProjection = projection * view;
  // To the map's coordinates and depth: from [-1, 1] to [0, 1].
  glm::mat4 bias(0.5f);
  // The diagonal halves and this column adds a half: -1 becomes 0 and 1 becomes 1.
  bias[3] = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
  matrix_ = bias * viewProjection;

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size, size);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // thin parts (a rifle, a fence) cast from either side
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths away from the sun, so a lit face doesn't shadow itself through rounding.
  glPolygonOffset(1.6f, 2.0f);
  glUseProgram(program_);
  glUniformMatrix4fv(viewProjLocation_, 1, GL_FALSE, glm::value_ptr(viewProjection));
}

void ShadowMap::End() {
  // The viewport and face culling stay as Begin set them, so the next pass must set its own.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glUseProgram(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace app
