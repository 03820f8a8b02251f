/*
 * Turns the differences between successive snapshots of a mission into short notices. Since sets
 * the previous snapshot aside, has Look take a fresh one, and compares the two for a key,
 * explosives or guards that are gone. Lost explosives open or extend a pending blast, which
 * gathers its dead over later calls until its time runs out and Words phrases it.
 */
#include "MissionHappenings.h"

#include <algorithm>

#include "MissionReach.h"
#include "mission/MineExplosion.h"
#include "platform/fps/CharacterDamageReceiver.h"

namespace app {
namespace {

std::string Counted(int count, const char* one) {
  return count == 1 ? std::string(one) : std::to_string(count) + " " + one + "s";
}

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& items) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += i + 1 == items.size() ? " and " : ", ";
    out += items[i];
  }
  return out;
}

}  // namespace

void MissionHappenings::Look(const EnemyManager& enemies) {
  keyShown_ = enemies.key && enemies.key->activeInHierarchy();
  explosives_.clear();
  for (auto* object : reach::Live(enemies.activeExplosives))
    explosives_.push_back({object, object->GetComponent<MineExplosion>() != nullptr});
  standing_.clear();
  // StandingGuards reads the manager's single instance, so `enemies` has to be that same one for
  // the snapshot to agree with itself.
  for (fps::EnemyAI* guard : reach::StandingGuards()) standing_.emplace_back(guard, guard->number());
}

std::string MissionHappenings::Words(const Blast& blast) {
  std::vector<std::string> what;
  if (blast.barrels > 0) what.push_back(Counted(blast.barrels, "barrel"));
  if (blast.mines > 0) what.push_back(Counted(blast.mines, "mine"));
  std::vector<std::string> killed;
  for (const int number : blast.killed) killed.push_back("guard " + std::to_string(number));
  return "boom: " + Listed(what) + ", " + (killed.empty() ? std::string("no one killed") : Listed(killed) + " killed");
}

std::vector<std::string> MissionHappenings::Since(EnemyManager& enemies, float now) {
  std::vector<std::string> said;
  if (mission_.get() != &enemies) {
    mission_ = &enemies;
    // A blast still pending from the mission before is dropped untold.
    blast_.reset();
    Look(enemies);
    return said;
  }
  const bool keyWasShown = keyShown_;
  // Both lists are moved out before Look, which clears and refills the members.
  const std::vector<Explosive> explosivesBefore = std::move(explosives_);
  const auto standingBefore = std::move(standing_);
  Look(enemies);
  if (keyWasShown && !keyShown_) said.push_back("key taken");

  for (const Explosive& before : explosivesBefore) {
    const bool left = std::any_of(explosives_.begin(), explosives_.end(),
                                  [&](const Explosive& still) { return still.object == before.object; });
    if (left) continue;
    // Blasts that set each other off within the time make one boom.
    if (!blast_) blast_ = Blast{};
    ++(before.mine ? blast_->mines : blast_->barrels);
    // Each further loss pushes the deadline on: barrels gone at 10.0 and 10.2 are told as "2
    // barrels" by the first look at or after 10.55.
    blast_->until = now + kBlastSeconds;
  }
  if (!blast_) return said;
  for (const auto& [guard, number] : standingBefore) {
    const bool stands = std::any_of(standing_.begin(), standing_.end(),
                                    [&guard = guard](const auto& still) { return still.first == guard; });
    const auto* body = guard ? guard->GetComponent<fps::CharacterDamageReceiver>() : nullptr;
    // A guard leaves the standing list in one look, and only that look can credit him to the
    // blast.
    if (!stands && body && body->killedByBlast) blast_->killed.push_back(number);
  }
  if (now >= blast_->until) {
    said.push_back(Words(*blast_));
    blast_.reset();
  }
  return said;
}

}  // namespace app
