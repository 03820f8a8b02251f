/*
 * Maps a stored difficulty to its factor; the range test keeps the table index valid, so 7 or -1
 * falls back to entry 1, factor 1.0.
 */
#include "platform/fps/Difficulty.h"

#include "platform/engine/KeyValueStore.h"

namespace fps {

float DifficultyFactor(long long storedDifficulty) {
  constexpr float kFactors[] = {0.6f, 1.0f, 1.35f, 1.7f};
  const long long chosen = storedDifficulty >= 0 && storedDifficulty < 4 ? storedDifficulty : kDefaultDifficulty;
  return kFactors[chosen];
}

float StoredDifficultyFactor(engine::KeyValueStore& store) {
  return DifficultyFactor(store.GetInt(kDifficultyKey).value_or(kDefaultDifficulty));
}

}  // namespace fps
