#pragma once
// The solid world of a mission: its boxes and ramps as static colliders on the geometry
// layer, children of the level object. They block shots, sight, blasts and movement.

#include "content/LevelData.h"

namespace engine {
class GameObject;
}

namespace content {

void BuildLevelGeometry(engine::GameObject& level, const MissionData& data);

}  // namespace content
