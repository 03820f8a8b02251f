#pragma once
// A guard's mind once switched on. Unaware, it stands at its post or walks its patrol. What
// it sees builds over time: a glimpse makes it suspicious (it turns, looks and walks to check),
// a full sight alerts it; sight builds faster near the middle of its view cone, at short
// range and against a moving player, slower against a crouched one, and fades when the player
// is out of view. A shot heard within the weapon's report (and the guard's own hearing) or a
// fallen comrade found makes it suspicious of the shooter's area, never his exact spot; a kill
// it sees, a shout, or a round that hurts it alerts it. Alerted, after its reaction time it
// shouts (alerting guards within `alertRange`), runs in a straight clear line to the nearest
// free cover point of its squad and fights from there; with no cover, or unseen by the player
// for `advanceAfter` seconds, it closes in while its squad lets it (`maxAdvancing`), along
// the squad's nearest flanking route when there is one. Having lost the player for
// `searchAfter` seconds it searches: to where it last saw him, then in widening rings, until
// `searchTime` runs out and it goes back to its post. A body hit staggers it, a leg hit
// slows it for good, and a wounded guard crouches and calls for help. A guard with an
// `alarmPost` (a hostage's warden) runs there when alerted instead of to cover, and holds it:
// he neither closes in nor searches away from what he guards. Looks and listens run
// every `perceptionInterval` seconds, staggered across the squad. Off until enabled; stops
// for good when its character dies.

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/fps/Damageable.h"
#include "platform/fps/GroundMotion.h"
#include "platform/fps/Squad.h"

namespace fps {

// What a guard knows, as a player reads it.
enum class Awareness { Unaware, Suspicious, Alerted, Searching };
const char* AwarenessName(Awareness awareness);  // "unaware", "suspicious", "alerted", "searching"

class EnemyAI final : public engine::Component {
 public:
  enum class State {
    Guarding,     // unaware: at the post or on the patrol
    Suspicious,   // heard or glimpsed something: turns, looks, walks to check
    Noticing,     // knows where the player is, reacting
    TakingCover,  // running to a cover point
    InCover,      // at the cover point
    Holding,      // alerted with no cover: stands and fights
    Advancing,    // closing in on the player
    Searching,    // lost the player: where he was last seen, then around it
  };

  float moveSpeed = 3.0f;              // metres per second when running to cover, closing in or searching
  float patrolSpeed = 1.5f;            // metres per second on the patrol or walking to check
  float stoppingDistance = 1.5f;       // metres from the player when closing in
  float sightRange = 110.0f;           // metres
  float viewAngle = 120.0f;            // degrees across the whole cone
  float hearingRange = 1000.0f;        // metres: the farthest this guard hears any shot (the report decides within)
  float deathHearingRange = 25.0f;     // metres at which a comrade's fall is heard
  float bodySightRange = 30.0f;        // metres at which a fallen comrade in view is found
  float missingRange = 25.0f;          // metres from a patrol point a comrade's post is checked on
  float alertRange = 40.0f;            // metres an alerted guard's shout carries
  float helpRange = 60.0f;             // metres a wounded guard's call for help carries
  float reactionTime = 1.0f;           // seconds from noticing to acting
  float advanceAfter = 8.0f;           // seconds unseen in cover before closing in
  float searchAfter = 20.0f;           // seconds without a sight of the player before searching
  float searchTime = 30.0f;            // seconds a search lasts before going back
  float searchRadius = 8.0f;           // metres the search widens by at each ring
  float suspicionTime = 8.0f;          // seconds a suspicious guard checks before going back
  float spotTime = 0.5f;               // seconds to spot a still, standing player at arm's length, dead ahead
  float spotDistance = 30.0f;          // each this many metres adds another spotTime
  float coneEdgeFactor = 3.0f;         // spotting at the edge of the cone takes this many times longer
  float crouchedFactor = 2.5f;         // a crouched player takes this many times longer
  float movingFactor = 0.6f;           // a moving player takes this share of the time
  float waryFactor = 0.6f;             // a suspicious or searching guard knows where to look: this share
  float suspectAt = 0.35f;             // share of a full sight that makes the guard suspicious
  float sightFade = 0.15f;             // share of a full sight lost per second out of view
  float staggerTime = 0.8f;            // seconds a body hit stops the guard
  float legSlowFactor = 0.5f;          // of its speeds after a leg hit
  float woundedEyeHeight = 1.0f;       // metres: a wounded guard crouches
  float eyeHeight = 1.6f;              // metres above the feet
  float perceptionInterval = 0.25f;    // seconds between looks and listens
  bool alertOnStart = false;           // knows where the player is from the first frame (survival)
  std::vector<glm::vec3> patrol;       // points walked from the post and back, in order
  std::optional<glm::vec3> alarmPost;  // run to in a straight line and held once alerted
  GroundBody body;
  engine::Ref<engine::GameObject> target;  // the player; found when empty
  engine::Ref<Squad> squad;                // found above the guard, else in the scene

