#pragma once
// Walking over solid ground: a body moved sideways slides along walls instead of passing
// through them, walks onto anything up to its step height and settles on the floor under it.
// Shared by the player's movement and the guards' so both obey the same world.

#include <glm/glm.hpp>

#include "platform/engine/Physics.h"
#include "platform/fps/Layers.h"

namespace fps {

struct GroundBody {
  float radius = 0.35f;     // metres, the body's horizontal reach
  float height = 1.8f;      // metres, feet to the top of the head
  float stepHeight = 0.5f;  // metres: a ledge this high or lower is walked onto
  engine::LayerMask solidMask = kSolidMask;
};

// Where feet at `feet` end after trying to move by the horizontal part of `offset`: as far as
// the world allows (the move, else its x or z part alone), at the height of the floor there.
// A body with no floor under it keeps its height.
glm::vec3 MoveOnGround(engine::Physics& physics, const glm::vec3& feet, const glm::vec3& offset,
                       const GroundBody& body);

// The height of the highest floor under `feet` that is no more than a step above them.
float FloorUnder(engine::Physics& physics, const glm::vec3& feet, const GroundBody& body);

}  // namespace fps
