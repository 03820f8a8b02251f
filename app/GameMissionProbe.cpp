#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/gtc/quaternion.hpp>

#include "GameProbes.h"

#include <cstdlib>
#include "MissionReach.h"
#include "WidgetQuery.h"
#include "content/WeaponReadout.h"
#include "TextFormat.h"
#include "mission/EnemyManager.h"
#include "mission/GameStateManager.h"
#include "mission/MineExplosion.h"
#include "platform/engine/Engine.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/Damageable.h"
#include "platform/fps/EnemyAI.h"
#include "platform/fps/Squad.h"
#include "platform/fps/EnemyAttack.h"
#include "platform/fps/ExplosiveProp.h"
#include "platform/fps/Layers.h"
#include "platform/engine/Physics.h"
#include "platform/fps/MissionInput.h"
#include "platform/fps/Player.h"
#include "platform/fps/PlayerInput.h"
#include "platform/fps/PlayerMovement.h"
#include "platform/fps/Vitals.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponManager.h"
#include "profile/PlayerRecordsManager.h"

namespace app {
namespace {

using reach::Enemies;
using reach::InMission;
using reach::Live;
using reach::Mines;
using reach::Mission;
using reach::Started;

std::string Clock(const GameStateManager& mission) {
  if (!mission.useTimeLimit) return "none";
  if (mission.timeText && !mission.timeText->text.empty()) return mission.timeText->text;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(mission.minutes),
                static_cast<int>(std::floor(std::max(0.0f, mission.seconds))));
  return text;
}

void KillEnemy(engine::GameObject& enemy, fps::Player* player) {
  auto* receiver = enemy.GetComponent<fps::CharacterDamageReceiver>();
  if (!receiver || receiver->dead) return;
  const glm::vec3 from = player ? player->transform().position() : enemy.transform().position();
  receiver->ApplyDamage(
      receiver->hitPoints + 1000.0f, enemy.transform().position() - from, from,
      player ? engine::Ref<engine::GameObject>(&player->gameObject()) : engine::Ref<engine::GameObject>(), true, false);
}

fps::PlayerInput* InputOf(engine::Engine& engine) {
  auto* player = engine.FindFirstActive<fps::Player>();
  return player && player->input ? player->input.get() : nullptr;
}

std::string WalkInto(engine::Engine& engine, engine::GameObject* target, const char* what) {
  auto* player = engine.FindFirstActive<fps::Player>();
  if (!player || !player->movement) return "no player in the mission";
  if (!target || !target->activeInHierarchy()) return std::string("no ") + what + " to walk to";
  player->movement->Teleport(target->transform().position());
  return {};
}

// How a struck collider reads on the heads-up line: "guard 2, head", "barrel", "wall". A guard
// goes by his number for the mission.
std::string NameOf(engine::GameObject& object) {
  for (fps::EnemyAI* guard : reach::StandingGuards())
    for (const engine::GameObject* at = &object; at; at = at->parent())
      if (at == &guard->gameObject()) {
        std::string name = "guard " + std::to_string(guard->number());
        if (&object != at) {
          std::string part = object.name;
          std::transform(part.begin(), part.end(), part.begin(), [](unsigned char c) { return std::tolower(c); });
          name += ", " + (part == "torso" ? std::string("body") : part == "legshit" ? std::string("legs") : part);
        }
        return name;
      }
  if (auto* body = object.GetComponentInParent<fps::CharacterDamageReceiver>(); body && body->dead)
    return "a fallen guard";
  if (object.GetComponentInParent<MineExplosion>()) return "mine";
  if (object.GetComponentInParent<fps::ExplosiveProp>()) return "barrel";
  // Level pieces are named "Box 3", "Wall 2", "Ground": the kind without its number.
  std::string kind = object.name.substr(0, object.name.find(' '));
  std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return std::tolower(c); });
  return kind.empty() ? "something" : kind;
}

