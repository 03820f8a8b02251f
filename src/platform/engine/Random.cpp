/*
 * Draws from one 64-bit Mersenne Twister and turns its state into text and back, so a restored
 * generator repeats the draws that followed.
 */
#include "platform/engine/Random.h"

#include <sstream>

namespace engine {

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // This distribution includes both ends, hence the minus one: Range(0, 3) yields 0, 1 or 2.
  std::uniform_int_distribution<int> pick(min, maxExclusive - 1);
  return pick(generator_);
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  std::uniform_real_distribution<float> pick(min, max);
  const float v = pick(generator_);
  return v > max ? max : v;
}

std::string Random::State() const {
  std::ostringstream out;
  out << generator_;
  return out.str();
}

bool Random::Restore(const std::string& state) {
  std::istringstream in(state);
  std::mt19937_64 restored;
  in >> restored;
  if (in.fail()) return false;
  in >> std::ws;
  // Only whitespace may follow the state; other trailing text is refused.
  if (!in.eof()) return false;
  generator_ = restored;
  return true;
}

}  // namespace engine
