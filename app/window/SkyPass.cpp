#include "window/SkyPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "window/GlProgram.h"
#include "window/ShaderNoise.h"
#include "window/SkyShapes.h"

namespace app {
namespace {

// 40 by 10 pixels a cell at 1280 x 720: the sky changes slowly across a cell, and fastest
// upwards near the horizon, where the clouds' plane is seen edge on.
constexpr int kGridColumns = 32, kGridRows = 72;
// Rows drawn below the last that reaches the horizon, for the sliver of sky between the
// land's far edge and the horizon.
constexpr int kRowsBelow = 2;
constexpr int kStarCount = 2600;
// How fast the clouds drift over the sky's plane, a unit a second.
constexpr float kDriftX = 0.006f, kDriftZ = 0.002f;

// What every sky program shares, in both stages: the sky's colour, glow and clouds in a
// direction. The haze at the horizon must be exactly the world's fog colour (see
// WorldShading), or the land's far edge would show against the sky. Clouds are the world's
// own noise on a plane over the eye; where the grid's corners stand too far apart on that
// plane to show a cloud's shape, its detail melts into the sky's mean cover.
const char* const kSkyCommon = R"(
uniform mat4 uViewProjection;
uniform vec3 uZenith, uHorizon, uGlow, uClouds, uTowardsSun;
uniform float uExposure, uMeanCloud;
uniform vec2 uSpacing;
uniform vec2 uDrift, uCut;
vec4 OnFarPlane(vec3 dir) { return (uViewProjection * vec4(dir, 0.0)).xyww; }
vec3 SkyAt(vec3 dir) {
  float toSun = max(dot(dir, uTowardsSun), 0.0), toSun2 = toSun * toSun;
  vec3 haze = mix(uHorizon, uGlow, toSun2 * toSun2 * toSun2 * 0.55);
  return mix(haze, uZenith, sqrt(max(dir.y, 0.0))) * uExposure;
}
vec3 CloudColour(vec3 dir) {
  return (uClouds * (0.78 + 0.3 * max(dot(dir, uTowardsSun), 0.0)) + uGlow * 0.08) * uExposure;
}
// The clouds in a direction, seen `uSpacing` radians from its neighbours, as three numbers:
// their noise there, and how much of their colour shows before and by its cut. Between
// neighbours the noise is interpolated and cut per pixel, so a cloud keeps its edge.
vec3 CloudAt(vec3 dir) {
  float lift = max(dir.y, 0.0) + 0.08;
  vec2 p = dir.xz / lift * 1.4 + uDrift;
  // On the plane between neighbours: the rows' spacing shrinks on it towards the horizon,
  // the columns' less.
  float apart = 1.4 * max(uSpacing.y / (lift * lift), uSpacing.x / lift);
  float broad = clamp(2.0 - apart, 0.0, 1.0), fine = clamp(2.0 - 2.7 * apart, 0.0, 1.0);
  // The broad grain takes over the fine one's share of the variation as it melts, so the
  // clouds thin out no faster than their mean.
  float weight = sqrt(0.3844 + 0.1444 * (1.0 - fine * fine));
  float n = 0.5 + (Noise(p) - 0.5) * broad * weight + (Noise(p * 2.7 + 3.1) - 0.5) * fine * 0.38;
  float shown = smoothstep(0.0, 0.12, dir.y) * 0.88;
  return vec3(n, shown * uMeanCloud * (1.0 - broad), shown * broad);
}
float CloudShare(vec3 cloud) { return cloud.y + cloud.z * smoothstep(uCut.x, uCut.y, cloud.x); }
)";

// Each corner of the grid works out the sky along its ray; its pixels interpolate that.
const char* const kGridVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform mat4 uInverse;
out vec3 vSky, vCloudColour, vCloud;
void main() {
  vec4 far = uInverse * vec4(aCorner, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w);
  vSky = SkyAt(dir);
  vCloudColour = CloudColour(dir);
  vCloud = CloudAt(dir);
  gl_Position = vec4(aCorner, 1.0, 1.0);
}
)";

const char* const kGridFragment = R"(
in vec3 vSky, vCloudColour, vCloud;
layout(location = 0) out vec4 oColour;
void main() { oColour = vec4(mix(vSky, vCloudColour, CloudShare(vCloud)), 1.0); }
)";

