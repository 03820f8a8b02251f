#pragma once
// What happened in a mission between two looks of a host, in words for a brief notice: "key
// taken", "boom: barrel, guard 2 killed". Each look compares the mission with the last one; a
// mission begun since then starts with nothing having happened in it, whatever the one before
// left standing.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"

class EnemyManager;
namespace engine {
class GameObject;
}
namespace fps {
class EnemyAI;
}

namespace app {

class MissionHappenings {
 public:
  // Once a look, `now` in game seconds. A blast is told once the guards it caught have fallen
  // (a mine's blast follows its flash by a fifth of a second).
  std::vector<std::string> Since(EnemyManager& enemies, float now);

 private:
  static constexpr float kBlastSeconds = 0.35f;
  struct Explosive {
    engine::Ref<engine::GameObject> object;
    bool mine = false;
  };
  struct Blast {
    int barrels = 0, mines = 0;
    std::vector<int> killed;  // guard numbers
    float until = 0;
  };
  void Look(const EnemyManager& enemies);
  static std::string Words(const Blast& blast);

  engine::Ref<EnemyManager> mission_;
  bool keyShown_ = false;
  std::vector<Explosive> explosives_;
  std::vector<std::pair<engine::Ref<fps::EnemyAI>, int>> standing_;  // with their numbers
  std::optional<Blast> blast_;                                       // gone off, still gathering what it killed
};

}  // namespace app