// What a shot fired now would meet first, as the weapon traces it: trigger volumes and the
// player's own rig do not stop it. Null when nothing within the weapon's range.
engine::GameObject* FirstStruck(engine::Engine& engine, fps::Player& player, float& metres) {
  if (!player.view || !player.weapons) return nullptr;
  auto* weapon = player.weapons->CurrentWeapon();
  if (!weapon) return nullptr;
  const glm::vec3 direction = player.view->transform().forward();
  const glm::vec3 eye = player.view->transform().position();
  glm::vec3 origin = eye;
  float left = weapon->range;
  engine::RaycastHit hit;
  for (int i = 0; i < 16 && left > 0.0f; ++i) {
    if (!engine.physics().Raycast(origin, direction, hit, left, weapon->shotMask)) return nullptr;
    engine::GameObject& object = hit.collider->gameObject();
    if (!hit.collider->isTrigger && !object.GetComponentInParent<fps::Player>()) {
      metres = glm::length(hit.point - eye);
      return &object;
    }
    const float skip = hit.distance + 0.05f;
    left -= skip;
    origin += direction * skip;
  }
  return nullptr;
}

std::string LineOfFire(engine::Engine& engine, fps::Player& player) {
  float metres = 0;
  engine::GameObject* object = FirstStruck(engine, player, metres);
  return object ? NameOf(*object) + ", " + std::to_string(static_cast<int>(std::lround(metres))) + " m" : std::string();
}

// The level's solid pieces seen from above.
std::vector<MapBox> Boxes(engine::Engine& engine) {
  std::vector<MapBox> boxes;
  for (auto* collider : engine.FindAllActive<engine::BoxCollider>()) {
    if (collider->gameObject().layer != fps::kGeometryLayer || collider->isTrigger) continue;
    const engine::Transform& at = collider->transform();
    MapBox box{1e9f, 1e9f, -1e9f, -1e9f, -1e9f};
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 offset((corner & 1 ? 0.5f : -0.5f) * collider->size.x,
                             (corner & 2 ? 0.5f : -0.5f) * collider->size.y,
                             (corner & 4 ? 0.5f : -0.5f) * collider->size.z);
      const glm::vec3 p = at.position() + at.rotation() * (collider->center + offset);
      box.minX = std::min(box.minX, p.x), box.maxX = std::max(box.maxX, p.x);
      box.minZ = std::min(box.minZ, p.z), box.maxZ = std::max(box.maxZ, p.z);
      box.top = std::max(box.top, p.y);
    }
    boxes.push_back(box);
  }
  return boxes;
}

// ": standing: 1, 3" or ": none standing".
std::string StandingList() {
  std::string numbers;
  for (fps::EnemyAI* guard : reach::StandingGuards())
    numbers += (numbers.empty() ? "" : ", ") + std::to_string(guard->number());
  return numbers.empty() ? " (none standing)" : " (standing: " + numbers + ")";
}

}  // namespace

std::string GameMissionProbe::Status() const {
  if (!InMission()) return {};
  const GameStateManager& mission = *Mission();
  const EnemyManager& enemies = *Enemies();
  const int story = PlayerRecordsManager::GetMap();
  const int number = story == 2 ? PlayerRecordsManager::GetCurrentLevelOfStoryTwo()
                                : PlayerRecordsManager::GetCurrentLevelOfStoryOne();
  static const char* kKilling[] = {"enemies", "explosives", "both"};
  const int killing = static_cast<int>(enemies.killingType);
  float health = 0;
  if (auto* player = engine_.FindFirstActive<fps::Player>(); player && player->vitals)
    health = player->vitals->hitPoints;
  std::string line = "story=" + std::to_string(story) + " mission=" + std::to_string(number) +
                     " mode=" + (enemies.gameMode == EnemyManager::Mode::Survival ? "Survival" : "Normal") +
                     " type=" + (enemies.gameType == EnemyManager::GameType::Hostage ? "Hostage" : "Killing") +
                     " killing=" + (killing >= 0 && killing <= 2 ? kKilling[killing] : "none") +
                     " enemies=" + std::to_string(Live(enemies.activeEnemies).size()) +
                     " explosives=" + std::to_string(Live(enemies.activeExplosives).size()) +
                     " health=" + ShortestNumber(health) + " clock=" + EscapeControls(Clock(mission));
  return line + " " + AimedStatus();
}

