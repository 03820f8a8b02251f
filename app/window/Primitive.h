#pragma once
// The shapes every model is built from, each one unit in size, drawn instanced.

namespace app {

enum class Primitive { Box, Sphere, Cylinder, Cone };
constexpr int kPrimitiveCount = 4;

}  // namespace app
