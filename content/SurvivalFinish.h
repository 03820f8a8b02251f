#pragma once
// The survival arena's way to win: a player still standing when the clock would run out is
// paid for every kill instead of being told the time is over.

#include "platform/engine/Component.h"

namespace content {

class SurvivalFinish final : public engine::Component {
 public:
  // Bound to every enemy's death while the arena is the active level.
  void EnemyKilled() { ++kills_; }
  int kills() const { return kills_; }

 protected:
  void Update() override;

 private:
  int kills_ = 0;
  bool paid_ = false;
};

}  // namespace content