  State state() const { return state_; }
  Awareness awareness() const;
  // Acting on what it knows: in cover, fighting, closing in (not noticing, checking or searching).
  bool alerted() const;
  // Alerted and, at its last look, with a clear line to the player's eye.
  bool seesTarget() const { return alerted() && seesTarget_; }
  // How far sight of the player has built, from 0 to 1 (a full sight alerts).
  float sight() const { return sight_; }
  // Where the guard heads for cover, while it holds a cover point.
  std::optional<glm::vec3> cover() const { return cover_; }
  // Where a suspicious or searching guard is going to look.
  std::optional<glm::vec3> checkPoint() const { return checkPoint_; }
  glm::vec3 eye() const;
  glm::vec3 post() const { return post_; }
  // The guard's number in its squad, from 1 in the order guards were woken; 0 before.
  int number() const { return number_; }
  bool wounded() const { return wounded_; }
  bool crouched() const { return wounded_; }
  bool staggered() const;
  bool legHit() const { return legHit_; }

  // A look and listen when one is due at `now`: the line of sight it needs (from the guard's
  // eye to the player's), if any; `FinishLook` takes whether that line is clear. The squad
  // gathers the lines of all its members due in a frame and asks the physics once.
  bool LookDue(double now) const { return now >= nextLook_; }
  std::optional<std::pair<glm::vec3, glm::vec3>> BeginLook(double now);
  void FinishLook(bool lineClear);

  // Noises made around the guard, in the order made; each in range (its reach, and the
  // guard's own hearing for shots and deaths) is heard at the next listen: a shout alerts, a
  // shot or a fall makes the guard suspicious, a fall it sees alerts it. The guard's own
  // noises pass it by.
  void Hear(std::span<const Noise> noises);
  // A comrade fell at `at`: alerted at once when the guard saw it happen.
  void WitnessFall(const glm::vec3& at);
  // Becomes aware of the player at once (the guard turns towards `towards`).
  void Notice(const glm::vec3& towards);
  // Something worth a look at `at`: an unaware or searching guard turns and walks to check.
  void Suspect(const glm::vec3& at);
  // A round that hurt but did not kill: stagger, a slowed leg, a crouch and a call for help.
  void TakeHit(const DamageInfo& hit);
  // The character died: the squad remembers where, for others to find or miss.
  void Fall();
  // Reserves the nearest cover the squad has free and runs for it; holds where it stands when
  // there is none. The squad calls it when the guard's turn to search comes.
  void FindCover();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class Look { None, ForSight, ForAim };
  bool LineToTarget() const;
  bool LineTo(const glm::vec3& point) const;
  bool InView(const glm::vec3& point) const;
  float SpotSeconds(float distance, const glm::vec3& targetEye) const;
  void BecomeAlerted();
  void Face(const glm::vec3& point);
  bool MoveToward(const glm::vec3& point, float speed);  // true on arrival
  bool WalkToward(const glm::vec3& point, float speed);  // over the ground; true on arrival or when stuck
  void Patrol();
  void CheckForMissing(const glm::vec3& patrolPoint);
  void LookForFallen();
  void Check(double now);
  void StartSearch(double now);
  void Search(double now);
  void Advance();
  float Speed(float speed) const { return legHit_ ? speed * legSlowFactor : speed; }
  glm::vec3 TargetEye() const;
  glm::vec3 Area(const glm::vec3& at);  // a point in the area around a heard shot

  State state_ = State::Guarding;
  bool seesTarget_ = false;
  Look look_ = Look::None;               // what the line asked for by BeginLook decides
  float pendingGain_ = 0.0f;             // sight a clear line adds at FinishLook
  std::optional<glm::vec3> heardAlarm_;  // a shout: alerts at the next listen
  std::optional<glm::vec3> heardNoise_;  // a shot's area or a fall: suspicious at the next listen
  std::optional<glm::vec3> cover_;
  std::optional<glm::vec3> checkPoint_;
  glm::vec3 post_{0.0f};
  glm::vec3 lastKnown_{0.0f};  // where the player was when last seen or known
  bool postTaken_ = false;
  size_t patrolLeg_ = 0;  // index into the walk post, patrol..., back
  bool patrolReturning_ = false;
  int flankRoute_ = -1;                // the squad's flanking route being walked, if any
  size_t flankLeg_ = 0;                // its next point
  std::vector<int> fallenKnown_;       // the squad's fallen this guard has reacted to
  std::optional<glm::vec3> returnTo_;  // where the guard left its post or patrol
  double nextLook_ = 0.0;
  double actAt_ = 0.0;        // when a noticing guard acts
  double lastSeen_ = 0.0;     // when the guard last had the player in sight
  double suspectedAt_ = 0.0;  // when the latest thing worth checking came
  double searchUntil_ = 0.0;
  double staggeredUntil_ = -1.0;
  double stuckSince_ = -1.0;  // when a walk stopped making way
  float sight_ = 0.0f;
  int searchStep_ = 0;
  int number_ = 0;
  unsigned areaSeed_ = 0;
  bool wounded_ = false;
  bool legHit_ = false;
};

}  // namespace fps
