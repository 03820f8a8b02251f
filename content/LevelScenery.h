#pragma once
// Builds a level's look from its scenery: the sun (an engine light the window draws the sky
// round), the land and its water, and the props strewn over it.

#include "content/LevelData.h"
#include "content/Scenery.h"

namespace engine {
class GameObject;
}

namespace content {

// The direction towards the sun (unit length, y up) from its bearing and height.
glm::vec3 TowardsSun(const SunData& sun);

void BuildLevelScenery(engine::GameObject& level, const MissionData& data, const MissionScenery& scenery);

}  // namespace content
