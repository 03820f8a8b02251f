#include "window/ShaderNoise.h"

#include <string_view>

namespace app {

// Integer mixing: on a CPU rasteriser a multiply and a few shifts cost less than the usual
// fract-and-dot tricks, and a noise look shares the multiplies of its four corners.
const char* const kShaderNoise = R"(
const uint kHashX = 0x8da6b343u, kHashY = 0xd8163841u;
float HashMixed(uint h) {
  h = (h ^ (h >> 15)) * 0x2c1b3c6du;
  h ^= h >> 12;
  return float(int(h >> 8)) * (1.0 / 16777216.0);
}
float Hash(vec2 p) {
  uvec2 q = uvec2(ivec2(floor(p)));
  return HashMixed(q.x * kHashX ^ q.y * kHashY);
}
float Noise(vec2 p) {
  vec2 i = floor(p), f = p - i;
  f = f * f * (3.0 - 2.0 * f);
  uvec2 q = uvec2(ivec2(i));
  uint x0 = q.x * kHashX, x1 = x0 + kHashX, y0 = q.y * kHashY, y1 = y0 + kHashY;
  return mix(mix(HashMixed(x0 ^ y0), HashMixed(x1 ^ y0), f.x), mix(HashMixed(x0 ^ y1), HashMixed(x1 ^ y1), f.x), f.y);
}
)";

std::string WithNoise(const char* source) {
  const std::string_view text(source);
  const std::size_t line = text.find('\n');
  const std::size_t split = line == std::string_view::npos ? text.size() : line + 1;
  std::string out(text.substr(0, split));
  out += kShaderNoise;
  out += text.substr(split);
  return out;
}

}  // namespace app
