// The mission probe's aimed play: what a script's aim, shoot, reload, switch, crouch and walk
// do. Each goes through the player's own controls, so a script plays as a player does.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "GameProbes.h"
#include "MissionReach.h"
#include "mission/Hostage.h"
#include "TextFormat.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "content/GameContent.h"
#include "content/MissionGoals.h"
#include "platform/fps/BodyPartDamageReceiver.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/EnemyAI.h"
#include "platform/fps/Squad.h"
#include "platform/fps/MissionInput.h"
#include "platform/fps/Player.h"
#include "platform/fps/PlayerInput.h"
#include "platform/fps/PlayerMovement.h"
#include "platform/fps/Sway.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponManager.h"
#include "profile/PlayerRecordsManager.h"

namespace app {
namespace {

using reach::Enemies;
using reach::Live;
using reach::Mission;
using reach::Started;

constexpr float kArrivedMetres = 0.25f;     // a route point counts as reached this close
// Counted in calls to WalkToward, not in time: 180 calls in a row without a gain are allowed, and
// the 181st gives up.
constexpr long long kStuckFrames = 3 * 60;  // a walk that gets no closer for this long is stuck
// The least gain that counts as progress. Smaller gains leave the stored closest distance alone,
// so a slow walk still counts once the gains add up: from 2.00 m, a reading of 1.96 m is no gain
// and 1.94 m is one.
constexpr float kCloserMetres = 0.05f;

const char* Name(Target target) {
  switch (target) {
    case Target::Enemy: return "enemy";
    case Target::Barrel: return "barrel";
    case Target::Mine: return "mine";
    case Target::Key: return "key";
    case Target::Hostage: return "hostage";
    case Target::Guard: return "guard";
  }
  return "target";
}

// The collider's centre is an offset along the object's own axes, so it is turned with the object
// before it is added to the position. Scale plays no part here.
glm::vec3 Centre(const engine::Collider& collider) {
  return collider.transform().position() + collider.transform().rotation() * collider.center;
}

// Where a shot at the object should meet it: the centre of its solid body, or of its head.
// Empty when it has no head.
std::optional<glm::vec3> AimPoint(engine::GameObject& object, bool head) {
  // The first active part marked as the head wins. A head without a collider still gives a point,
  // its own position; an object with no such part gives none.
  if (head) {
    for (auto* part : object.GetComponentsInChildren<fps::BodyPartDamageReceiver>()) {
      if (!part->isHead || !part->isActiveAndEnabled()) continue;
      if (auto* collider = part->GetComponent<engine::Collider>()) return Centre(*collider);
      return part->transform().position();
    }
    return std::nullopt;
  }
  // The solid body: the object's own collider first, then one below that is no body part.
  for (auto* collider : object.GetComponents<engine::Collider>())
    if (!collider->isTrigger && collider->isActiveAndEnabled()) return Centre(*collider);
  // Body parts are left out here, so a shot at the body is not sent at a limb or the head that
  // happens to come first among the children.
  for (auto* collider : object.GetComponentsInChildren<engine::Collider>())
    if (!collider->isTrigger && collider->isActiveAndEnabled() &&
        !collider->GetComponent<fps::BodyPartDamageReceiver>())
      return Centre(*collider);
  // Last resorts: an enabled collider of whatever kind, triggers and body parts included, then the
  // object's own position. A body aim therefore ends with a point in every case, and an empty
  // result can come from a head aim alone.
  for (auto* collider : object.GetComponentsInChildren<engine::Collider>())
    if (collider->isActiveAndEnabled()) return Centre(*collider);
  return object.transform().position();
}

// The targets that can still be aimed at. The order matters: AimAt and NoteNearestTarget number
// barrels and mines by their place in this list, so when the second of three drops out, the third
// becomes number 2. The enemy, key and hostage cases read Enemies() without a check, so a mission
// must be in progress.
std::vector<engine::GameObject*> Remaining(Target target) {
  switch (target) {
    case Target::Guard: {
      std::vector<engine::GameObject*> standing;
      for (fps::EnemyAI* guard : reach::StandingGuards()) standing.push_back(&guard->gameObject());
      return standing;
    }
    case Target::Enemy: {
      std::vector<engine::GameObject*> alive;
      for (auto* enemy : Live(Enemies()->activeEnemies)) {
        // An enemy with no damage receiver cannot be marked dead, so it counts as alive.
        auto* receiver = enemy->GetComponent<fps::CharacterDamageReceiver>();
        if (!receiver || !receiver->dead) alive.push_back(enemy);
      }
      return alive;
    }
    case Target::Barrel: return reach::Barrels();
    case Target::Mine: return reach::Mines();
    case Target::Key:
      // An inactive key, whether still hidden or already taken, gives an empty list.
      if (Enemies()->key && Enemies()->key->activeInHierarchy()) return {Enemies()->key.get()};
      return {};
    case Target::Hostage:
      if (Enemies()->hostage && Enemies()->hostage->activeInHierarchy()) return {Enemies()->hostage.get()};
      return {};
  }
  return {};
}

// Length over the ground, with height left out, so steps and slopes do not keep a route point from
// being reached.
float Flat(const glm::vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// Where a route is joined from here: the point after the nearest place on it, then the rest.
// A player who strayed a little walks back onto the route, not to its start.
std::vector<glm::vec3> RouteFrom(const glm::vec3& here, const std::vector<glm::vec3>& route) {
  // With the route (0,0), (10,0), (10,10) and the player at (4,1), the first stretch passes 1 m
  // away and the second 6 m away, so the walk joins at (10,0) and leaves out the start.
  if (route.empty()) return {};
  size_t next = 0;
  float best = Flat(route[0] - here);
  for (size_t i = 0; i + 1 < route.size(); ++i) {
    const glm::vec3 a = route[i], b = route[i + 1];
    const glm::vec2 ab(b.x - a.x, b.z - a.z), ah(here.x - a.x, here.z - a.z);
    const float length2 = glm::dot(ab, ab);
    // The clamp keeps the nearest place between the two ends of the stretch. Two equal points in a
    // row would divide by zero, so such a stretch is measured from its first point.
    const float t = length2 > 0 ? std::clamp(glm::dot(ah, ab) / length2, 0.0f, 1.0f) : 0.0f;
    const float distance = glm::length(ah - ab * t);
    // A tie keeps the earlier choice: a player who stands before the route's beginning is nearest
    // to route[0] and so walks there first.
    if (distance < best) {
      best = distance;
      next = i + 1;
    }
  }
  return {route.begin() + static_cast<long>(next), route.end()};
}

// The player's controls: every aimed command goes through them.
fps::PlayerInput* Controls(engine::Engine& engine) {
  // Null both when there is no active player and when the player has no input; callers treat the
  // two alike.
  auto* player = engine.FindFirstActive<fps::Player>();
  return player ? player->input.get() : nullptr;
}

// Why a shot or a walk cannot go on: the keys do not count now.
std::string NotCounting(const engine::Engine& engine) {
  // Meant to be asked after the input has said that it does not count. If the phase itself would
  // let keys count, the player's death is the reason left; otherwise the phase's name is the
  // reason.
  const fps::MissionPhase phase = fps::CurrentMissionPhase(engine);
  return fps::MissionInputCounts(phase) ? std::string("the player is dead") : fps::MissionPhaseName(phase);
}

// Rounds to hundredths before printing, so 12.3456 reads 12.35.
std::string Degrees(float degrees) { return ShortestNumber(std::round(degrees * 100.0f) / 100.0f); }

}  // namespace

// Without a player the line keeps all its fields, with weapon=-1 and zeros, so a reader can rely
// on its shape.
std::string GameMissionProbe::AimedStatus() const {
  int weaponIndex = -1, ammo = 0, reserve = 0;
  float yaw = 0, pitch = 0;
  if (const fps::PlayerInput* input = Controls(engine_)) {
    weaponIndex = input->WeaponIndex();
    ammo = input->Ammo();
    reserve = input->Reserve();
    yaw = input->YawDegrees();
    pitch = input->PitchDegrees();
  }
  int alerted = 0;
  // Remaining has already left out the dead, so a guard who fell while alerted is not counted.
  for (auto* enemy : Remaining(Target::Enemy))
    if (auto* ai = enemy->GetComponent<fps::EnemyAI>(); ai && ai->awareness() == fps::Awareness::Alerted) ++alerted;
  const fps::Squad* squad = engine_.FindFirstActive<fps::Squad>();
  // A mission without a squad reads as unseen.
  const fps::Alarm alarm = squad ? squad->alarm() : fps::Alarm::Unseen;
  return "weapon=" + std::to_string(weaponIndex) + " ammo=" + std::to_string(ammo) +
         " reserve=" + std::to_string(reserve) + " alerted=" + std::to_string(alerted) +
         " spotted=" + fps::AlarmName(alarm) + " barrels=" + std::to_string(reach::Barrels().size()) +
         " mines=" + std::to_string(reach::Mines().size()) + " yaw=" + Degrees(yaw) + " pitch=" + Degrees(pitch) +
         " state=" + fps::MissionPhaseName(fps::CurrentMissionPhase(engine_)) + StarsStatus();
}

// On the completed screen, what the ending earned: " stars=N".
std::string GameMissionProbe::StarsStatus() const {
  // An empty result adds nothing, so the status line then ends with its state field.
  if (fps::CurrentMissionPhase(engine_) != fps::MissionPhase::Completed) return {};
  const auto* goals = engine_.FindFirstActive<content::MissionGoals>();
  // Survival has no stars to show, and before the result is recorded the count is not given out.
  if (!goals || goals->survival || !goals->recorded()) return {};
  return " stars=" + std::to_string(goals->starsEarned());
}

// The way laid down for this mission to the key or the hostage. An empty route is a valid answer:
// WalkToward then heads straight for the goal.
std::vector<glm::vec3> GameMissionProbe::AuthoredRoute(Target target) const {
  if (!content_) return {};
  const int story = PlayerRecordsManager::GetMap();
  // Story 2 reads the second story's level; every other value is taken as story one, here and in
  // the choice of missions below.
  const int number = story == 2 ? PlayerRecordsManager::GetCurrentLevelOfStoryTwo()
                                : PlayerRecordsManager::GetCurrentLevelOfStoryOne();
  const auto& missions = story == 2 ? content_->storyTwo.missions : content_->storyOne.missions;
  // Levels count from 1 and the list from 0: level 3 reads missions[2], and level 0 or one past
  // the end has no route.
  if (number < 1 || number > static_cast<int>(missions.size())) return {};
  const content::RouteData& routes = missions[static_cast<size_t>(number - 1)].routes;
  return target == Target::Key ? routes.key : routes.hostage;
}

// Returns an empty string once the aim is set, otherwise the reason it was not. Number 0 means the
// nearest target; a guard goes by his own number, and the other kinds by their place in the
// Remaining list.
std::string GameMissionProbe::AimAt(Target target, long long number, bool head) {
  if (!Started()) return "the mission has not started: press Play first";
  auto* player = engine_.FindFirstActive<fps::Player>();
  fps::PlayerInput* input = Controls(engine_);
  if (!player || !player->view || !input) return "no player in the mission";
  const std::vector<engine::GameObject*> targets = Remaining(target);
  const std::string what = Name(target);
  if (target == Target::Key && Enemies()->key && targets.empty()) return "the key has not been revealed";
  if (targets.empty()) return "there is no " + what + " to aim at";
  const glm::vec3 eye = player->view->transform().position();
  engine::GameObject* chosen = nullptr;
  std::string named = what;
  if (number == 0) {
    float nearest = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
      // Nearness is measured from the eye to the object's origin, not to the point that will be
      // aimed at.
      const float distance = glm::length(targets[i]->transform().position() - eye);
      if (!chosen || distance < nearest) {
        chosen = targets[i];
        nearest = distance;
        named = what + " " + std::to_string(i + 1);
      }
    }
  } else if (target == Target::Guard) {
    // A guard keeps his number when others fall, so asking for one who is down gives an error and
    // does not quietly aim at another.
    for (fps::EnemyAI* guard : reach::StandingGuards())
      if (guard->number() == number) chosen = &guard->gameObject();
    if (!chosen) return "there is no guard " + std::to_string(number) + " standing";
    named = "guard " + std::to_string(number);
  } else {
    if (number > static_cast<long long>(targets.size()))
      return "there is no " + what + " " + std::to_string(number) + " (" + std::to_string(targets.size()) +
             " remaining)";
    chosen = targets[static_cast<size_t>(number - 1)];
    named = what + " " + std::to_string(number);
  }
  // Asking for the head of something without one, such as a barrel, ends here with a message, and
  // the aim stays where it was.
  const std::optional<glm::vec3> point = AimPoint(*chosen, head);
  if (!point) return named + " has no head to aim at";
  const glm::vec3 to = *point - eye;
  const float flat = Flat(to);
  // With the point practically at the eye there is no direction to turn to.
  if (flat < 1e-4f && std::abs(to.y) < 1e-4f) return "the player stands on " + named;
  // The aim is set outright, not turned by an amount. Yaw runs from +z towards +x and pitch is
  // positive upwards: an offset of (1, 0, 1) gives yaw 45 and pitch 0, and (0, 1, 1) gives yaw 0
  // and pitch 45.
  input->SetAim(glm::degrees(std::atan2(to.x, to.z)), glm::degrees(std::atan2(to.y, flat)));
  return {};
}

// The target nearest the aim (a guard by his head, a barrel or a mine by its body) and how far
// off the aim it stands, worked out as `aim at` turns: turning and pitching by the degrees
// shown lands where `aim at` would.
void GameMissionProbe::NoteNearestTarget(MissionView& view) const {
  // The view must arrive with nearestTarget empty, because an empty name is what marks that no
  // candidate has been taken yet.
  auto* player = engine_.FindFirstActive<fps::Player>();
  const fps::PlayerInput* input = Controls(engine_);
  if (!Started() || !player || !player->view || !input) return;
  const glm::vec3 eye = player->view->transform().position();
  const float yaw = input->YawDegrees(), pitch = input->PitchDegrees();
  float best = 0;
  const auto consider = [&](const std::string& name, const glm::vec3& point) {
    const glm::vec3 to = point - eye;
    const float flat = Flat(to);
    if (flat < 1e-4f && std::abs(to.y) < 1e-4f) return;
    // Brings the turn into -180 to 180, the short way round: with the aim at 170 and the target at
    // -170, the difference of -340 becomes 20 to the right.
    const float right = std::remainder(glm::degrees(std::atan2(to.x, to.z)) - yaw, 360.0f);
    const float above = glm::degrees(std::atan2(to.y, flat)) - pitch;
    // Left squared, since it is only compared with other such values.
    const float off = right * right + above * above;
    // On a tie the first one considered stays, and guards are considered before barrels and mines.
    if (!view.nearestTarget.empty() && off >= best) return;
    best = off;
    view.nearestTarget = name;
    view.nearestAboveDegrees = above;
    view.nearestRightDegrees = right;
  };
  // A guard without an active head part is passed over.
  for (fps::EnemyAI* guard : reach::StandingGuards())
    if (const std::optional<glm::vec3> head = AimPoint(guard->gameObject(), true))
      consider("guard " + std::to_string(guard->number()), *head);
  for (const Target kind : {Target::Barrel, Target::Mine}) {
    const std::vector<engine::GameObject*> left = Remaining(kind);
    for (size_t i = 0; i < left.size(); ++i)
      if (const std::optional<glm::vec3> body = AimPoint(*left[i], false))
        consider(std::string(Name(kind)) + " " + std::to_string(i + 1), *body);
  }
}

std::string GameMissionProbe::AimAngles(float yawDegrees, float pitchDegrees) {
  if (!Started()) return "the mission has not started: press Play first";
  fps::PlayerInput* input = Controls(engine_);
  if (!input) return "no player in the mission";
  input->SetAim(yawDegrees, pitchDegrees);
  return {};
}

// The returned text is an error with the command itself; `shot` says why no round left. After a
// round has left, `shot` stays empty, and the result arrives through the listener that Pull sets
// up.
std::string GameMissionProbe::Fire(std::string& shot) {
  if (!Started()) return "the mission has not started: press Play first";
  fps::PlayerInput* input = Controls(engine_);
  auto* player = engine_.FindFirstActive<fps::Player>();
  if (!input || !player) return "no player in the mission";
  shot.clear();
  const fps::FireReport report = Pull(*player);
  // The reason is read from the controls after the trigger pull, broadest first: keys that do not
  // count explain the failure before an empty hand or a reload does.
  if (report.fired()) {
    // Its line comes when it lands.
  } else if (!input->Counts()) {
    shot = "none (" + NotCounting(engine_) + ")";
  } else if (input->WeaponIndex() < 0) {
    shot = "none (no weapon in hand)";
  } else if (input->Reloading()) {
    shot = "none (reloading)";
  } else {
    // "Not ready" covers what is left: rounds in the weapon and no reload under way, yet no shot.
    shot = input->Ammo() <= 0 ? "none (empty)" : "none (not ready)";
  }
  return {};
}

// An empty result means that the request reached the controls, not that the weapon is now loading.
// The same holds for SwitchWeapon, Crouch and Breath.
std::string GameMissionProbe::Reload() {
  if (!Started()) return "the mission has not started: press Play first";
  fps::PlayerInput* input = Controls(engine_);
  if (!input) return "no player in the mission";
  input->Reload();
  return {};
}

std::string GameMissionProbe::SwitchWeapon() {
  if (!Started()) return "the mission has not started: press Play first";
  fps::PlayerInput* input = Controls(engine_);
  if (!input) return "no player in the mission";
  input->SwitchWeapon();
  return {};
}

// Sets the stance asked for and does not toggle it, so a repeated command asks for the same
// stance.
std::string GameMissionProbe::Crouch(bool on) {
  if (!Started()) return "the mission has not started: press Play first";
  fps::PlayerInput* input = Controls(engine_);
  if (!input) return "no player in the mission";
  input->SetCrouched(on);
  return {};
}

std::string GameMissionProbe::Breath(bool hold) {
  if (!Started()) return "the mission has not started: press Play first";
  fps::PlayerInput* input = Controls(engine_);
  if (!input) return "no player in the mission";
  input->HoldBreath(hold);
  return {};
}

glm::vec2 GameMissionProbe::SwayMils() const {
  auto* player = engine_.FindFirstActive<fps::Player>();
  return player && player->sway ? player->sway->OffsetMils() : glm::vec2(0.0f);
}

float GameMissionProbe::RecoilDegrees() const {
  auto* player = engine_.FindFirstActive<fps::Player>();
  const fps::Weapon* weapon = player && player->weapons ? player->weapons->CurrentWeapon() : nullptr;
  return weapon ? weapon->recoilDegrees : 0.0f;
}

// Without controls the answer is 1, which leaves the picture at its plain size.
float GameMissionProbe::Magnification() const {
  const fps::PlayerInput* input = Controls(engine_);
  return input ? input->Magnification() : 1.0f;
}

// Both amounts are relative to where the player faces; WalkToward passes a pair whose combined
// length is at most 1.
std::string GameMissionProbe::Move(float forward, float right) {
  if (!Started()) return "the mission has not started: press Play first";
  fps::PlayerInput* input = Controls(engine_);
  if (!input) return "no player in the mission";
  input->Move(forward, right);
  return {};
}

// One step of a walk. Call it first with `starting` true, then again each frame with it false
// until `arrived` is true or a reason comes back; an empty string with `arrived` false means go
// on. The route, the current leg and the progress count are kept in members between calls, so one
// walk runs at a time and a new start replaces it.
std::string GameMissionProbe::WalkToward(Target target, bool starting, bool& arrived) {
  arrived = false;
  if (!Started()) return "the mission has not started: press Play first";
  auto* player = engine_.FindFirstActive<fps::Player>();
  fps::PlayerInput* input = Controls(engine_);
  if (!player || !player->movement || !input) return "no player in the mission";
  const std::string what = Name(target);
  engine::GameObject* goal = target == Target::Key ? Enemies()->key.get() : Enemies()->hostage.get();
  if (!goal) return "this mission has no " + what;
  if (target == Target::Key && !goal->activeInHierarchy()) {
    // Taken on the way: the walk is over.
    if (!starting) {
      arrived = true;
      return {};
    }
    // At the start an inactive key can mean two things, and the hostage's haveKey tells a key
    // already taken from one still hidden.
    auto* captive = Enemies()->hostage ? Enemies()->hostage->GetComponent<Hostage>() : nullptr;
    return captive && captive->haveKey ? "the key has been taken already" : "the key has not been revealed";
  }
  const glm::vec3 here = player->transform().position();
  if (starting) {
    route_ = RouteFrom(here, AuthoredRoute(target));
    // The goal goes on the end, so the route has at least one point and route_[0] below exists.
    // Its position is copied at the start: a goal that moves later is not followed.
    route_.push_back(goal->transform().position());
    routeLeg_ = 0;
    closest_ = Flat(route_[0] - here);
    framesSinceCloser_ = 0;
  }
  // A loop, because several route points may lie within reach at once. Each new leg starts its own
  // closest distance and count, or the longer distance to the next point would look like no
  // progress.
  while (routeLeg_ < route_.size() && Flat(route_[routeLeg_] - here) <= kArrivedMetres) {
    ++routeLeg_;
    if (routeLeg_ < route_.size()) {
      closest_ = Flat(route_[routeLeg_] - here);
      framesSinceCloser_ = 0;
    }
  }
  if (routeLeg_ >= route_.size()) {
    arrived = true;
    return {};
  }
  // Asked after the arrival test, so a walk that has got there is reported as arrived even if the
  // controls have just stopped counting.
  if (!input->Counts()) return "the walk to the " + what + " cannot go on: " + NotCounting(engine_);
  const glm::vec3 to = route_[routeLeg_] - here;
  const float distance = Flat(to);
  // Progress is measured against the closest the walk has come on this leg, not the last frame, so
  // swaying to and fro against a wall still counts as stuck.
  if (distance < closest_ - kCloserMetres) {
    closest_ = distance;
    framesSinceCloser_ = 0;
  } else if (++framesSinceCloser_ > kStuckFrames) {
    return "the walk to the " + what + " is stuck at x=" + ShortestNumber(here.x) + " z=" + ShortestNumber(here.z);
  }
  // The stick, relative to where the player faces; short of the point it slows so as not to pass it.
  const glm::vec3 f = player->transform().forward();
  const glm::vec3 r = player->transform().right();
  const float step = player->movement->StepLength(kFrameSeconds);
  // Scales the offset to the stick: with a step of 0.5 m and 0.3 m to go, the scale is 0.6 / 0.3 =
  // 2 and the stick is pushed 0.6 of the way. The distance cannot be zero, since the loop above
  // has passed the points within 0.25 m. A step of zero gives no push, and the stuck count then
  // ends the walk.
  const float scale = step > 0 ? std::min(1.0f, distance / step) / distance : 0.0f;
  const glm::vec3 way = glm::vec3(to.x, 0, to.z) * scale;
  // Splits the ground direction into shares along the player's forward and right, with their
  // height dropped.
  return Move(glm::dot(way, glm::vec3(f.x, 0, f.z)), glm::dot(way, glm::vec3(r.x, 0, r.z)));
}

}  // namespace app