std::vector<std::pair<std::string, std::string>> GameMissionProbe::CarriedState() const {
  return {{"rateScreenCounter", std::to_string(GameStateManager::rateScreenCounter)},
          {"adsCounter", std::to_string(GameStateManager::adsCounter)}};
}

void GameMissionProbe::RestoreCarriedState(const std::vector<std::pair<std::string, std::string>>& carried) {
  for (const auto& [name, value] : carried) {
    const int number = std::atoi(value.c_str());
    if (name == "rateScreenCounter") GameStateManager::rateScreenCounter = number;
    if (name == "adsCounter") GameStateManager::adsCounter = number;
  }
}

std::string GameMissionProbe::KillAll() {
  if (onShortcut) onShortcut({"killall"});
  if (!Started()) return "the mission has not started: press Play first";
  auto* player = engine_.FindFirstActive<fps::Player>();
  for (auto* enemy : Live(Enemies()->activeEnemies))
    if (engine::Ref<engine::GameObject> alive = enemy) KillEnemy(*alive, player);
  return {};
}

std::string GameMissionProbe::Kill(long long number) {
  if (onShortcut) onShortcut({"kill", std::to_string(number)});
  if (!Started()) return "the mission has not started: press Play first";
  for (fps::EnemyAI* guard : reach::StandingGuards())
    if (guard->number() == number) {
      KillEnemy(guard->gameObject(), engine_.FindFirstActive<fps::Player>());
      return {};
    }
  return "there is no guard " + std::to_string(number) + " standing" + StandingList();
}

std::string GameMissionProbe::DestroyExplosives() {
  if (onShortcut) onShortcut({"explosives"});
  if (!InMission()) return "not in a mission";
  std::vector<engine::Ref<engine::GameObject>> explosives;
  for (auto* object : Live(Enemies()->activeExplosives)) explosives.push_back(object);
  for (const auto& object : explosives) {
    if (!object) continue;
    // A weapon hit: the barrel's or the mine's own damage entry.
    if (auto* barrel = object->GetComponent<fps::ExplosiveProp>())
      barrel->ApplyDamage(barrel->hitPoints + 1000.0f);
    else if (auto* mine = object->GetComponent<MineExplosion>())
      mine->ApplyDamage(1000.0f);
    else if (auto* other = object->GetComponent<fps::Damageable>()) {
      fps::DamageInfo hit;
      hit.amount = 1000.0f;
      other->ApplyDamage(hit);
    }
  }
  return {};
}

std::string GameMissionProbe::Die() {
  if (onShortcut) onShortcut({"die"});
  auto* player = engine_.FindFirstActive<fps::Player>();
  if (!player || !player->vitals) return "no player in the mission";
  player->ApplyDamage(player->vitals->hitPoints + 1000.0f, false);
  return {};
}

std::string GameMissionProbe::GotoKey() {
  if (onShortcut) onShortcut({"gotokey"});
  if (!InMission()) return "not in a mission";
  if (!Enemies()->key) return "this mission has no key";
  if (!Enemies()->key->activeInHierarchy()) return "the key has not been revealed";
  return WalkInto(engine_, Enemies()->key.get(), "key");
}

std::string GameMissionProbe::GotoHostage() {
  if (onShortcut) onShortcut({"gotohostage"});
  if (!InMission()) return "not in a mission";
  if (!Enemies()->hostage) return "this mission has no hostage";
  return WalkInto(engine_, Enemies()->hostage.get(), "hostage");
}

std::string GameMissionProbe::GotoMine(long long number) {
  if (onShortcut) onShortcut({"gotomine", std::to_string(number)});
  if (!InMission()) return "not in a mission";
  const auto mines = Mines();
  if (number < 1 || number > static_cast<long long>(mines.size()))
    return "there is no mine " + std::to_string(number) + " (" + std::to_string(mines.size()) + " registered)";
  return WalkInto(engine_, mines[static_cast<size_t>(number - 1)], "mine");
}

