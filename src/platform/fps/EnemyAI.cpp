/*
 * Runs a guard as a state machine over state_, fed by looks and noises. Hear stores noises for the
 * next look, though a fall in plain sight alerts at once. BeginLook acts on what was heard and may
 * return a sight line to test; FinishLook must then follow with the answer, as look_ and
 * pendingGain_ carry the look between the two. Both lead to Suspect or Notice, BecomeAlerted
 * follows after the reaction time, and Update moves the guard by its state. Timers are stored
 * moments on the engine's clock, not countdowns.
 */
#include "platform/fps/EnemyAI.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/fps/Layers.h"
#include "platform/fps/Player.h"
#include "platform/fps/PlayerMovement.h"

namespace fps {
namespace {

constexpr int kPerceptionSlots = 8;             // a squad's looks are spread over this many parts of the interval
constexpr float kGiveUpAfter = 1.0f;            // seconds of walking without making way
constexpr float kAlertedSightFactor = 1.5f;     // an alerted guard knows where to look
constexpr float kCheckShort = 2.0f;             // metres short of a point to check a guard stops
constexpr float kLookAroundSpeed = 45.0f;       // degrees per second a checking guard turns
constexpr float kAreaShare = 0.15f;             // of the distance a heard shot's area spreads
constexpr float kLeastArea = 5.0f;              // metres: the smallest area a shot reveals
constexpr float kMovingSpeed = 0.1f;            // metres per second: a player faster than this is moving
constexpr float kFacingTolerance = 0.9999995f;  // cosine of the turn (0.06 degrees) too small to make

glm::vec3 Flat(glm::vec3 v) {
  v.y = 0.0f;
  return v;
}

}  // namespace

const char* AwarenessName(Awareness awareness) {
  switch (awareness) {
    case Awareness::Unaware: return "unaware";
    case Awareness::Suspicious: return "suspicious";
    case Awareness::Alerted: return "alerted";
    case Awareness::Searching: return "searching";
  }
  return "unaware";
}

// Noticing falls under the default and so already counts as Alerted here, while alerted() leaves
// it out. Code that must not restart a reaction tests this one; code about fighting or aiming
// tests alerted().
Awareness EnemyAI::awareness() const {
  switch (state_) {
    case State::Guarding: return Awareness::Unaware;
    case State::Suspicious: return Awareness::Suspicious;
    case State::Searching: return Awareness::Searching;
    default: return Awareness::Alerted;
  }
}

bool EnemyAI::alerted() const {
  return state_ == State::TakingCover || state_ == State::InCover || state_ == State::Holding ||
         state_ == State::Advancing;
}

bool EnemyAI::staggered() const { return engine().time().time < staggeredUntil_; }

glm::vec3 EnemyAI::eye() const {
  return transform().position() + glm::vec3(0.0f, wounded_ ? woundedEyeHeight : eyeHeight, 0.0f);
}

glm::vec3 EnemyAI::TargetEye() const {
  if (auto* player = target->GetComponent<Player>(); player && player->view)
    return player->view->transform().position();
  return target->transform().position() + glm::vec3(0.0f, 1.6f, 0.0f);
}

void EnemyAI::OnEnable() {
  if (!postTaken_) {
    post_ = transform().position();
    postTaken_ = true;
  }
  if (!squad) squad = GetComponentInParent<Squad>();
  if (!squad) squad = engine().FindFirstActive<Squad>();
  int phase = 0;
  if (squad) {
    squad->Join(*this);
    phase = squad->NextPhase(kPerceptionSlots);
    if (number_ == 0) number_ = squad->NextNumber();
  }
  areaSeed_ = static_cast<unsigned>(number_) * 2654435761u + 1u;
  // With an interval of 0.25 s, phase 3 of 8 puts the first look about 0.09 s from now, so a squad
  // enabled together does not cast all its lines in one frame.
  nextLook_ = engine().time().time + perceptionInterval * static_cast<float>(phase) / kPerceptionSlots;
}

void EnemyAI::OnDisable() {
  if (squad) squad->Leave(*this);
}

glm::vec3 EnemyAI::Area(const glm::vec3& at) {
  // A small generator of the guard's own, so a shot heard leaves the scene's random draws alone.
  const auto next = [this] {
    areaSeed_ = areaSeed_ * 1664525u + 1013904223u;
    return static_cast<float>(areaSeed_ >> 8) / static_cast<float>(1u << 24);
  };
  // A shot 100 m away may be placed up to 15 m off; one at 20 m would give 3 m and is raised to 5
  // m.
  const float spread = std::max(kLeastArea, kAreaShare * glm::length(Flat(at - transform().position())));
  const float around = next() * 2.0f * glm::pi<float>();
  // The square root spreads points evenly over the disc; without it they would crowd round the
  // true spot.
  const float out = std::sqrt(next()) * spread;
  return at + glm::vec3(std::cos(around), 0.0f, std::sin(around)) * out;
}

// One alarm and one noise are kept, so of several shots between two looks the last wins. A guard
// already noticing or alerted ignores them all.
void EnemyAI::Hear(std::span<const Noise> noises) {
  if (awareness() == Awareness::Alerted) return;
  const glm::vec3 here = transform().position();
  for (const Noise& noise : noises) {
    if (noise.source == this) continue;
    const float distance = glm::length(noise.at - here);
    switch (noise.kind) {
      case NoiseKind::Shout:
        if (distance <= noise.reach) heardAlarm_ = noise.at;
        break;
      case NoiseKind::Shot:
        if (distance <= std::min(noise.reach, hearingRange)) heardNoise_ = Area(noise.at);
        break;
      case NoiseKind::Death:
        // The fall is stored before WitnessFall runs, because a Notice there clears it; the other
        // way round a stale noise would be left behind.
        if (distance <= std::min(noise.reach, deathHearingRange)) heardNoise_ = noise.at;
        WitnessFall(noise.at);
        break;
    }
    if (awareness() == Awareness::Alerted) return;
  }
}

void EnemyAI::WitnessFall(const glm::vec3& at) {
  if (awareness() == Awareness::Alerted) return;
  const glm::vec3 chest = at + glm::vec3(0.0f, 1.0f, 0.0f);
  if (glm::length(chest - eye()) > sightRange || !InView(chest) || !LineTo(chest)) return;
  Notice(at);
}

void EnemyAI::Notice(const glm::vec3& towards) {
  if (awareness() == Awareness::Alerted) return;
  // Only the first departure is kept: a guard disturbed on its way back still returns to where it
  // first left off.
  if (state_ == State::Guarding && !returnTo_) returnTo_ = transform().position();
  state_ = State::Noticing;
  actAt_ = engine().time().time + reactionTime;
  heardAlarm_.reset();
  heardNoise_.reset();
  checkPoint_.reset();
  // Looks do not change this while the guard is alerted, so a later search starts from a full
  // sight and an early clear look alerts at once. At 0.15 a second it takes nearly 7 s out of view
  // to empty.
  sight_ = 1.0f;
  Face(towards);
}

void EnemyAI::Suspect(const glm::vec3& at) {
  const double now = engine().time().time;
  if (state_ == State::Searching) {
    // Already hunting: the search moves to the new place.
    lastKnown_ = at;
    searchStep_ = 0;
    checkPoint_ = at;
    // A new clue leaves at least half a search: with 30 s searches, 3 s left becomes 15 s and 20 s
    // left stays.
    searchUntil_ = std::max(searchUntil_, now + searchTime * 0.5);
    return;
  }
  if (state_ != State::Guarding && state_ != State::Suspicious) return;
  if (state_ == State::Guarding && !returnTo_) returnTo_ = transform().position();
  state_ = State::Suspicious;
  checkPoint_ = at;
  suspectedAt_ = now;
  stuckSince_ = -1.0;
  Face(at);
}

// wounded_ is read before it is set, so only the first hit calls for help. From then on the guard
// looks from the lower wounded eye height. A leg hit slows without staggering; any other hit
// starts the stagger again.
void EnemyAI::TakeHit(const DamageInfo& hit) {
  const bool firstWound = !wounded_;
  wounded_ = true;
  if (hit.part == BodyPart::Leg)
    legHit_ = true;
  else
    staggeredUntil_ = engine().time().time + staggerTime;
  // A round that hurts tells where it came from.
  if (awareness() != Awareness::Alerted) Notice(hit.attackerPosition);
  if (firstWound && squad) squad->Hear(NoiseKind::Shout, transform().position(), helpRange, this);
}

// Both places are passed on: LookForFallen leads others to where the guard fell, CheckForMissing
// to its empty post.
void EnemyAI::Fall() {
  if (squad) squad->RecordFallen(transform().position(), post_, gameObject());
}

void EnemyAI::Update() {
  const float dt = engine().time().deltaTime;
  if (!(dt > 0.0f)) return;
  if (!target)
    if (auto* player = engine().FindFirstActive<Player>()) target = player->gameObject();
  const bool haveTarget = target && target->activeInHierarchy();
  const double now = engine().time().time;
  if (alertOnStart && state_ == State::Guarding && haveTarget) Notice(target->transform().position());
  // A squad at work looks for all its members at once; a guard on its own looks for itself.
  if ((!squad || !squad->isActiveAndEnabled()) && LookDue(now))
    if (const auto line = BeginLook(now)) FinishLook(LineToTarget());
  // Checked after the look, so a staggered guard still sees and hears but does not walk or act on
  // its timers.
  if (staggered()) return;
  switch (state_) {
    case State::Guarding:
      if (returnTo_) {
        if (WalkToward(*returnTo_, Speed(patrolSpeed))) returnTo_.reset();
      } else {
        Patrol();
      }
      break;
    case State::Suspicious: Check(now); break;
    case State::Noticing:
      if (now >= actAt_) BecomeAlerted();
      break;
    case State::TakingCover:
      // cover_ always has a value here: BecomeAlerted and FindCover set it together with this
      // state.
      if (MoveToward(*cover_, Speed(moveSpeed))) {
        state_ = State::InCover;
        // Time spent running does not count as unseen: the waits for advancing and searching start
        // again at arrival.
        lastSeen_ = now;
      }
      break;
    case State::InCover:
    case State::Holding:
      if (haveTarget) Face(target->transform().position());
      if (alarmPost) break;  // a warden stays by what he guards
      // With the defaults a guard asks to advance from 8 s unseen, and if still refused past 20 s
      // it searches. TryAdvance stands last so the squad is asked only when the guard is ready to
      // go.
      if (haveTarget && !seesTarget_ && now - lastSeen_ > advanceAfter && (!squad || squad->TryAdvance(*this))) {
        state_ = State::Advancing;
        stuckSince_ = -1.0;
        flankRoute_ = squad ? squad->FlankRoute(transform().position()) : -1;
        flankLeg_ = 0;
      } else if (!seesTarget_ && now - lastSeen_ > searchAfter) {
        StartSearch(now);
      }
      break;
    case State::Advancing:
      if (haveTarget) Advance();
      break;
    case State::Searching: Search(now); break;
  }
}

std::optional<std::pair<glm::vec3, glm::vec3>> EnemyAI::BeginLook(double now) {
  // A long pause must not leave a backlog of looks.
  nextLook_ = std::max(nextLook_ + perceptionInterval, now);
  look_ = Look::None;
  if (!target || !target->activeInHierarchy()) {
    seesTarget_ = false;
    return std::nullopt;
  }
  if (awareness() == Awareness::Alerted) {
    heardAlarm_.reset();
    heardNoise_.reset();
  } else {
    // A shout outranks other noises and sight, and ends the look. A lesser noise is cleared before
    // Suspect and the look goes on, so the player can still be spotted in it.
    if (heardAlarm_) {
      Notice(*heardAlarm_);
      return std::nullopt;
    }
    if (heardNoise_) Suspect(*std::exchange(heardNoise_, std::nullopt));
    if (state_ == State::Guarding || state_ == State::Suspicious) LookForFallen();
  }
  if (state_ == State::Noticing) return std::nullopt;  // reacting already
  const glm::vec3 targetEye = TargetEye();
  const float distance = glm::length(targetEye - eye());
  if (!alerted()) {
    if (distance > sightRange || !InView(targetEye)) {
      sight_ = std::max(0.0f, sight_ - sightFade * perceptionInterval);
      return std::nullopt;
    }
    // At 30 m dead ahead a still, standing player takes 1 s, so a clear look adds 0.25. From
    // nothing, the second look reaches 0.5, past suspectAt, and waryFactor then makes the third
    // add about 0.42.
    pendingGain_ = perceptionInterval / SpotSeconds(distance, targetEye);
    look_ = Look::ForSight;
    return std::make_pair(eye(), targetEye);
  }
  // An alerted guard looks all round, with no InView test, out to 165 m by default; beyond that
  // lastSeen_ simply ages.
  if (distance > sightRange * kAlertedSightFactor) {
    seesTarget_ = false;
    return std::nullopt;
  }
  look_ = Look::ForAim;
  return std::make_pair(eye(), targetEye);
}

void EnemyAI::FinishLook(bool lineClear) {
  // Taking look_ out first makes a second answer to the same look do nothing.
  const Look look = std::exchange(look_, Look::None);
  if (!target) return;
  const glm::vec3 seen = target->transform().position();
  if (look == Look::ForSight) {
    if (!lineClear) {
      sight_ = std::max(0.0f, sight_ - sightFade * perceptionInterval);
      return;
    }
    sight_ = std::min(1.0f, sight_ + pendingGain_);
    if (sight_ >= 1.0f) {
      lastKnown_ = seen;
      if (squad) squad->MarkSpotted();
      Notice(seen);
    } else if (sight_ >= suspectAt) {
      Suspect(seen);
    }
  }
  if (look == Look::ForAim) {
    seesTarget_ = lineClear;
    if (lineClear) {
      // Knowing where the player is is not seeing him: a guard looking the other way has not.
      if (squad && InView(TargetEye())) squad->MarkSpotted();
      lastSeen_ = engine().time().time;
      lastKnown_ = seen;
    }
  }
}

float EnemyAI::SpotSeconds(float distance, const glm::vec3& targetEye) const {
  float seconds = spotTime * (1.0f + distance / std::max(spotDistance, 1e-3f));
  if (viewAngle < 360.0f) {
    const glm::vec3 toPoint = Flat(targetEye - eye());
    const glm::vec3 facing = Flat(transform().forward());
    if (glm::length(toPoint) > 1e-4f && glm::length(facing) > 1e-4f) {
      const float cosine = std::clamp(glm::dot(glm::normalize(toPoint), glm::normalize(facing)), -1.0f, 1.0f);
      const float offCentre =
          std::clamp(glm::degrees(std::acos(cosine)) / std::max(viewAngle * 0.5f, 1e-3f), 0.0f, 1.0f);
      // Squared, so the centre stays quick: with viewAngle 120 and coneEdgeFactor 3, 30 degrees
      // off is halfway out and costs 1.5 times, 60 degrees costs 3.
      seconds *= 1.0f + (coneEdgeFactor - 1.0f) * offCentre * offCentre;
    }
  }
  if (auto* player = target->GetComponent<Player>(); player && player->movement) {
    if (player->movement->crouched()) seconds *= crouchedFactor;
    if (player->movement->speed() > kMovingSpeed) seconds *= movingFactor;
  }
  if (state_ == State::Suspicious || state_ == State::Searching) seconds *= waryFactor;
  return std::max(seconds, 1e-3f);
}

bool EnemyAI::LineToTarget() const { return LineTo(TargetEye()); }

bool EnemyAI::LineTo(const glm::vec3& point) const {
  engine::RaycastHit hit;
  return !engine().physics().Linecast(eye(), point, hit, kSightMask);
}

// Only the heading counts, so height never hides a point. A 120 degree cone accepts a cosine of
// 0.5 or more, 60 degrees to either side.
bool EnemyAI::InView(const glm::vec3& point) const {
  if (viewAngle >= 360.0f) return true;
  const glm::vec3 toPoint = Flat(point - eye());
  const glm::vec3 facing = Flat(transform().forward());
  if (glm::length(toPoint) < 1e-4f) return true;
  if (glm::length(facing) < 1e-4f) return false;
  const float cosine = glm::dot(glm::normalize(toPoint), glm::normalize(facing));
  return cosine >= std::cos(glm::radians(viewAngle * 0.5f));
}

// Reacts to at most one body per look, marking it known only once seen, so one out of view can be
// found later. The guard goes to where the comrade fell, not where the body lies now.
void EnemyAI::LookForFallen() {
  if (!squad) return;
  for (const Fallen& fallen : squad->fallen()) {
    if (!fallen.body || std::find(fallenKnown_.begin(), fallenKnown_.end(), fallen.id) != fallenKnown_.end()) continue;
    const glm::vec3 body = fallen.body->transform().position() + glm::vec3(0.0f, 0.3f, 0.0f);
    if (glm::length(body - eye()) > bodySightRange || !InView(body) || !LineTo(body)) continue;
    fallenKnown_.push_back(fallen.id);
    Suspect(fallen.at);
    return;
  }
}

// Shares fallenKnown_ with LookForFallen, so a comrade raises this guard's suspicion once, whether
// missed at his post or found.
void EnemyAI::CheckForMissing(const glm::vec3& patrolPoint) {
  if (!squad) return;
  for (const Fallen& fallen : squad->fallen()) {
    if (std::find(fallenKnown_.begin(), fallenKnown_.end(), fallen.id) != fallenKnown_.end()) continue;
    if (glm::length(Flat(fallen.post - patrolPoint)) > missingRange) continue;
    // A comrade who should stand near here is not at his post.
    fallenKnown_.push_back(fallen.id);
    Suspect(fallen.post);
    return;
  }
}

void EnemyAI::BecomeAlerted() {
  const double now = engine().time().time;
  lastSeen_ = now;
  if (target) {
    lastKnown_ = target->transform().position();
    Face(lastKnown_);
  }
  // Set before the squad is asked: set afterwards, it would overwrite TakingCover if the squad
  // called FindCover straight away.
  state_ = State::Holding;
  if (squad) squad->Hear(NoiseKind::Shout, transform().position(), alertRange, this);
  if (alarmPost) {
    cover_ = *alarmPost;
    state_ = State::TakingCover;
  } else if (squad) {
    squad->AskForCover(*this);
  }
}

void EnemyAI::FindCover() {
  if (const glm::vec3* point = squad->ReserveCover(*this, transform().position())) {
    cover_ = *point;
    state_ = State::TakingCover;
  }
}

// The time runs from the last clue, not from arrival: at 1.5 m/s, 8 s allow about 12 m of walking
// before the guard gives up. Guarding then follows returnTo_ to where it left.
void EnemyAI::Check(double now) {
  if (checkPoint_) {
    if (WalkToward(*checkPoint_, Speed(patrolSpeed))) checkPoint_.reset();
  } else {
    // At the place: looking round it.
    const float turn = glm::radians(kLookAroundSpeed) * engine().time().deltaTime;
    transform().SetRotation(glm::angleAxis(turn, glm::vec3(0.0f, 1.0f, 0.0f)) * transform().rotation());
  }
  if (now - suspectedAt_ > suspicionTime) {
    state_ = State::Guarding;
    checkPoint_.reset();
  }
}

void EnemyAI::StartSearch(double now) {
  if (squad) {
    squad->ReleaseCover(*this);
    squad->StopAdvancing(*this);
  }
  cover_.reset();
  state_ = State::Searching;
  searchUntil_ = now + searchTime;
  searchStep_ = 0;
  checkPoint_ = lastKnown_;
  stuckSince_ = -1.0;
}

void EnemyAI::Search(double now) {
  if (now >= searchUntil_) {
    // Nothing found: a last wary look here, then back to the post.
    state_ = State::Suspicious;
    suspectedAt_ = now;
    checkPoint_.reset();
    return;
  }
  if (checkPoint_ && !WalkToward(*checkPoint_, Speed(moveSpeed))) return;
  // The next point of the search: four to a ring, each ring wider.
  ++searchStep_;
  // Step 1 lies on ring 1 at 135 degrees, 8 m out, followed by 225, 315 and 45. Step 5 opens ring
  // 2 at 180 degrees and 16 m, turned by 45 degrees so its points fall between those of ring 1.
  const int ringNumber = 1 + (searchStep_ - 1) / 4;
  const float ring = static_cast<float>(ringNumber);
  const float around = glm::radians(90.0f * static_cast<float>(searchStep_) + 45.0f * ring);
  checkPoint_ = lastKnown_ + glm::vec3(std::cos(around), 0.0f, std::sin(around)) * searchRadius * ring;
}

void EnemyAI::Face(const glm::vec3& point) {
  const glm::vec3 heading = Flat(point - transform().position());
  const float length = glm::length(heading);
  if (length <= 1e-4f) return;
  // Already upright and facing that way (within a few hundredths of a degree): left as it
  // stands, so a guard holding still costs the physics nothing.
  const glm::quat rotation = transform().rotation();
  const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f), up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
  if (glm::dot(forward, heading / length) > kFacingTolerance && up.y > kFacingTolerance) return;
  // quatLookAt points -Z along its argument, and forward here is +Z, hence the negated heading.
  transform().SetRotation(glm::quatLookAt(-heading / length, glm::vec3(0.0f, 1.0f, 0.0f)));
}