// A square round the sun, a little wider than its disc; the disc's rim is worked out per
// pixel and laid over the grid by its cover, under the clouds in front of it.
const char* const kSunVertex = R"(
uniform float uHalfSize;
out vec3 vRay;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  vec3 across = normalize(cross(abs(uTowardsSun.y) > 0.99 ? vec3(1, 0, 0) : vec3(0, 1, 0), uTowardsSun));
  vec3 upward = cross(uTowardsSun, across);
  vRay = uTowardsSun + (across * corner.x + upward * corner.y) * uHalfSize;
  gl_Position = OnFarPlane(vRay);
}
)";

const char* const kSunFragment = R"(
in vec3 vRay;
uniform vec3 uSunDisc;
uniform float uSunSize;
layout(location = 0) out vec4 oColour;
void main() {
  vec3 dir = normalize(vRay);
  float disc = smoothstep(uSunSize, uSunSize + 0.00015, dot(dir, uTowardsSun));
  oColour = vec4(mix(uSunDisc, CloudColour(dir), CloudShare(CloudAt(dir))), disc);
}
)";

// Each star a point added to the sky, dimmer towards the horizon and hidden by the clouds.
const char* const kStarVertex = R"(
layout(location = 0) in vec3 aDirection;
layout(location = 1) in float aBrightness;
uniform float uStars;
out vec3 vLight;
void main() {
  vLight = vec3(aBrightness * uStars * aDirection.y * (1.0 - CloudShare(CloudAt(aDirection))) * uExposure);
  gl_Position = OnFarPlane(aDirection);
}
)";

const char* const kStarFragment = R"(
in vec3 vLight;
layout(location = 0) out vec4 oColour;
void main() { oColour = vec4(vLight, 1.0); }
)";

std::string Source(const char* body, bool shared) {
  return std::string("#version 330 core\n") + (shared ? std::string(kShaderNoise) + kSkyCommon : "") + body;
}

void UploadGrid(unsigned vao, unsigned corners, unsigned indices, const SkyGrid& grid) {
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, corners);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.corners.size() * sizeof(glm::vec2)), grid.corners.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.indices.size() * sizeof(std::uint32_t)),
               grid.indices.data(), GL_STATIC_DRAW);
}

void UploadStars(unsigned vao, unsigned vertices, const std::vector<Star>& stars) {
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stars.size() * sizeof(Star)), stars.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Star), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(
      1, 1, GL_FLOAT, GL_FALSE, sizeof(Star),
      reinterpret_cast<const void*>(offsetof(Star, brightness)));  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

SkyPass::Program SkyPass::Build(const char* vertex, const char* fragment, bool fragmentShares, const char* what) {
  Program p;
  p.id = BuildProgram(Source(vertex, true).c_str(), Source(fragment, fragmentShares).c_str(), what);
  const auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
  p.viewProjection = at("uViewProjection");
  p.inverse = at("uInverse");
  p.zenith = at("uZenith");
  p.horizon = at("uHorizon");
  p.glow = at("uGlow");
  p.clouds = at("uClouds");
  p.towardsSun = at("uTowardsSun");
  p.exposure = at("uExposure");
  p.drift = at("uDrift");
  p.cut = at("uCut");
  p.meanCloud = at("uMeanCloud");
  p.spacing = at("uSpacing");
  p.sunDisc = at("uSunDisc");
  p.sunSize = at("uSunSize");
  p.halfSize = at("uHalfSize");
  p.stars = at("uStars");
  return p;
}

SkyPass::SkyPass() {
  grid_ = Build(kGridVertex, kGridFragment, true, "sky");
  sun_ = Build(kSunVertex, kSunFragment, true, "sun");
  stars_ = Build(kStarVertex, kStarFragment, false, "stars");
  glGenVertexArrays(1, &gridVao_);
  glGenBuffers(1, &gridCorners_);
  glGenBuffers(1, &gridIndices_);
  UploadGrid(gridVao_, gridCorners_, gridIndices_, MakeSkyGrid(kGridColumns, kGridRows));
  const std::vector<Star> stars = ScatterStars(kStarCount, 7);
  starCount_ = static_cast<int>(stars.size());
  glGenVertexArrays(1, &starVao_);
  glGenBuffers(1, &starVertices_);
  UploadStars(starVao_, starVertices_, stars);
  glBindVertexArray(0);
  glGenVertexArrays(1, &emptyVao_);
}