bool GameMissionProbe::View(MissionView& view) const {
  if (!Started()) return false;
  auto* player = engine_.FindFirstActive<fps::Player>();
  if (player) {
    const glm::vec3 p = player->transform().position();
    view.marks.push_back({MapMark::Kind::Player, p.x, p.z});
    const glm::vec3 forward = player->transform().forward();
    view.playerYawDegrees = glm::degrees(std::atan2(forward.x, forward.z));
    if (player->view)
      view.aimPitchDegrees = glm::degrees(std::asin(std::clamp(player->view->transform().forward().y, -1.0f, 1.0f)));
    if (player->vitals) view.health = player->vitals->hitPoints;
    view.playerFeetHeight = p.y;
    if (player->input) {
      view.crouched = player->input->Crouched();
      view.magnification = player->input->Magnification();
    }
    view.lineOfFire = LineOfFire(engine_, *player);
    NoticeIncomingFire(view, p);
    if (player->weapons)
      if (auto* weapon = player->weapons->CurrentWeapon()) {
        view.weapon = weapon->displayName;
        view.weapon += " " + std::to_string(weapon->ammo) + "/" + std::to_string(weapon->reserveAmmo);
      }
  }
  for (auto* enemy : Live(Enemies()->activeEnemies)) {
    const glm::vec3 e = enemy->transform().position();
    view.marks.push_back({MapMark::Kind::Enemy, e.x, e.z});
  }
  for (auto* object : Live(Enemies()->activeExplosives)) {
    const glm::vec3 e = object->transform().position();
    view.marks.push_back(
        {object->GetComponent<MineExplosion>() ? MapMark::Kind::Mine : MapMark::Kind::Barrel, e.x, e.z});
  }
  if (auto key = Enemies()->key; key && key->activeInHierarchy())
    view.marks.push_back({MapMark::Kind::Key, key->transform().position().x, key->transform().position().z});
  if (auto hostage = Enemies()->hostage; hostage && hostage->activeInHierarchy())
    view.marks.push_back(
        {MapMark::Kind::Hostage, hostage->transform().position().x, hostage->transform().position().z});
  view.boxes = Boxes(engine_);
  view.guards = GuardReports();
  if (const auto* squad = engine_.FindFirstActive<fps::Squad>()) view.alarm = fps::AlarmName(squad->alarm());
  view.phase = Phase();
  NoticeHappenings(view);
  const GameStateManager& mission = *Mission();
  view.clock = mission.useTimeLimit ? Clock(mission) : std::string();
  // The clock, the weapon and the messages are in the view's own lines: drawn once.
  if (mission.timeText) view.shownByView.push_back(mission.timeText.get());
  if (mission.objectiveDuringGameplay) {
    view.shownByView.push_back(mission.objectiveDuringGameplay.get());
    view.messageWidget = mission.objectiveDuringGameplay.get();
  }
  for (auto* readout : engine_.FindAllActive<content::WeaponReadout>())
    if (readout->text) view.shownByView.push_back(readout->text.get());
  if (mission.objectiveDuringGameplay && mission.objectiveDuringGameplay->isActiveAndEnabled() &&
      !mission.objectiveDuringGameplay->text.empty())
    view.messages.push_back(mission.objectiveDuringGameplay->text);
  return true;
}

void GameMissionProbe::NoticeIncomingFire(MissionView& view, const glm::vec3& playerAt) const {
  const float now = engine_.time().time;
  for (auto* attack : engine_.FindAllActive<fps::EnemyAttack>()) {
    int& seen = shotsSeen_[attack];
    if (attack->shotsFired + attack->attacksMade > seen) {
      const glm::vec3 from = attack->transform().position() - playerAt;
      incomingFrom_ = glm::degrees(std::atan2(from.x, from.z));
      incomingAt_ = now;
    }
    seen = attack->shotsFired + attack->attacksMade;
  }
  if (incomingFrom_ && now - incomingAt_ < 3.0f) view.incomingFromDegrees = incomingFrom_;
}

