/*
 * Reads a running mission for a status line and a terminal view, and drives it through shortcuts
 * and the player's controls. Commands return an empty string on success and otherwise the reason
 * they were refused. A shot goes through Pull, which sees that the landing listener is in place,
 * notes what the line of fire meets and then fires. The listener later matches the landing to that
 * note by its round number and stores it, and LandingsSince hands the stored landings out by their
 * running number. Several const readers still update remembered state, such as the shots already
 * seen.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include <glm/gtc/quaternion.hpp>

#include "GameProbes.h"
#include "HostagePrompt.h"

#include <cstdlib>
#include "MissionReach.h"
#include "WidgetQuery.h"
#include "content/WeaponReadout.h"
#include "TextFormat.h"
#include "ads/AdsManager.h"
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
#include "platform/engine/Renderer.h"
#include "platform/fps/MissionInput.h"
#include "platform/fps/Player.h"
#include "platform/fps/PlayerInput.h"
#include "platform/fps/PlayerMovement.h"
#include "platform/fps/Ballistics.h"
#include "platform/fps/RoundsInFlight.h"
#include "platform/fps/Sway.h"
#include "platform/fps/Wind.h"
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

// Prefers the text on the mission's own clock, so that the probe and the screen agree; the time is
// put together here when that text is missing or empty.
std::string Clock(const GameStateManager& mission) {
  if (!mission.useTimeLimit) return "none";
  if (mission.timeText && !mission.timeText->text.empty()) return mission.timeText->text;
  char text[16];
  // Seconds are cut down, not rounded, and held at zero: 2 minutes and 5.9 seconds read 02:05, and
  // a last step slightly below zero reads 00.
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(mission.minutes),
                static_cast<int>(std::floor(std::max(0.0f, mission.seconds))));
  return text;
}

// Kills by ordinary damage, so that what follows a death in the receiver follows here too. The
// amount is the enemy's hit points plus 1000, and one already dead is left alone so that he is not
// hit twice.
void KillEnemy(engine::GameObject& enemy, fps::Player* player) {
  auto* receiver = enemy.GetComponent<fps::CharacterDamageReceiver>();
  if (!receiver || receiver->dead) return;
  // Without a player the blow comes from the enemy's own place, which makes its direction zero,
  // and it names no one as its source.
  const glm::vec3 from = player ? player->transform().position() : enemy.transform().position();
  receiver->ApplyDamage(
      receiver->hitPoints + 1000.0f, enemy.transform().position() - from, from,
      player ? engine::Ref<engine::GameObject>(&player->gameObject()) : engine::Ref<engine::GameObject>(), true, false);
}

fps::PlayerInput* InputOf(engine::Engine& engine) {
  auto* player = engine.FindFirstActive<fps::Player>();
  return player && player->input ? player->input.get() : nullptr;
}

// Moves the player in one jump, with no route and no walking time. An inactive target is refused
// like a missing one.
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
  // Climbs from the struck object through its parents until a standing guard is met, so a hit on a
  // limb still names its guard.
  for (fps::EnemyAI* guard : reach::StandingGuards())
    for (const engine::GameObject* at = &object; at; at = at->parent())
      if (at == &guard->gameObject()) {
        std::string name = "guard " + std::to_string(guard->number());
        // A hit on the guard's own object has no part to name. A child called Torso on guard 2
        // reads "guard 2, body", and a child with another name keeps that name in lower case.
        if (&object != at) {
          std::string part = object.name;
          std::transform(part.begin(), part.end(), part.begin(), [](unsigned char c) { return std::tolower(c); });
          name += ", " + (part == "torso" ? std::string("body") : part == "legshit" ? std::string("legs") : part);
        }
        return name;
      }
  // Asked after the standing guards, so this is reached for a body that is down.
  if (auto* body = object.GetComponentInParent<fps::CharacterDamageReceiver>(); body && body->dead)
    return "a fallen guard";
  if (object.GetComponentInParent<MineExplosion>()) return "mine";
  if (object.GetComponentInParent<fps::ExplosiveProp>()) return "barrel";
  // Level pieces are named "Box 3", "Wall 2", "Ground": the kind without its number.
  std::string kind = object.name.substr(0, object.name.find(' '));
  // The characters are taken as unsigned because std::tolower is undefined for negative values,
  // which plain char can hold.
  std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return std::tolower(c); });
  // A name that is empty or begins with a space leaves no kind to show.
  return kind.empty() ? "something" : kind;
}

// What a shot fired now would meet first, as the weapon traces it: trigger volumes and the
// player's own rig do not stop it. Null when nothing within the weapon's range.
engine::GameObject* FirstStruck(engine::Engine& engine, fps::Player& player, float& metres) {
  // `metres` is written when something is struck and otherwise left alone. The trace is a straight
  // line, with no drop and no wind.
  if (!player.view || !player.weapons) return nullptr;
  auto* weapon = player.weapons->CurrentWeapon();
  if (!weapon) return nullptr;
  // Along the drifting crosshair, as the scope's centre shows it and a round leaves.
  const engine::Transform& sight = player.view->transform();
  const glm::vec3 direction =
      player.sway ? fps::DriftedAim(sight.forward(), sight.rotation() * glm::vec3(0, 1, 0), player.sway->OffsetMils())
                  : sight.forward();
  const glm::vec3 eye = player.view->transform().position();
  glm::vec3 origin = eye;
  float left = weapon->range;
  engine::RaycastHit hit;
  // At most 16 colliders are tried, so a crowd of trigger volumes cannot keep the loop going.
  for (int i = 0; i < 16 && left > 0.0f; ++i) {
    if (!engine.physics().Raycast(origin, direction, hit, left, weapon->shotMask)) return nullptr;
    engine::GameObject& object = hit.collider->gameObject();
    if (!hit.collider->isTrigger && !object.GetComponentInParent<fps::Player>()) {
      // Measured from the eye, since the origin may already have moved past earlier triggers.
      metres = glm::length(hit.point - eye);
      return &object;
    }
    // Starts again 5 cm beyond the collider that was passed, so that the next ray does not meet
    // the same surface. A trigger at 10 m with 100 m of range moves the origin to 10.05 m and
    // leaves 89.95 m.
    const float skip = hit.distance + 0.05f;
    left -= skip;
    origin += direction * skip;
  }
  return nullptr;
}

// What the line of fire meets and how far; `metres` is left as it was when it meets nothing.
std::string LineOfFire(engine::Engine& engine, fps::Player& player, float& metres) {
  engine::GameObject* object = FirstStruck(engine, player, metres);
  return object ? NameOf(*object) + ", " + std::to_string(static_cast<int>(std::lround(metres))) + " m" : std::string();
}

// The weapon's holdover table every `step` metres to its range, as far as its rounds get.
// Kept per weapon: the table costs a few thousand steps of flight.
std::vector<fps::TableRow> HoldoverRows(const fps::Weapon& weapon, float step) {
  struct Kept {
    fps::BallisticProfile profile{0, 0, 0};
    float range = 0, step = 0;
    std::vector<fps::TableRow> rows;
  };
  // One entry per weapon index, kept for the life of the program. Ballistics asks for steps of 50
  // m and View for 100 m, and a change of step replaces the entry.
  static std::map<int, Kept> kept;
  Kept& entry = kept[weapon.weaponIndex];
  const fps::BallisticProfile now = weapon.Profile();
  // Exact comparison is enough, because the stored values are plain copies of the earlier ones. A
  // changed velocity, drag, zero, range or step means that the old rows no longer hold.
  if (entry.profile.muzzleVelocity != now.muzzleVelocity || entry.profile.drag != now.drag ||
      entry.profile.zeroRange != now.zeroRange || entry.range != weapon.range || entry.step != step) {
    entry = {now, weapon.range, step, {}};
    // Rows that the round does not reach are left out, so the table may end short of the weapon's
    // range.
    for (const fps::TableRow& row : fps::HoldoverTable(now, weapon.range, step))
      if (row.reached) entry.rows.push_back(row);
  }
  return entry.rows;
}

// The level's solid pieces seen from above.
std::vector<MapBox> Boxes(engine::Engine& engine) {
  std::vector<MapBox> boxes;
  for (auto* collider : engine.FindAllActive<engine::BoxCollider>()) {
    if (collider->gameObject().layer != fps::kGeometryLayer || collider->isTrigger) continue;
    const engine::Transform& at = collider->transform();
    // Starts inside out, so that the first corner replaces every bound.
    MapBox box{1e9f, 1e9f, -1e9f, -1e9f, -1e9f};
    // The three low bits of the corner number choose the side on x, y and z: corner 5, binary 101,
    // is +x, -y, +z.
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 offset((corner & 1 ? 0.5f : -0.5f) * collider->size.x,
                             (corner & 2 ? 0.5f : -0.5f) * collider->size.y,
                             (corner & 4 ? 0.5f : -0.5f) * collider->size.z);
      // The corners are turned with the piece, and the box drawn is the upright one around them. A
      // square 2 m wide turned by 45 degrees therefore shows as about 2.83 m wide.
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

// Empty outside a mission. The check comes first because Mission() and Enemies() are dereferenced
// right after it.
std::string GameMissionProbe::Status() const {
  if (!InMission()) return {};
  const GameStateManager& mission = *Mission();
  const EnemyManager& enemies = *Enemies();
  const int story = PlayerRecordsManager::GetMap();
  const int number = story == 2 ? PlayerRecordsManager::GetCurrentLevelOfStoryTwo()
                                : PlayerRecordsManager::GetCurrentLevelOfStoryOne();
  static const char* kKilling[] = {"enemies", "explosives", "both"};
  // The number indexes kKilling, so a value outside 0 to 2 is printed as "none" and not looked up.
  const int killing = static_cast<int>(enemies.killingType);
  float health = 0;
  if (auto* player = engine_.FindFirstActive<fps::Player>(); player && player->vitals)
    health = player->vitals->hitPoints;
  // The clock may be text from a widget, so its control characters are escaped to keep the status
  // in one piece.
  std::string line = "story=" + std::to_string(story) + " mission=" + std::to_string(number) +
                     " mode=" + (enemies.gameMode == EnemyManager::Mode::Survival ? "Survival" : "Normal") +
                     " type=" + (enemies.gameType == EnemyManager::GameType::Hostage ? "Hostage" : "Killing") +
                     " killing=" + (killing >= 0 && killing <= 2 ? kKilling[killing] : "none") +
                     " enemies=" + std::to_string(Live(enemies.activeEnemies).size()) +
                     " explosives=" + std::to_string(Live(enemies.activeExplosives).size()) +
                     " health=" + ShortestNumber(health) + " clock=" + EscapeControls(Clock(mission));
  return line + " " + AimedStatus() + " " + ShotStatus();
}

// Adds its rows to `lines` without clearing what is there. The return value is the reason for a
// refusal, empty when the table was written.
std::string GameMissionProbe::Ballistics(std::vector<std::string>& lines) const {
  if (!Started()) return "the mission has not started: press Play first";
  auto* player = engine_.FindFirstActive<fps::Player>();
  const fps::Weapon* weapon = player && player->weapons ? player->weapons->CurrentWeapon() : nullptr;
  if (!weapon) return "no weapon in hand";
  // Rounded first, so a drop of a hair above the crosshair reads 0.00 and never -0.00.
  auto hundredths = [](float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0 + 0.0; };
  for (const fps::TableRow& row : HoldoverRows(*weapon, 50.0f)) {
    char line[96];
    std::snprintf(line, sizeof line, "range=%.0f drop=%.2f time=%.2f drift=%.2f", static_cast<double>(row.range),
                  hundredths(row.drop), hundredths(row.time), hundredths(row.driftPerWind));
    lines.push_back(line);
  }
  return {};
}

// Fields without a source keep a placeholder, "-" for range and zero and 0 for wind and sway, so
// the line has the same fields with or without a player.
std::string GameMissionProbe::ShotStatus() const {
  auto* player = engine_.FindFirstActive<fps::Player>();
  auto fixed = [](float value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return std::string(text);
  };
  std::string range = "-";
  float metres = 0;
  // The distance is used and the object dropped; range stays "-" when the line of fire meets
  // nothing.
  if (player && FirstStruck(engine_, *player, metres)) range = fixed(metres, 1);
  const auto* wind = engine_.FindFirstActive<fps::Wind>();
  const float windSpeed = wind ? wind->SpeedNow() : 0.0f;
  // The remainder is taken after rounding, so 359.6 degrees reads 0 and not 360.
  const int windFrom = wind ? static_cast<int>(std::lround(wind->FromNow())) % 360 : 0;
  std::string breath = "ready";
  glm::vec2 sway(0.0f);
  if (player && player->sway) {
    // While the breath is held the field is a number, the seconds left, and otherwise a word.
    if (player->sway->breath() == fps::Breath::Holding) breath = fixed(player->sway->breathLeft(), 1);
    if (player->sway->breath() == fps::Breath::Recovering) breath = "recovering";
    sway = player->sway->OffsetMils();
  }
  const fps::Weapon* weapon = player && player->weapons ? player->weapons->CurrentWeapon() : nullptr;
  return "range=" + range + " wind=" + fixed(windSpeed, 1) + "@" + std::to_string(windFrom) + " breath=" + breath +
         " sway=" + fixed(sway.x, 2) + "," + fixed(sway.y, 2) +
         " zero=" + (weapon ? ShortestNumber(weapon->zeroRange) : std::string("-"));
}

// These counters are static members of GameStateManager, so they outlast a single mission and have
// to be carried separately. The names must match those that RestoreCarriedState looks for.
std::vector<std::pair<std::string, std::string>> GameMissionProbe::CarriedState() const {
  return {{"rateScreenCounter", std::to_string(GameStateManager::rateScreenCounter)},
          {"adsCounter", std::to_string(GameStateManager::adsCounter)}};
}

// Names it does not know are skipped, and a counter missing from the list keeps its value. Text
// that is no number reads as 0.
void GameMissionProbe::RestoreCarriedState(const std::vector<std::pair<std::string, std::string>>& carried) {
  for (const auto& [name, value] : carried) {
    const int number = std::atoi(value.c_str());
    if (name == "rateScreenCounter") GameStateManager::rateScreenCounter = number;
    if (name == "adsCounter") GameStateManager::adsCounter = number;
  }
}

// False when there is no ads manager or the name is not one of the three below; the names must
// match exactly.
bool GameMissionProbe::ShowAdLeftOnScreen(const std::string& ad) {
  AdsManager* ads = AdsManager::instance.get();
  if (!ads) return false;
  if (ad == "quill video")
    ads->ShowQuillAd();
  else if (ad == "facebook interstitial")
    ads->ShowFacebookInterstitial();
  else if (ad == "admob interstitial")
    ads->ShowAdmobInterstitial();
  else
    return false;
  return true;
}

std::string GameMissionProbe::KillAll() {
  // Reported before the checks, here and in the other shortcuts, so a listener hears of a command
  // even when it is then refused.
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
  // The refusal lists the guards still up, as in "there is no guard 2 standing (standing: 1, 3)".
  return "there is no guard " + std::to_string(number) + " standing" + StandingList();
}

std::string GameMissionProbe::DestroyExplosives() {
  if (onShortcut) onShortcut({"explosives"});
  if (!InMission()) return "not in a mission";
  // References are taken for the whole list before the first blast. One explosion may remove other
  // explosives, and a reference whose object is gone tests false and is skipped below.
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
      // Something that is neither a barrel nor a mine but can take damage gets the same blow
      // through the general interface.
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
  // The hit points plus 1000, so the damage exceeds whatever health is left.
  player->ApplyDamage(player->vitals->hitPoints + 1000.0f, false);
  return {};
}

std::string GameMissionProbe::GotoKey() {
  if (onShortcut) onShortcut({"gotokey"});
  if (!InMission()) return "not in a mission";
  if (!Enemies()->key) return "this mission has no key";
  // Asked here for its own message; WalkInto would refuse an inactive key too, but would say that
  // there is none.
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
  // Mines count from 1, so number 1 reads mines[0]; the range is checked before the index is used.
  if (number < 1 || number > static_cast<long long>(mines.size()))
    return "there is no mine " + std::to_string(number) + " (" + std::to_string(mines.size()) + " registered)";
  return WalkInto(engine_, mines[static_cast<size_t>(number - 1)], "mine");
}

// Fills a fresh view: marks, messages and the holdover text are added to, not replaced. It returns
// false with the view untouched until the mission has started. Without a player the map, guards
// and clock are still filled in.
bool GameMissionProbe::View(MissionView& view) const {
  if (!Started()) return false;
  auto* player = engine_.FindFirstActive<fps::Player>();
  if (player) {
    const glm::vec3 p = player->transform().position();
    view.marks.push_back({MapMark::Kind::Player, p.x, p.z});
    const glm::vec3 forward = player->transform().forward();
    // Yaw 0 looks along +z and 90 along +x, the same measure that AimAt uses.
    view.playerYawDegrees = glm::degrees(std::atan2(forward.x, forward.z));
    // Rounding can push the height of a unit vector just past 1, where asin gives no number, hence
    // the clamp.
    if (player->view)
      view.aimPitchDegrees = glm::degrees(std::asin(std::clamp(player->view->transform().forward().y, -1.0f, 1.0f)));
    if (player->vitals) view.health = player->vitals->hitPoints;
    view.playerFeetHeight = p.y;
    if (player->input) {
      view.crouched = player->input->Crouched();
      view.magnification = player->input->Magnification();
    }
    view.lineOfFire = LineOfFire(engine_, *player, view.rangeMetres);
    if (const auto* wind = engine_.FindFirstActive<fps::Wind>()) {
      view.windSpeed = wind->SpeedNow();
      view.windFrom = wind->FromNow();
    }
    if (player->sway) {
      view.swayMils = player->sway->OffsetMils();
      char held[32];
      std::snprintf(held, sizeof held, "held %.1f s", static_cast<double>(player->sway->breathLeft()));
      view.breath = player->sway->breath() == fps::Breath::Holding      ? std::string(held)
                    : player->sway->breath() == fps::Breath::Recovering ? "recovering"
                                                                        : "ready";
    }
    NoticeIncomingFire(view, p);
    if (player->weapons)
      if (auto* weapon = player->weapons->CurrentWeapon()) {
        view.weapon = weapon->displayName;
        view.zeroMetres = weapon->zeroRange;
        view.spreadDegrees = weapon->spreadDegrees;
        // Each mark is the drop in thousandths of the range, to one decimal: 0.5 m at 200 m is
        // 0.0025, which becomes 25 / 10 = 2.5. The added 0.0 keeps a negative zero from showing.
        for (const fps::TableRow& row : HoldoverRows(*weapon, 100.0f)) {
          char mark[32];
          std::snprintf(mark, sizeof mark, "%s%.0f m %.1f", view.holdover.empty() ? "" : "  ",
                        static_cast<double>(row.range),
                        std::round(static_cast<double>(row.drop / row.range) * 10000.0) / 10.0 + 0.0);
          view.holdover += mark;
        }
        view.reloading = weapon->reloading();
        view.chambering = weapon->ChamberingLeft();
        // The rounds are added after the name, so the line reads the name, then loaded/reserve.
        view.weapon += " " + std::to_string(weapon->ammo) + "/" + std::to_string(weapon->reserveAmmo);
      }
  }
  for (auto* enemy : Live(Enemies()->activeEnemies)) {
    const glm::vec3 e = enemy->transform().position();
    view.marks.push_back({MapMark::Kind::Enemy, e.x, e.z});
  }
  for (auto* object : Live(Enemies()->activeExplosives)) {
    const glm::vec3 e = object->transform().position();
    // Every active explosive without a MineExplosion is drawn as a barrel.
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
  NoteNearestTarget(view);
  if (const auto* squad = engine_.FindFirstActive<fps::Squad>()) view.alarm = fps::AlarmName(squad->alarm());
  view.phase = Phase();
  NoticeHappenings(view);
  const GameStateManager& mission = *Mission();
  // Left empty without a time limit, where Status would print "none".
  view.clock = mission.useTimeLimit ? Clock(mission) : std::string();
  // The clock, the weapon and the messages are in the view's own lines: drawn once.
  if (mission.timeText) view.shownByView.push_back(mission.timeText.get());
  if (mission.objectiveDuringGameplay) {
    view.shownByView.push_back(mission.objectiveDuringGameplay.get());
    view.messageWidget = mission.objectiveDuringGameplay.get();
  }
  for (auto* readout : engine_.FindAllActive<content::WeaponReadout>())
    if (readout->text) view.shownByView.push_back(readout->text.get());
  // The message is shown while its widget is active and has text, though the widget was listed
  // above in either case.
  if (mission.objectiveDuringGameplay && mission.objectiveDuringGameplay->isActiveAndEnabled() &&
      !mission.objectiveDuringGameplay->text.empty())
    view.messages.push_back(mission.objectiveDuringGameplay->text);
  if (auto* player = engine_.FindFirstActive<fps::Player>())
    if (std::string prompt = HostagePrompt(*Enemies(), player->transform().position()); !prompt.empty())
      view.messages.push_back(std::move(prompt));
  return true;
}

// Finds new enemy attacks by comparing each attacker's running total with the total at the last
// look, and remembers the direction of the latest one found. An attacker met for the first time
// starts from 0, so attacks made before that look count as new.
void GameMissionProbe::NoticeIncomingFire(MissionView& view, const glm::vec3& playerAt) const {
  const float now = engine_.time().time;
  for (auto* attack : engine_.FindAllActive<fps::EnemyAttack>()) {
    int& seen = shotsSeen_[attack];
    if (attack->shotsFired + attack->attacksMade > seen) {
      const glm::vec3 from = attack->transform().position() - playerAt;
      // A bearing in the world from the player to the attacker, not relative to where the player
      // faces. If several attacked since the last look, the last in the list is kept.
      incomingFrom_ = glm::degrees(std::atan2(from.x, from.z));
      incomingAt_ = now;
    }
    // Stored even when the total has gone down, so an attacker whose count starts over from 0 is
    // noticed again at the next shot.
    seen = attack->shotsFired + attack->attacksMade;
  }
  // The direction stays up for less than 3 seconds: an attack noticed at 10.0 is shown until just
  // before 13.0. It is empty until a first attack is seen.
  if (incomingFrom_ && now - incomingAt_ < 3.0f) view.incomingFromDegrees = incomingFrom_;
}

void GameMissionProbe::NoticeHappenings(MissionView& view) const {
  view.happenings = happenings_.Since(*Enemies(), engine_.time().time);
}

std::string GameMissionProbe::Phase() const { return fps::MissionPhaseName(fps::CurrentMissionPhase(engine_)); }

bool GameMissionProbe::InputCounts() const { return fps::MissionInputCounts(engine_); }

// The terminal's keys act through the player's input path, so they count only when the
// mission's input does (never behind the pause menu).
void GameMissionProbe::Walk(float forward, float right) {
  // Without a player or controls the key does nothing; Turn, Pitch and Zoom do the same.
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

// True while a briefed mission with a cut scene has not yet offered its play button. `skip` is
// cleared first and may stay null on a true result, which means that the scene runs but cannot be
// skipped now.
bool GameMissionProbe::CutScenePlaying(engine::Component*& skip) const {
  skip = nullptr;
  if (!InMission() || Started()) return false;
  const GameStateManager& mission = *Mission();
  const bool briefed = mission.objectiveScreen && mission.objectiveScreen->activeInHierarchy();
  const bool playOffered = mission.playButton && mission.playButton->activeInHierarchy();
  if (!mission.haveCutScene || !briefed || playOffered) return false;
  // Handed out only when the button could really be pressed: on screen, with a Button component,
  // and interactable.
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
  // A second weapon of 0 means that the slot is empty.
  if (slot == 2 && player->weapons->SecondWeapon() == 0) return "only one weapon carried";
  player->input->SelectWeapon(slot);
  return {};
}

// Hooks the probe to the player's rounds once. Without the comparison each shot would add another
// listener and one landing would be stored several times; a player with a new rounds object is
// hooked afresh.
void GameMissionProbe::Listen(fps::Player& player) {
  if (!player.rounds || listening_.get() == player.rounds.get()) return;
  listening_ = player.rounds;
  // The listener holds its own share of the landings and not the probe, so a round that lands
  // after the probe is gone still has somewhere to write.
  std::shared_ptr<Landings> landings = landings_;
  player.rounds->onLanded.AddListener([landings](const fps::RoundLanding& landing) {
    ShotSeen seen;
    seen.fired = true;
    seen.word = fps::ShotOutcomeName(landing.outcome);
    seen.metres = landing.distance;
    seen.seconds = landing.flightSeconds;
    seen.aboveAim = landing.aboveAim;
    seen.rightOfAim = landing.rightOfAim;
    seen.killed = landing.killed;
    seen.path = landing.path;
    seen.x = landing.point.x;
    seen.z = landing.point.z;
    const auto aimed = landings->aimed.find(landing.round);
    if (landing.struck && landing.hitObject) {
      seen.landed = true;
      seen.objectName = landing.objectName;
      if (const auto* look = landing.hitObject->GetComponent<engine::Renderer>()) seen.material = look->material;
      seen.flesh = landing.hitObject->GetComponentInParent<fps::CharacterDamageReceiver>() != nullptr;
      // If the round struck what was aimed at, the name noted at the shot is used. A guard killed
      // by this very round may no longer be among the standing, and NameOf would then call him a
      // fallen guard.
      seen.what = aimed != landings->aimed.end() && aimed->second.object == landing.hitObject.get()
                      ? aimed->second.name
                      : NameOf(*landing.hitObject);
    }
    // Each round lands once, so its note is dropped here or the map would grow with every shot.
    // The iterator must not be used after this.
    if (aimed != landings->aimed.end()) landings->aimed.erase(aimed);
    // The running number is what LandingsSince compares; it goes on rising when old landings are
    // dropped.
    seen.landing = ++landings->count;
    constexpr size_t kKept = 256;  // far more than land between two looks of any host
    // With 256 kept, the oldest goes before a new one is added.
    if (landings->kept.size() >= kKept) landings->kept.erase(landings->kept.begin());
    landings->kept.push_back(std::move(seen));
  });
}

// The one way a shot is fired here, for both Fire and Shoot. The listener is set up first so that
// no landing is missed, and the line of fire is traced before the trigger, because the shot itself
// may change what the sight meets.
fps::FireReport GameMissionProbe::Pull(fps::Player& player) {
  Listen(player);
  float metres = 0;
  Aimed target;
  if (engine::GameObject* aimed = FirstStruck(engine_, player, metres)) {
    target.object = aimed;
    target.name = NameOf(*aimed);
  }
  const fps::FireReport report = player.input ? player.input->Fire() : fps::FireReport{};
  // A round number of 0 means that nothing left the weapon. The note is stored even when the trace
  // met nothing; its object is then empty and the landing is named by NameOf.
  if (report.round > 0) landings_->aimed[report.round] = target;
  return report;
}

// Tells whether a round left and, if not, why. What it struck comes later from LandingsSince. With
// no player or no weapon in hand the result is blank, without even a word.
ShotSeen GameMissionProbe::Shoot() {
  auto* player = engine_.FindFirstActive<fps::Player>();
  if (!player || !player->weapons || !player->weapons->CurrentWeapon()) return {};
  const fps::FireReport report = Pull(*player);
  ShotSeen seen;
  seen.fired = report.fired();
  if (!seen.fired)
    seen.word = report.outcome == fps::TriggerOutcome::Empty ? "empty: press r to reload"
                                                             : fps::TriggerOutcomeName(report.outcome);
  return seen;
}

// The caller keeps `seen` between calls. With seen at 3 and five landings so far, it gets numbers
// 4 and 5 and seen becomes 5, so the next call starts after them. Landings already dropped from
// the kept list are passed over.
std::vector<ShotSeen> GameMissionProbe::LandingsSince(long long& seen) const {
  std::vector<ShotSeen> fresh;
  for (const ShotSeen& landing : landings_->kept)
    if (landing.landing > seen) fresh.push_back(landing);
  seen = std::max(seen, landings_->count);
  return fresh;
}

}  // namespace app
