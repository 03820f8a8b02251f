/*
 * Places a level's sun and land as child objects, turning the sun's bearing and height into the
 * direction its light shines and handing the mission and scenery to the land component.
 */
#include "content/LevelScenery.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "content/Land.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Light.h"

namespace content {

glm::vec3 TowardsSun(const SunData& sun) {
  const float bearing = glm::radians(sun.bearing), height = glm::radians(sun.height);
  // Bearing 0 is +z and 90 is +x: bearing 90 at height 30 gives about (0.87, 0.5, 0).
  return {std::sin(bearing) * std::cos(height), std::sin(height), std::cos(bearing) * std::cos(height)};
}

void BuildLevelScenery(engine::GameObject& level, const MissionData& data, const MissionScenery& scenery) {
  auto& sunObject = level.CreateChild("Sun");
  // The light shines along its forward axis: away from where the sun stands.
  sunObject.transform().localRotation = glm::quatLookAtLH(-TowardsSun(scenery.sun), glm::vec3(0, 1, 0));
  auto& sun = sunObject.AddComponent<engine::Light>();
  sun.colour = scenery.sun.colour;
  sun.skybox = scenery.sun.sky;

  auto& land = level.CreateChild("Land").AddComponent<Land>();
  land.mission = data;
  land.scenery = scenery;
}

}  // namespace content