void GameMissionProbe::NoticeHappenings(MissionView& view) const {
  const bool keyShown = Enemies()->key && Enemies()->key->activeInHierarchy();
  if (keyWasShown_ && !keyShown) view.happenings.push_back("key taken");
  keyWasShown_ = keyShown;
  const size_t explosives = Live(Enemies()->activeExplosives).size();
  if (explosives < explosivesSeen_) view.happenings.push_back("boom");
  explosivesSeen_ = explosives;
}

std::string GameMissionProbe::Phase() const { return fps::MissionPhaseName(fps::CurrentMissionPhase(engine_)); }

bool GameMissionProbe::InputCounts() const { return fps::MissionInputCounts(engine_); }

// The terminal's keys act through the player's input path, so they count only when the
// mission's input does (never behind the pause menu).
void GameMissionProbe::Walk(float forward, float right) {
  if (auto* input = InputOf(engine_)) input->WalkBy(forward, right);
}

void GameMissionProbe::Turn(float degrees) {
  // Positive degrees turn right (clockwise seen from above).
  if (auto* input = InputOf(engine_)) input->Look(degrees, 0.0f);
}

void GameMissionProbe::Pitch(float degrees) {
  if (auto* input = InputOf(engine_)) input->Look(0.0f, degrees);
}

void GameMissionProbe::Zoom(float steps) {
  if (auto* input = InputOf(engine_)) input->Zoom(steps);
}

bool GameMissionProbe::CutScenePlaying(engine::Component*& skip) const {
  skip = nullptr;
  if (!InMission() || Started()) return false;
  const GameStateManager& mission = *Mission();
  const bool briefed = mission.objectiveScreen && mission.objectiveScreen->activeInHierarchy();
  const bool playOffered = mission.playButton && mission.playButton->activeInHierarchy();
  if (!mission.haveCutScene || !briefed || playOffered) return false;
  if (mission.skipButton && mission.skipButton->activeInHierarchy())
    if (auto* button = mission.skipButton->GetComponent<engine::Button>(); button && button->interactable)
      skip = button;
  return true;
}

std::string GameMissionProbe::SelectWeapon(int slot) {
  if (!Started()) return "the mission has not started: press Play first";
  auto* player = engine_.FindFirstActive<fps::Player>();
  if (!player || !player->weapons || !player->input) return "no player in the mission";
  if (slot != 1 && slot != 2) return "no such weapon slot";
  if (slot == 2 && player->weapons->SecondWeapon() == 0) return "only one weapon carried";
  player->input->SelectWeapon(slot);
  return {};
}

ShotSeen GameMissionProbe::Shoot() {
  auto* player = engine_.FindFirstActive<fps::Player>();
  if (!player || !player->weapons) return {};
  auto* weapon = player->weapons->CurrentWeapon();
  if (!weapon) return {};
  const glm::vec3 eye = player->view ? player->view->transform().position() : player->transform().position();
  const std::string before = !InputCounts()        ? "not now"
                             : weapon->reloading() ? "reloading"
                             : weapon->ammo <= 0   ? "empty: press r to reload"
                                                   : "not ready";
  // Named before the shot: a guard it kills leaves the list that numbers the guards.
  float metres = 0;
  engine::GameObject* aimed = FirstStruck(engine_, *player, metres);
  Aimed target;
  if (aimed) {
    target.object = aimed;
    target.name = NameOf(*aimed);
  }
  const fps::ShotReport shot = player->input ? player->input->Fire() : fps::ShotReport{};
  return Seen(shot, eye, before, target);
}

ShotSeen GameMissionProbe::Seen(const fps::ShotResult& shot, const glm::vec3& eye, const std::string& notFired,
                                const Aimed& aimed) const {
  ShotSeen seen;
  seen.fired = shot.fired;
  if (!shot.fired) {
    seen.word = notFired;
    return seen;
  }
  if (!shot.hit || !shot.hitObject) {
    seen.word = "miss";
    return seen;
  }
  engine::GameObject& object = *shot.hitObject;
  seen.landed = true;
  seen.x = shot.point.x;
  seen.z = shot.point.z;
  seen.metres = glm::length(shot.point - eye);
  seen.what = aimed.object == &object ? aimed.name : NameOf(object);
  seen.word = shot.struck;
  return seen;
}

}  // namespace app
