#pragma once
// A guard's mind once switched on. It stands at its post or walks its patrol until it
// notices the player: by sight (within `sightRange`, inside its view cone, with nothing
// solid in between) or by hearing a shot, a nearby death or another guard's shout. After its
// reaction time it is alerted: it shouts (alerting guards within `alertRange`), runs in a
// straight clear line to the nearest free cover point of its squad and holds there; with no
// cover, or unseen by the player for `advanceAfter` seconds, it closes in while its squad
// lets it (`maxAdvancing`). Looks and listens run every `perceptionInterval` seconds,
// staggered across the squad. Off until enabled; stops for good when its character dies.

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/fps/GroundMotion.h"
#include "platform/fps/Squad.h"

namespace fps {

class EnemyAI final : public engine::Component {
 public:
  enum class State {
    Guarding,     // at the post or on the patrol, not yet aware of the player
    Noticing,     // aware, reacting
    TakingCover,  // running to a cover point
    InCover,      // at the cover point
    Holding,      // alerted with no cover: stands and fights
    Advancing,    // closing in on the player
  };

  float moveSpeed = 3.0f;            // metres per second when running to cover or closing in
  float patrolSpeed = 1.5f;          // metres per second on the patrol
  float stoppingDistance = 1.5f;     // metres from the player when closing in
  float sightRange = 110.0f;         // metres
  float viewAngle = 120.0f;          // degrees across the whole cone
  float hearingRange = 90.0f;        // metres at which a shot is heard
  float deathHearingRange = 25.0f;   // metres at which a fallen guard is noticed
  float alertRange = 40.0f;          // metres an alerted guard's shout carries
  float reactionTime = 1.0f;         // seconds from noticing to acting
  float advanceAfter = 8.0f;         // seconds unseen in cover before closing in
  float eyeHeight = 1.6f;            // metres above the feet
  float perceptionInterval = 0.25f;  // seconds between looks and listens
  bool alertOnStart = false;         // knows where the player is from the first frame (survival)
  std::vector<glm::vec3> patrol;     // points walked from the post and back, in order
  GroundBody body;
  engine::Ref<engine::GameObject> target;  // the player; found when empty
  engine::Ref<Squad> squad;                // found above the guard, else in the scene

  State state() const { return state_; }
  bool alerted() const { return state_ != State::Guarding && state_ != State::Noticing; }
  // Alerted and, at its last look, with a clear line to the player's eye.
  bool seesTarget() const { return alerted() && seesTarget_; }
  // Where the guard heads for cover, while it holds a cover point.
  std::optional<glm::vec3> cover() const { return cover_; }
  glm::vec3 eye() const;

  // A look and listen when one is due at `now`: the line of sight it needs (from the guard's
  // eye to the player's), if any; `FinishLook` takes whether that line is clear. The squad
  // gathers the lines of all its members due in a frame and asks the physics once.
  bool LookDue(double now) const { return now >= nextLook_; }
  std::optional<std::pair<glm::vec3, glm::vec3>> BeginLook(double now);
  void FinishLook(bool lineClear);

  // Noises made around the guard, in the order made; each in range (its reach, and the
  // guard's own hearing for shots and deaths) is heard at the next listen, the last one
  // heard winning. The guard's own noises pass it by.
  void Hear(std::span<const Noise> noises);
  // Becomes aware of the player at once (the guard turns towards `towards`).
  void Notice(const glm::vec3& towards);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class Look { None, ForNotice, ForAim };
  bool LineToTarget() const;
  bool InView(const glm::vec3& point) const;
  void BecomeAlerted();
  void FindCover();
  void Face(const glm::vec3& point);
  bool MoveToward(const glm::vec3& point, float speed);  // true on arrival
  void Patrol();
  void Advance();
  void Moved();
  glm::vec3 TargetEye() const;

  State state_ = State::Guarding;
  bool seesTarget_ = false;
  Look look_ = Look::None;          // what the line asked for by BeginLook decides
  std::optional<glm::vec3> heard_;  // the loudest noise waiting for the next listen
  std::optional<glm::vec3> cover_;
  glm::vec3 post_{0.0f};
  bool postTaken_ = false;
  size_t patrolLeg_ = 0;  // index into the walk post, patrol..., back
  bool patrolReturning_ = false;
  double nextLook_ = 0.0;
  double actAt_ = 0.0;        // when a noticing guard acts
  double lastSeen_ = 0.0;     // when the guard last had the player in sight
  double stuckSince_ = -1.0;  // when closing in stopped making way
};

}  // namespace fps
