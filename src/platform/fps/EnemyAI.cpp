#include "platform/fps/EnemyAI.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/fps/Layers.h"
#include "platform/fps/Player.h"

namespace fps {
namespace {

constexpr int kPerceptionSlots = 8;          // a squad's looks are spread over this many parts of the interval
constexpr float kGiveUpAfter = 1.0f;         // seconds of closing in without making way
constexpr float kAlertedSightFactor = 1.5f;  // an alerted guard knows where to look

glm::vec3 Flat(glm::vec3 v) {
  v.y = 0.0f;
  return v;
}

}  // namespace

glm::vec3 EnemyAI::eye() const { return transform().position() + glm::vec3(0.0f, eyeHeight, 0.0f); }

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
  }
  nextLook_ = engine().time().time + perceptionInterval * static_cast<float>(phase) / kPerceptionSlots;
}

void EnemyAI::OnDisable() {
  if (squad) squad->Leave(*this);
}

void EnemyAI::Hear(std::span<const Noise> noises) {
  if (state_ != State::Guarding) return;
  const glm::vec3 here = transform().position();
  for (const Noise& noise : noises) {
    if (noise.source == this) continue;
    float range = noise.reach;
    if (noise.kind == NoiseKind::Shot) range = std::min(noise.reach, hearingRange);
    if (noise.kind == NoiseKind::Death) range = std::min(noise.reach, deathHearingRange);
    if (glm::length(noise.at - here) <= range) heard_ = noise.at;
  }
}

void EnemyAI::Notice(const glm::vec3& towards) {
  if (state_ != State::Guarding) return;
  state_ = State::Noticing;
  actAt_ = engine().time().time + reactionTime;
  heard_.reset();
  Face(towards);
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
  switch (state_) {
    case State::Guarding: Patrol(); break;
    case State::Noticing:
      if (now >= actAt_) BecomeAlerted();
      break;
    case State::TakingCover:
      if (MoveToward(*cover_, moveSpeed)) {
        state_ = State::InCover;
        lastSeen_ = now;
      }
      break;
    case State::InCover:
    case State::Holding:
      if (haveTarget) Face(target->transform().position());
      if (haveTarget && !seesTarget_ && now - lastSeen_ > advanceAfter && (!squad || squad->TryAdvance(*this))) {
        state_ = State::Advancing;
        stuckSince_ = -1.0;
      }
      break;
    case State::Advancing:
      if (haveTarget) Advance();
      break;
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
  const glm::vec3 targetEye = TargetEye();
  const float distance = glm::length(targetEye - eye());
  if (state_ == State::Guarding) {
    if (heard_) {
      Notice(*heard_);
      return std::nullopt;
    }
    if (distance > sightRange || !InView(targetEye)) return std::nullopt;
    look_ = Look::ForNotice;
    return std::make_pair(eye(), targetEye);
  }
  heard_.reset();
  if (!alerted()) return std::nullopt;
  if (distance > sightRange * kAlertedSightFactor) {
    seesTarget_ = false;
    return std::nullopt;
  }
  look_ = Look::ForAim;
  return std::make_pair(eye(), targetEye);
}

void EnemyAI::FinishLook(bool lineClear) {
  const Look look = std::exchange(look_, Look::None);
  if (look == Look::ForNotice && lineClear && target) Notice(target->transform().position());
  if (look == Look::ForAim) {
    seesTarget_ = lineClear;
    if (lineClear) lastSeen_ = engine().time().time;
  }
}

bool EnemyAI::LineToTarget() const {
  engine::RaycastHit hit;
  return !engine().physics().Linecast(eye(), TargetEye(), hit, kSightMask);
}

bool EnemyAI::InView(const glm::vec3& point) const {
  if (viewAngle >= 360.0f) return true;
  const glm::vec3 toPoint = Flat(point - eye());
  const glm::vec3 facing = Flat(transform().forward());
  if (glm::length(toPoint) < 1e-4f) return true;
  if (glm::length(facing) < 1e-4f) return false;
  const float cosine = glm::dot(glm::normalize(toPoint), glm::normalize(facing));
  return cosine >= std::cos(glm::radians(viewAngle * 0.5f));
}

void EnemyAI::BecomeAlerted() {
  const double now = engine().time().time;
  lastSeen_ = now;
  if (target) Face(target->transform().position());
  state_ = State::Holding;
  if (squad) {
    squad->Hear(NoiseKind::Shout, transform().position(), alertRange, this);
    FindCover();
  }
}

void EnemyAI::FindCover() {
  if (const glm::vec3* point = squad->ReserveCover(*this, transform().position())) {
    cover_ = *point;
    state_ = State::TakingCover;
  }
}

void EnemyAI::Face(const glm::vec3& point) {
  const glm::vec3 heading = Flat(point - transform().position());
  const float length = glm::length(heading);
  if (length <= 1e-4f) return;
  transform().SetRotation(glm::quatLookAt(-heading / length, glm::vec3(0.0f, 1.0f, 0.0f)));
}

bool EnemyAI::MoveToward(const glm::vec3& point, float speed) {
  const glm::vec3 here = transform().position();
  const glm::vec3 toGo = point - here;
  const float distance = glm::length(toGo);
  const float step = speed * engine().time().deltaTime;
  if (distance <= step) {
    transform().SetPosition(point);
    Moved();
    return true;
  }
  Face(point);
  transform().SetPosition(here + toGo * (step / distance));
  Moved();
  return false;
}

void EnemyAI::Patrol() {
  if (patrol.empty()) return;
  // Legs: 0 is the post, 1..n the patrol points; walked out and back.
  const glm::vec3 goal = patrolLeg_ == 0 ? post_ : patrol[patrolLeg_ - 1];
  if (!MoveToward(goal, patrolSpeed)) return;
  if (!patrolReturning_ && patrolLeg_ == patrol.size()) patrolReturning_ = true;
  if (patrolReturning_ && patrolLeg_ == 0) patrolReturning_ = false;
  patrolLeg_ = patrolReturning_ ? patrolLeg_ - 1 : patrolLeg_ + 1;
}

void EnemyAI::Advance() {
  const double now = engine().time().time;
  const glm::vec3 here = transform().position();
  const glm::vec3 toPlayer = Flat(target->transform().position() - here);
  const float distance = glm::length(toPlayer);
  Face(target->transform().position());
  const float step = std::min(moveSpeed * engine().time().deltaTime, distance - stoppingDistance);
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
      lastSeen_ = now;
    }
    return;
  }
  stuckSince_ = -1.0;
  transform().SetPosition(there);
  Moved();
}

void EnemyAI::Moved() {
  for (auto* collider : gameObject().GetComponentsInChildren<engine::Collider>())
    if (collider->isActiveAndEnabled()) engine().physics().Moved(*collider);
}

}  // namespace fps
