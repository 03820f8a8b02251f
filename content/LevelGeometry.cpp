/*
 * Turns a mission's box and ramp data into child objects of the level, each with a collider on the
 * geometry layer and a renderer. Boxes and ramps are numbered separately, both from 1, in the
 * order of the data.
 */
#include "content/LevelGeometry.h"

#include <glm/gtc/quaternion.hpp>

#include "content/SceneKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/fps/Layers.h"

namespace content {
namespace {

using engine::GameObject;

// Boxes sink this far into the ground so nothing slips under their lower edge.
constexpr float kBoxFooting = 0.1f;
constexpr float kRampThickness = 0.3f;

void AddBox(GameObject& level, const BoxData& data, int n) {
  auto& box = level.CreateChild("Box " + std::to_string(n));
  box.layer = fps::kGeometryLayer;
  box.transform().localPosition = data.base;
  box.transform().localRotation = Yaw(data.yaw);
  auto& solid = box.AddComponent<engine::BoxCollider>();
  // The footing is added below only: a box 3 m high gets a collider 3.1 m tall centred at 1.45,
  // spanning -0.1 to 3.0, so its top stays at the authored height.
  solid.size = data.size + glm::vec3(0.0f, kBoxFooting, 0.0f);
  solid.center = {0.0f, 0.5f * (data.size.y - kBoxFooting), 0.0f};
  box.AddComponent<engine::Renderer>().material = data.material;
}

// A slab whose upper face runs from the foot point to the top point.
void AddRamp(GameObject& level, const RampData& data, int n) {
  auto& ramp = level.CreateChild("Ramp " + std::to_string(n));
  ramp.layer = fps::kGeometryLayer;
  const glm::vec3 run = data.top - data.foot;
  const float length = glm::length(run);
  const glm::vec3 along = run / length;
  // Foot and top must differ horizontally: a vertical run leaves nothing to normalise and the
  // rotation becomes NaN.
  const glm::vec3 flat = glm::normalize(glm::vec3(run.x, 0.0f, run.z));
  const glm::vec3 side = glm::cross(glm::vec3(0, 1, 0), flat);
  const glm::vec3 up = glm::cross(along, side);
  const glm::quat turn = glm::quat_cast(glm::mat3(side, up, along));
  // The midpoint lies on the walking surface, so the slab's centre drops half its thickness along
  // its own normal.
  ramp.transform().localPosition = 0.5f * (data.foot + data.top) - up * (0.5f * kRampThickness);
  ramp.transform().localRotation = turn;
  ramp.AddComponent<engine::BoxCollider>().size = {data.width, kRampThickness, length};
  ramp.AddComponent<engine::Renderer>().material = "ramp";
}

}  // namespace

void BuildLevelGeometry(GameObject& level, const MissionData& data) {
  int n = 0;
  for (const auto& box : data.boxes) AddBox(level, box, ++n);
  n = 0;
  for (const auto& ramp : data.ramps) AddRamp(level, ramp, ++n);
}

}  // namespace content
