#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/gtc/quaternion.hpp>

#include "GameProbes.h"
#include "content/WeaponReadout.h"
#include "TextFormat.h"
#include "mission/EnemyManager.h"
#include "mission/GameStateManager.h"
#include "mission/MineExplosion.h"
#include "platform/engine/Engine.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/Damageable.h"
#include "platform/fps/ExplosiveProp.h"
#include "platform/fps/Player.h"
#include "platform/fps/PlayerMovement.h"
#include "platform/fps/Vitals.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponManager.h"
#include "profile/PlayerRecordsManager.h"

namespace app {
namespace {

constexpr const char* kWeaponNames[] = {"Marksman 308", "Scout carbine", "Longbow AX",
                                        "Whisper SD",   "Hailstorm",     "Thunder 50"};

GameStateManager* Mission() { return GameStateManager::instance.get(); }
EnemyManager* Enemies() { return EnemyManager::instance.get(); }

// A mission is on once its level has announced itself to the controller.
bool InMission() { return Mission() && Mission()->currentActiveLevel && Enemies(); }

bool Started() { return InMission() && Mission()->gameplayScreen && Mission()->gameplayScreen->activeSelf(); }

std::vector<engine::GameObject*> Live(const std::vector<engine::Ref<engine::GameObject>>& list) {
  std::vector<engine::GameObject*> live;
  for (const auto& ref : list)
    if (ref) live.push_back(ref.get());
  return live;
}

std::vector<engine::GameObject*> Mines() {
  std::vector<engine::GameObject*> mines;
  for (auto* object : Live(Enemies()->activeExplosives))
    if (auto* mine = object->GetComponent<MineExplosion>(); mine && !mine->isRadiusCollider) mines.push_back(object);
  return mines;
}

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
  receiver->ApplyDamage(receiver->hitPoints + 1000.0f, enemy.transform().position() - from, from,
                        player ? engine::Ref<engine::GameObject>(&player->gameObject()) : engine::Ref<engine::GameObject>(),
                        true, false);
}

std::string WalkInto(engine::Engine& engine, engine::GameObject* target, const char* what) {
  auto* player = engine.FindFirstActive<fps::Player>();
  if (!player || !player->movement) return "no player in the mission";
  if (!target || !target->activeInHierarchy()) return std::string("no ") + what + " to walk to";
  player->movement->Teleport(target->transform().position());
  return {};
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
  if (auto* player = engine_.FindFirstActive<fps::Player>(); player && player->vitals) health = player->vitals->hitPoints;
  std::string line = "story=" + std::to_string(story) + " mission=" + std::to_string(number) +
                     " mode=" + (enemies.gameMode == EnemyManager::Mode::Survival ? "Survival" : "Normal") +
                     " type=" + (enemies.gameType == EnemyManager::GameType::Hostage ? "Hostage" : "Killing") +
                     " killing=" + (killing >= 0 && killing <= 2 ? kKilling[killing] : "none") +
                     " enemies=" + std::to_string(Live(enemies.activeEnemies).size()) +
                     " explosives=" + std::to_string(Live(enemies.activeExplosives).size()) +
                     " health=" + ShortestNumber(health) + " clock=" + EscapeControls(Clock(mission));
  return line + " " + AimedStatus();
}

std::string GameMissionProbe::KillAll() {
  if (!Started()) return "the mission has not started: press Play first";
  auto* player = engine_.FindFirstActive<fps::Player>();
  for (auto* enemy : Live(Enemies()->activeEnemies))
    if (engine::Ref<engine::GameObject> alive = enemy) KillEnemy(*alive, player);
  return {};
}

std::string GameMissionProbe::Kill(long long number) {
  if (!Started()) return "the mission has not started: press Play first";
  const auto enemies = Live(Enemies()->activeEnemies);
  if (number < 1 || number > static_cast<long long>(enemies.size()))
    return "there is no enemy " + std::to_string(number) + " (" + std::to_string(enemies.size()) + " registered)";
  KillEnemy(*enemies[static_cast<size_t>(number - 1)], engine_.FindFirstActive<fps::Player>());
  return {};
}

std::string GameMissionProbe::DestroyExplosives() {
  if (!InMission()) return "not in a mission";
  std::vector<engine::Ref<engine::GameObject>> explosives;
  for (auto* object : Live(Enemies()->activeExplosives)) explosives.push_back(object);
  for (const auto& object : explosives) {
    if (!object) continue;
    // A weapon hit: the barrel's or the mine's own damage entry.
    if (auto* barrel = object->GetComponent<fps::ExplosiveProp>()) barrel->ApplyDamage(barrel->hitPoints + 1000.0f);
    else if (auto* mine = object->GetComponent<MineExplosion>()) mine->ApplyDamage(1000.0f);
    else if (auto* other = object->GetComponent<fps::Damageable>()) {
      fps::DamageInfo hit;
      hit.amount = 1000.0f;
      other->ApplyDamage(hit);
    }
  }
  return {};
}

std::string GameMissionProbe::Die() {
  auto* player = engine_.FindFirstActive<fps::Player>();
  if (!player || !player->vitals) return "no player in the mission";
  player->ApplyDamage(player->vitals->hitPoints + 1000.0f, false);
  return {};
}

std::string GameMissionProbe::GotoKey() {
  if (!InMission()) return "not in a mission";
  if (!Enemies()->key) return "this mission has no key";
  if (!Enemies()->key->activeInHierarchy()) return "the key has not been revealed";
  return WalkInto(engine_, Enemies()->key.get(), "key");
}

std::string GameMissionProbe::GotoHostage() {
  if (!InMission()) return "not in a mission";
  if (!Enemies()->hostage) return "this mission has no hostage";
  return WalkInto(engine_, Enemies()->hostage.get(), "hostage");
}

std::string GameMissionProbe::GotoMine(long long number) {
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
    if (player->weapons)
      if (auto* weapon = player->weapons->CurrentWeapon()) {
        const int i = weapon->weaponIndex;
        view.weapon = i >= 0 && i < 6 ? kWeaponNames[i] : "weapon " + std::to_string(i);
        view.weapon += " " + std::to_string(weapon->ammo) + "/" + std::to_string(weapon->reserveAmmo);
      }
  }
  for (auto* enemy : Live(Enemies()->activeEnemies)) {
    const glm::vec3 e = enemy->transform().position();
    view.marks.push_back({MapMark::Kind::Enemy, e.x, e.z});
  }
  for (auto* object : Live(Enemies()->activeExplosives)) {
    const glm::vec3 e = object->transform().position();
    view.marks.push_back({object->GetComponent<MineExplosion>() ? MapMark::Kind::Mine : MapMark::Kind::Barrel, e.x, e.z});
  }
  if (auto key = Enemies()->key; key && key->activeInHierarchy())
    view.marks.push_back({MapMark::Kind::Key, key->transform().position().x, key->transform().position().z});
  if (auto hostage = Enemies()->hostage; hostage && hostage->activeInHierarchy())
    view.marks.push_back(
        {MapMark::Kind::Hostage, hostage->transform().position().x, hostage->transform().position().z});
  const GameStateManager& mission = *Mission();
  view.clock = mission.useTimeLimit ? Clock(mission) : std::string();
  // The clock, the weapon and the messages are in the view's own lines: drawn once.
  if (mission.timeText) view.shownByView.push_back(mission.timeText.get());
  if (mission.objectiveDuringGameplay) view.shownByView.push_back(mission.objectiveDuringGameplay.get());
  for (auto* readout : engine_.FindAllActive<content::WeaponReadout>())
    if (readout->text) view.shownByView.push_back(readout->text.get());
  if (mission.objectiveDuringGameplay && mission.objectiveDuringGameplay->isActiveAndEnabled() &&
      !mission.objectiveDuringGameplay->text.empty())
    view.messages.push_back(mission.objectiveDuringGameplay->text);
  return true;
}

