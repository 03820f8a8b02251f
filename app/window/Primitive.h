#pragma once
// The shapes every model is built from, each one unit in size, drawn instanced.

namespace app {

// A wedge is a roof's prism: its ridge runs along z at the top, its floor spans the unit square.
enum class Primitive { Box, Sphere, Cylinder, Cone, Wedge };
constexpr int kPrimitiveCount = 5;

}  // namespace app
