#pragma once
// The one value noise the world's shaders share: the sky's clouds and stars and the surfaces'
// patterns are made of the same grain, and a change to it reaches both.

#include <string>

namespace app {

// GLSL: `float Hash(vec2)`, a number from 0 to 1 per lattice point (the whole numbers at or
// below the point given), and `float Noise(vec2)`, smoothed between the points. Cheap on a
// CPU rasteriser: no sine, integer mixing, four hashes a look.
extern const char* const kShaderNoise;

// A shader's source with the noise put in after its `#version` line.
std::string WithNoise(const char* source);

}  // namespace app