// Moves straight in three dimensions without asking the physics, so the way must be clear. Landing
// exactly on the point prevents overshoot, and past that test distance is above zero for the
// division.
bool EnemyAI::MoveToward(const glm::vec3& point, float speed) {
  const glm::vec3 here = transform().position();
  const glm::vec3 toGo = point - here;
  const float distance = glm::length(toGo);
  const float step = speed * engine().time().deltaTime;
  if (distance <= step) {
    transform().SetPosition(point);
    return true;
  }
  Face(point);
  transform().SetPosition(here + toGo * (step / distance));
  return false;
}

// Arrival is within 0.5 m on the flat (2.0 * 0.25), or one step if longer. Making under a tenth of
// a step counts as stuck, and after a second of it the walk returns true, so true does not prove
// the guard is at the point.
bool EnemyAI::WalkToward(const glm::vec3& point, float speed) {
  const double now = engine().time().time;
  const glm::vec3 here = transform().position();
  const glm::vec3 toGo = Flat(point - here);
  const float distance = glm::length(toGo);
  const float step = speed * engine().time().deltaTime;
  if (distance <= std::max(step, kCheckShort * 0.25f)) {
    stuckSince_ = -1.0;
    return true;
  }
  Face(point);
  const glm::vec3 there = MoveOnGround(engine().physics(), here, toGo * (std::min(step, distance) / distance), body);
  if (glm::length(Flat(there - here)) < 0.1f * step) {
    if (stuckSince_ < 0.0) stuckSince_ = now;
    if (now - stuckSince_ > kGiveUpAfter) {
      stuckSince_ = -1.0;
      return true;  // no way on: as far as this guard gets
    }
    return false;
  }
  stuckSince_ = -1.0;
  transform().SetPosition(there);
  return false;
}

