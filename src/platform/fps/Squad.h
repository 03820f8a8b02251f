#pragma once
// The guards of one level, as one squad: it hands out the level's cover points so no two
// guards run for the same one, lets at most `maxAdvancing` close in on the player at once,
// passes noises on to every member, and spreads the members' looks and listens over frames.

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace fps {

class EnemyAI;

enum class NoiseKind { Shot, Death, Shout };

class Squad final : public engine::Component {
 public:
  int maxAdvancing = 1;
  std::vector<glm::vec3> coverPoints;  // world positions where a guard can take cover
  float coverSearchRange = 40.0f;      // metres: farther cover is not worth the run

  void Join(EnemyAI& guard);
  void Leave(EnemyAI& guard);
  // Every member within `reach` of `at` (and its own hearing for the kind) hears it.
  void Hear(NoiseKind kind, const glm::vec3& at, float reach, const EnemyAI* source = nullptr);

  // The nearest free cover point within `coverSearchRange` that the guard at `from` can run
  // to in a straight clear line,
  // held for it until released; nothing when none is free or reachable.
  const glm::vec3* ReserveCover(EnemyAI& guard, const glm::vec3& from);
  void ReleaseCover(EnemyAI& guard);

  bool TryAdvance(EnemyAI& guard);  // true: the guard may close in now
  void StopAdvancing(EnemyAI& guard);
  int advancing() const;

  // Which of `slots` frames the next member to join does its checks on.
  int NextPhase(int slots) { return slots > 0 ? joined_++ % slots : 0; }

  const std::vector<engine::Ref<EnemyAI>>& members() const { return members_; }

 protected:
  void Update() override;

 private:
  std::vector<EnemyAI*> looking_;                            // this frame's, reused
  std::vector<std::pair<glm::vec3, glm::vec3>> sightLines_;  // one per looking member
  std::vector<engine::Ref<EnemyAI>> members_;
  std::vector<engine::Ref<EnemyAI>> coverHolders_;  // one per cover point; empty is free
  std::vector<engine::Ref<EnemyAI>> advancing_;
  int joined_ = 0;
};

// A noise every squad in the loaded scenes hears: a shot, a death, a shout.
void MakeNoise(engine::Engine& engine, NoiseKind kind, const glm::vec3& at, float reach = 1e9f,
               const EnemyAI* source = nullptr);

}  // namespace fps
