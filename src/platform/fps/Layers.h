#pragma once
// The project's physics layers the framework relies on.

#include "platform/engine/Physics.h"

namespace fps {

constexpr int kPropLayer = 0;        // plain props: crates, barrels, mines
constexpr int kGroundLayer = 8;      // the ground the level stands on
constexpr int kGeometryLayer = 9;    // the level's solid boxes: buildings, walls, cover, ramps, perches
constexpr int kPlayerLayer = 11;     // the player rig
constexpr int kCharacterLayer = 13;  // enemy characters and their body parts

// What bodies stand on and cannot walk through.
constexpr engine::LayerMask kSolidMask = engine::LayerBit(kGroundLayer) | engine::LayerBit(kGeometryLayer);
// What blocks a guard's view: the same solid world (other characters do not).
constexpr engine::LayerMask kSightMask = kSolidMask;

}  // namespace fps
