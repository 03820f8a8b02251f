#pragma once
// The stored difficulty as the framework plays it: a factor on the guards' chance to hit and
// on their damage. 0 easy, 1 medium (the authored values), 2 hard, 3 impossible.

#include <string_view>

namespace engine {
class KeyValueStore;
}

namespace fps {

inline constexpr std::string_view kDifficultyKey = "GameDifficulty";
inline constexpr int kDefaultDifficulty = 1;  // as the first run stores it

// The factor for a stored difficulty; a value outside 0..3 plays as medium.
float DifficultyFactor(long long storedDifficulty);
// Read from the store: nothing stored plays as medium.
float StoredDifficultyFactor(engine::KeyValueStore& store);

}  // namespace fps
