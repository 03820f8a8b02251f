#include "window/ShaderNoise.h"

#include <string_view>

namespace app {

const char* const kShaderNoise = R"(
float Hash(vec2 p) {
  vec3 q = fract(p.xyx * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1, 0)), f.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), f.x), f.y);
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