void GameMissionProbe::Walk(float forward, float right) {
  auto* player = engine_.FindFirstActive<fps::Player>();
  if (!player || !player->movement) return;
  const glm::vec3 f = player->transform().forward();
  const glm::vec3 r = player->transform().right();
  const glm::vec3 step = glm::vec3(f.x, 0, f.z) * forward + glm::vec3(r.x, 0, r.z) * right;
  player->movement->Teleport(player->transform().position() + step);
}

void GameMissionProbe::Turn(float degrees) {
  auto* player = engine_.FindFirstActive<fps::Player>();
  if (!player) return;
  // Positive degrees turn right (clockwise seen from above).
  const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
  player->transform().SetRotation(turn * player->transform().rotation());
}

void GameMissionProbe::Pitch(float degrees) {
  auto* player = engine_.FindFirstActive<fps::Player>();
  if (!player || !player->view) return;
  const float now = glm::degrees(std::asin(std::clamp(player->view->transform().forward().y, -1.0f, 1.0f)));
  // Mines and barrels lie on the ground: the eye must be able to look down at them.
  const float pitch = std::clamp(now + degrees, -60.0f, 60.0f);
  player->view->transform().localRotation = glm::angleAxis(glm::radians(-pitch), glm::vec3(1, 0, 0));
}

std::string GameMissionProbe::Shoot() {
  auto* player = engine_.FindFirstActive<fps::Player>();
  if (!player || !player->weapons) return {};
  auto* weapon = player->weapons->CurrentWeapon();
  if (!weapon) return {};
  const fps::ShotResult shot = weapon->Fire();
  if (!shot.fired) return {};
  return shot.damaged ? "hit" : "miss";
}

}  // namespace app
