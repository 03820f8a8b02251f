#include "platform/fps/RoundsInFlight.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/fps/Ballistics.h"
#include "platform/fps/BodyPartDamageReceiver.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/Damageable.h"
#include "platform/fps/Player.h"
#include "platform/fps/WeaponEffects.h"
#include "platform/fps/Wind.h"

namespace fps {

namespace {
// Where `point` stands against the crosshair at the moment of the shot.
void AgainstAim(const RoundLaunch& launch, const glm::vec3& point, RoundLanding& landing) {
  const glm::vec3 forward = glm::normalize(launch.sightForward);
  const glm::vec3 right = glm::normalize(glm::cross(forward, launch.sightUp));
  const glm::vec3 up = glm::cross(right, forward);
  const glm::vec3 offset = point - launch.origin;
  landing.aboveAim = glm::dot(offset, up);
  landing.rightOfAim = -glm::dot(offset, right);  // the cross product points left of forward here
}

// How far along the crosshair's line `point` stands.
float AlongAim(const RoundLaunch& launch, const glm::vec3& point) {
  return glm::dot(point - launch.origin, glm::normalize(launch.sightForward));
}
}  // namespace

int RoundsInFlight::Launch(const RoundLaunch& launch) {
  Round round;
  round.number = ++launched_;
  round.launch = launch;
  round.position = launch.origin;
  round.velocity = launch.velocity;
  if (keepPaths) round.path.push_back(launch.origin);
  rounds_.push_back(std::move(round));
  return launched_;
}

void RoundsInFlight::Update() {
  const float seconds = engine().time().deltaTime;
  if (!(seconds > 0.0f) || rounds_.empty()) return;
  const glm::vec3 wind = WindNow(engine());
  std::vector<RoundLanding> landed;
  // A landing's damage may set off more (a barrel's blast): the rounds are walked by index and
  // the spent ones swept afterwards, so nothing added meanwhile is lost.
  const size_t flying = rounds_.size();
  std::vector<bool> spent(flying, false);
  for (size_t i = 0; i < flying; ++i) {
    RoundLanding landing;
    if (Fly(rounds_[i], seconds, wind, landing)) {
      spent[i] = true;
      landed.push_back(std::move(landing));
    }
  }
  size_t kept = 0;
  for (size_t i = 0; i < rounds_.size(); ++i) {
    if (i < flying && spent[i]) continue;
    // Never moved onto itself: that would empty its path and its handle on the shooter.
    if (kept != i) rounds_[kept] = std::move(rounds_[i]);
    ++kept;
  }
  rounds_.resize(kept);
  for (const RoundLanding& landing : landed) onLanded.Invoke(landing);
}

bool RoundsInFlight::Fly(Round& round, float seconds, const glm::vec3& wind, RoundLanding& landing) {
  const RoundLaunch& launch = round.launch;
  Flight flight{round.position, round.velocity};
  Advance(flight, seconds, launch.drag, wind);
  const glm::vec3 from = round.position;
  // A round that reaches its range this frame is tested only as far as its range.
  const float before = glm::length(from - launch.origin), after = glm::length(flight.position - launch.origin);
  const bool spent = after >= launch.range || round.seconds + seconds >= longestFlight;
  float reach = 1.0f;  // the part of this frame it flies
  if (after >= launch.range && after > before)
    reach = std::clamp((launch.range - before) / (after - before), 0.0f, 1.0f);
  const glm::vec3 to = glm::mix(from, flight.position, reach);
  const glm::vec3 swept = to - from;
  const float length = glm::length(swept);

  landing.round = round.number;
  landing.weaponIndex = launch.weaponIndex;
  landing.origin = launch.origin;
  // Where it crossed the range of what the crosshair was on, if it got that far this frame:
  // a round that flew past a head and came down 200 m on is told against the head, not
  // against where it fell.
  const auto crossAim = [&](const glm::vec3& end) {
    if (round.passedAim || !(launch.aimDistance > 0.0f)) return;
    const float was = AlongAim(launch, from), now = AlongAim(launch, end);
    if (now < launch.aimDistance || now <= was) return;
    round.passedAim = true;
    round.atAimRange = glm::mix(from, end, std::clamp((launch.aimDistance - was) / (now - was), 0.0f, 1.0f));
  };
  auto finish = [&](const glm::vec3& at, float fraction) {
    landing.point = at;
    landing.distance = glm::length(at - launch.origin);
    landing.flightSeconds = round.seconds + seconds * fraction;
    crossAim(at);
    AgainstAim(launch, round.passedAim ? round.atAimRange : at, landing);
    if (keepPaths) {
      round.path.push_back(at);
      landing.path = std::move(round.path);
    }
  };

  if (length > 0.0f) {
    engine::RaycastHit hit;
    // A trigger volume (a mine's detection sphere) neither stops nor swallows the round.
    if (engine().physics().Raycast(from, swept / length, hit, length, launch.mask, engine::QueryTriggers::Ignore)) {
      // Where and when first: the player's tally hears of the strike with its distance.
      finish(hit.point, reach * hit.distance / length);
      Strike(round, hit, swept / length, landing);
      return true;
    }
  }
  if (spent) {  // past its range, or in the air too long
    finish(to, reach);
    return true;
  }
  crossAim(flight.position);
  round.position = flight.position;
  round.velocity = flight.velocity;
  round.seconds += seconds;
  if (keepPaths) round.path.push_back(round.position);
  return false;
}

void RoundsInFlight::Strike(const Round& round, const engine::RaycastHit& hit, const glm::vec3& direction,
                            RoundLanding& landing) {
  const RoundLaunch& launch = round.launch;
  engine::GameObject& object = hit.collider->gameObject();
  landing.struck = true;
  landing.hitObject = object;
  landing.objectName = object.name;
  landing.outcome = ShotOutcome::Miss;
  Player* player = launch.shooter ? launch.shooter->GetComponent<Player>() : nullptr;
  struct Tally {  // the player's tally hears of the landing however the strike ends
    Player* player;
    const RoundLanding& landing;
    ~Tally() {
      if (player) player->shots.Record(landing);
    }
  } tally{player, landing};
  auto* target = object.GetComponentInParent<Damageable>();
  if (!target) {
    if (player && player->weaponEffects) player->weaponEffects->PlaceBulletHole(object, hit.point, hit.normal);
    return;
  }
  auto* part = dynamic_cast<BodyPartDamageReceiver*>(target);
  CharacterDamageReceiver* character = part ? part->Character() : dynamic_cast<CharacterDamageReceiver*>(target);
  landing.head = part && part->isHead;
  const bool wasDead = character && character->dead;
  const float hitPointsBefore = character ? character->hitPoints : 0.0f;
  const bool wasGoneOff = target->HasGoneOff();

  DamageInfo info;
  info.amount = launch.damage;
  info.direction = direction;
  info.attackerPosition = launch.origin;
  info.attacker = launch.shooter;
  info.dealtByPlayer = true;
  info.hitBody = object;
  info.bodyForce = launch.bodyForce;
  target->ApplyDamage(info);
  landing.damaged = true;
  landing.outcome = ShotOutcome::Hit;
  if (character) {
    landing.killed = !wasDead && character->dead;
    if (landing.killed)
      landing.outcome = landing.head ? ShotOutcome::Headshot : ShotOutcome::Kill;
    else if (character->hitPoints < hitPointsBefore)
      landing.outcome = ShotOutcome::Wounded;
  } else if (!wasGoneOff && target->HasGoneOff()) {
    landing.outcome = ShotOutcome::Boom;
  }
}

}  // namespace fps
