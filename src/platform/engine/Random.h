#pragma once
// Seeded randomness: the same seed gives the same game.

#include <cstdint>
#include <random>
#include <string>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0) : generator_(seed) {}
  void Seed(std::uint64_t seed) { generator_.seed(seed); }
  // The generator's whole state as text, and back: a replay resumes the randomness exactly
  // where a mission found it. Restore returns false (and changes nothing) for text that is
  // not such a state.
  std::string State() const;
  bool Restore(const std::string& state);

  // An integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  // A float in [min, max].
  float Range(float min, float max);
  // A float in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937_64 generator_;
};

}  // namespace engine
