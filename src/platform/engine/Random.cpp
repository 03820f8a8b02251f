#include "platform/engine/Random.h"

namespace engine {

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  std::uniform_int_distribution<int> pick(min, maxExclusive - 1);
  return pick(generator_);
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  std::uniform_real_distribution<float> pick(min, max);
  const float v = pick(generator_);
  return v > max ? max : v;
}

}  // namespace engine
