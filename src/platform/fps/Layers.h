#pragma once
// The project's physics layers the framework relies on.

namespace fps {

constexpr int kPropLayer = 0;        // plain props: crates, barrels, mines
constexpr int kPlayerLayer = 11;     // the player rig
constexpr int kCharacterLayer = 13;  // enemy characters and their body parts

}  // namespace fps
