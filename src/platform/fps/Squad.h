#pragma once
// The guards of one level, as one squad: it hands out the level's cover points so no two
// guards run for the same one, lets at most `maxAdvancing` close in on the player at once
// (each along the nearest of the level's flanking routes), passes noises on to every member,
// remembers its fallen for others to find or miss, numbers its members in the order they
// woke, and spreads the members' looks, listens and cover searches over frames.

#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/fps/CoverMap.h"

namespace fps {

class EnemyAI;

enum class NoiseKind { Shot, Death, Shout };

// A noise made at `at` that carries `reach` metres; its maker (if a guard) does not hear it.
struct Noise {
  NoiseKind kind = NoiseKind::Shot;
  glm::vec3 at{0.0f};
  float reach = 0.0f;
  const EnemyAI* source = nullptr;
};

// What the level's guards know of the player, all together: nobody has noticed anything,
// someone is suspicious or searching, or someone knows where he is.
enum class Alarm { Unseen, Suspected, Spotted };
const char* AlarmName(Alarm alarm);  // "unseen", "suspected", "spotted"

// A comrade who fell: where, from which post, and the body while it lies there.
struct Fallen {
  int id = 0;
  glm::vec3 at{0.0f};
  glm::vec3 post{0.0f};
  engine::Ref<engine::GameObject> body;
};

class Squad final : public engine::Component {
 public:
  int maxAdvancing = 1;
  float coverSearchRange = 40.0f;  // metres: farther cover is not worth the run
  // Cover searches a frame: beyond them, guards alerting together wait in the order they
  // asked, holding and firing meanwhile, so a whole army alerting at once costs no more than
  // a frame can pay. No level's squad comes near it; a wait is a frame or two at most.
  int coverSearchesPerFrame = 64;

  // World positions where a guard can take cover; setting them frees every point.
  void SetCoverPoints(std::vector<glm::vec3> points);
  const std::vector<glm::vec3>& coverPoints() const { return cover_.points(); }
  // Ways round to the player, each walked from its first point to its last before the
  // guard closes in straight.
  std::vector<std::vector<glm::vec3>> flankRoutes;

  void Join(EnemyAI& guard);
  void Leave(EnemyAI& guard);
  // Every member within `reach` of `at` (and its own hearing for the kind) hears it, before
  // its next look: a squad at work gathers a frame's noises and passes them on together.
  void Hear(NoiseKind kind, const glm::vec3& at, float reach, const EnemyAI* source = nullptr);

  // The nearest free cover point within `coverSearchRange` that the guard at `from` can run
  // to in a straight clear line, held for it until released; nothing when none is free or
  // reachable.
  const glm::vec3* ReserveCover(EnemyAI& guard, const glm::vec3& from);
  void ReleaseCover(EnemyAI& guard);
  // An alerted guard's turn to look for cover (EnemyAI::FindCover): now while this frame's
  // searches last and none is waiting, else in a later frame, first asked first served. A
  // squad not at work serves at once.
  void AskForCover(EnemyAI& guard);

  bool TryAdvance(EnemyAI& guard);  // true: the guard may close in now
  // The index of the flanking route whose first point is nearest `from`; -1 without routes.
  int FlankRoute(const glm::vec3& from) const;
  void StopAdvancing(EnemyAI& guard);
  int advancing() const;

  // Which of `slots` frames the next member to join does its checks on.
  int NextPhase(int slots) { return slots > 0 ? joined_ % slots : 0; }
  // The number the next member to join takes, from 1.
  int NextNumber() { return ++joined_; }

  void RecordFallen(const glm::vec3& at, const glm::vec3& post, engine::GameObject& body);
  const std::vector<Fallen>& fallen() const { return fallen_; }

  // Set once any member laid eyes on the player (a full sight, or a clear line while alerted);
  // kept for the whole mission. A shot heard or a comrade seen to fall is not a sighting.
  void MarkSpotted() { everSpotted_ = true; }
  bool everSpotted() const { return everSpotted_; }
  Alarm alarm() const;

  const std::vector<engine::Ref<EnemyAI>>& members() const { return members_; }

 protected:
  void OnDisable() override;
  void Update() override;

 private:
  void PassOnNoises();
  void ServeCoverSearches();

  std::vector<EnemyAI*> looking_;                            // this frame's, reused
  std::vector<std::pair<glm::vec3, glm::vec3>> sightLines_;  // one per looking member
  std::vector<Noise> noises_;                                // made since the members last heard
  std::vector<Noise> passing_;                               // being passed on, reused
  std::vector<engine::Ref<EnemyAI>> members_;
  std::vector<engine::Ref<EnemyAI>> advancing_;
  std::vector<Fallen> fallen_;
  int joined_ = 0;

  CoverMap cover_;
  std::vector<engine::Ref<EnemyAI>> coverHolders_;     // one per cover point; empty is free
  std::unordered_map<const EnemyAI*, size_t> heldBy_;  // the point each holder holds
  std::deque<engine::Ref<EnemyAI>> waitingForCover_;   // in the order they asked
  int coverSearchesLeft_ = coverSearchesPerFrame;      // this frame's
  bool everSpotted_ = false;
};

// A noise every squad in the loaded scenes hears: a shot, a death, a shout.
void MakeNoise(engine::Engine& engine, NoiseKind kind, const glm::vec3& at, float reach = 1e9f,
               const EnemyAI* source = nullptr);

}  // namespace fps