SkyPass::~SkyPass() {
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteBuffers(1, &starVertices_);
  glDeleteVertexArrays(1, &starVao_);
  glDeleteBuffers(1, &gridIndices_);
  glDeleteBuffers(1, &gridCorners_);
  glDeleteVertexArrays(1, &gridVao_);
  for (const Program* p : {&grid_, &sun_, &stars_}) glDeleteProgram(p->id);
}

glm::vec3 SkyPass::HazeColour(const FrameLight& light) { return light.sky.horizon * light.exposure; }

void SkyPass::Draw(const FrameLight& light, const glm::mat4& viewProjection, const glm::vec3& eye, float seconds) {
  if (light.sky.cloudCover != meanFor_) {
    meanCover_ = MeanCloudCover(light.sky.cloudCover);
    meanFor_ = light.sky.cloudCover;
  }
  // The sky stands at no distance: the view turned but not moved.
  const glm::mat4 turned = viewProjection * glm::translate(glm::mat4(1.0f), eye);
  // The angles between neighbouring corners of the grid across and up the middle of the view.
  const float acrossPerRadian = std::max(1e-6f, std::hypot(turned[0][0], turned[1][0], turned[2][0]));
  const float upPerRadian = std::max(1e-6f, std::hypot(turned[0][1], turned[1][1], turned[2][1]));
  const glm::vec2 spacing(2.0f / acrossPerRadian / static_cast<float>(kGridColumns),
                          2.0f / upPerRadian / static_cast<float>(kGridRows));
  const glm::vec2 drift = glm::vec2(kDriftX, kDriftZ) * seconds;
  const CloudCut cut = CutFor(light.sky.cloudCover);
  const auto share = [&](const Program& p) {
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(turned));
    glUniform3fv(p.zenith, 1, glm::value_ptr(light.sky.zenith));
    glUniform3fv(p.horizon, 1, glm::value_ptr(light.sky.horizon));
    glUniform3fv(p.glow, 1, glm::value_ptr(light.sky.glow));
    glUniform3fv(p.clouds, 1, glm::value_ptr(light.sky.clouds));
    glUniform3fv(p.towardsSun, 1, glm::value_ptr(light.towardsSun));
    glUniform1f(p.exposure, light.exposure);
    glUniform1f(p.meanCloud, meanCover_);
    glUniform2fv(p.spacing, 1, glm::value_ptr(spacing));
    glUniform2fv(p.drift, 1, glm::value_ptr(drift));
    glUniform2f(p.cut, cut.from, cut.to);
  };
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);

  const RowSpan rows = RowsAboveHorizon(turned, kGridRows);
  const int first = std::max(0, rows.first - kRowsBelow);
  if (rows.last > first) {
    share(grid_);
    const glm::mat4 inverse = glm::inverse(turned);
    glUniformMatrix4fv(grid_.inverse, 1, GL_FALSE, glm::value_ptr(inverse));
    glBindVertexArray(gridVao_);
    constexpr std::size_t perRow = 6 * std::size_t{kGridColumns};
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(perRow * static_cast<std::size_t>(rows.last - first)), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(perRow * static_cast<std::size_t>(first) *  // NOLINT(performance-no-int-to-ptr)
                                      sizeof(std::uint32_t)));
  }

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  share(sun_);
  glUniform3fv(sun_.sunDisc, 1, glm::value_ptr((light.sunColour * 1.5f + glm::vec3(0.2f)) * light.exposure));
  glUniform1f(sun_.sunSize, light.sky.sunSize);
  glUniform1f(sun_.halfSize, std::tan(std::acos(light.sky.sunSize)) * 1.15f);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

  if (light.sky.stars > 0.0f) {
    glBlendFunc(GL_ONE, GL_ONE);
    share(stars_);
    glUniform1f(stars_.stars, light.sky.stars);
    glBindVertexArray(starVao_);
    glDrawArrays(GL_POINTS, 0, starCount_);
  }

  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glUseProgram(0);
}

}  // namespace app