void EnemyAI::Patrol() {
  if (patrol.empty()) return;
  // Legs: 0 is the post, 1..n the patrol points; walked out and back.
  const glm::vec3 goal = patrolLeg_ == 0 ? post_ : patrol[patrolLeg_ - 1];
  if (!MoveToward(goal, Speed(patrolSpeed))) return;
  CheckForMissing(goal);
  if (!patrolReturning_ && patrolLeg_ == patrol.size()) patrolReturning_ = true;
  if (patrolReturning_ && patrolLeg_ == 0) patrolReturning_ = false;
  // With two points the legs run 0, 1, 2, 1, 0, 1. The direction flips at either end first, so the
  // leg stays within 0..n. patrol must not shrink meanwhile, as the leg indexes it unchecked.
  patrolLeg_ = patrolReturning_ ? patrolLeg_ - 1 : patrolLeg_ + 1;
}

void EnemyAI::Advance() {
  // First the way round, when the squad has one, then straight at the player.
  if (squad && flankRoute_ >= 0 && flankRoute_ < static_cast<int>(squad->flankRoutes.size())) {
    const auto& route = squad->flankRoutes[static_cast<size_t>(flankRoute_)];
    if (flankLeg_ < route.size()) {
      if (WalkToward(route[flankLeg_], Speed(moveSpeed))) ++flankLeg_;
      return;
    }
  }
  const double now = engine().time().time;
  const glm::vec3 here = transform().position();
  const glm::vec3 toPlayer = Flat(target->transform().position() - here);
  const float distance = glm::length(toPlayer);
  Face(target->transform().position());
  // The last step is cut to end at stoppingDistance: 1.53 m away, a 0.06 m step becomes 0.03. A
  // positive step also means distance is above zero for the division below.
  const float step = std::min(Speed(moveSpeed) * engine().time().deltaTime, distance - stoppingDistance);
  if (step <= 0.0f) {
    stuckSince_ = -1.0;
    return;
  }
  const glm::vec3 there = MoveOnGround(engine().physics(), here, toPlayer * (step / distance), body);
  if (glm::length(Flat(there - here)) < 0.1f * step) {
    if (stuckSince_ < 0.0) stuckSince_ = now;
    if (now - stuckSince_ > kGiveUpAfter) {
      // Nowhere to go: back to fighting from here, and another may try.
      if (squad) squad->StopAdvancing(*this);
      state_ = State::Holding;
      // Restarting the wait keeps the guard from asking to advance again at once.
      lastSeen_ = now;
    }
    return;
  }
  stuckSince_ = -1.0;
  transform().SetPosition(there);
}

}  // namespace fps
