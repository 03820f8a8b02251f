/*
 * Times a level's play, judges its bonus goals when it ends and passes the run to the profile's
 * records. Update feeds the clock, and RecordEnding picks the mission or the survival path, each
 * of which reads the active player's shot tally. A mission also gets its result lines written.
 * `recorded_` ties these together: once set, it stops the clock and turns further endings away.
 * The static functions use no level state, so the menus can describe goals and bests with them
 * too.
 */
#include "content/MissionGoals.h"

#include <cmath>

#include "content/SurvivalFinish.h"
#include "platform/engine/Engine.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Time.h"
#include "platform/fps/MissionInput.h"
#include "platform/fps/Player.h"
#include "platform/fps/Squad.h"
#include "profile/MissionRecords.h"
#include "profile/PlayerRecordsManager.h"

namespace content {
namespace {

// Rounds down, so a kill at 96.8 m is stated and stored as 96.
int Whole(float metres) { return static_cast<int>(std::floor(metres)); }

// An empty line also switches the text's object off, and the next line with words switches it on
// again.
void Say(const engine::Ref<engine::Text>& text, const std::string& line) {
  if (!text) return;
  text->text = line;
  text->gameObject().SetActive(!line.empty());
}

int StoryNow() { return PlayerRecordsManager::GetMap(); }
// A story other than 2 falls back to story one's mission, which is why RecordMission checks the
// story number before it stores anything.
int MissionNow() {
  return StoryNow() == 2 ? PlayerRecordsManager::GetCurrentLevelOfStoryTwo()
                         : PlayerRecordsManager::GetCurrentLevelOfStoryOne();
}

}  // namespace

// Two kinds use `amount`: seconds for Time and metres for LongShot, both cut to whole numbers. The
// final return covers a value outside the enum.
std::string MissionGoals::Describe(const GoalData& goal) {
  switch (goal.kind) {
    case GoalData::Kind::Headshots: return "Every kill a headshot";
    case GoalData::Kind::Unseen: return "Never spotted";
    case GoalData::Kind::Time: return "Won within " + records::ClockText(static_cast<int>(goal.amount));
    case GoalData::Kind::NoMiss: return "No shot missed";
    case GoalData::Kind::LongShot: return "A kill over " + std::to_string(Whole(goal.amount)) + " m";
  }
  return "A goal";
}

// Headshots and NoMiss ask for at least one kill or shot, as 0 == 0 would otherwise pass. Time
// includes its limit, while LongShot does not: with an amount of 90, a kill at exactly 90 m fails.
bool MissionGoals::Met(const GoalData& goal, const fps::ShotTally& shots, bool everSpotted, float secondsPlayed) {
  switch (goal.kind) {
    case GoalData::Kind::Headshots: return shots.kills > 0 && shots.headshotKills == shots.kills;
    case GoalData::Kind::Unseen: return !everSpotted;
    case GoalData::Kind::Time: return secondsPlayed <= goal.amount;
    case GoalData::Kind::NoMiss: return shots.fired > 0 && shots.hits == shots.fired;
    case GoalData::Kind::LongShot: return shots.longestKill > goal.amount;
  }
  return false;
}

// A stored time of 0 stands for no win yet. An accuracy below 0 is left out because it marks a run
// without shots, while 0 % is a real result and is shown.
std::string MissionGoals::BestLine(int story, int mission) {
  const records::MissionBest best = records::BestOf(story, mission);
  if (best.seconds == 0) return {};
  std::string line = "Best: " + std::to_string(best.stars) + (best.stars == 1 ? " star, " : " stars, ") +
                     records::ClockText(best.seconds);
  if (best.accuracy >= 0) line += ", " + std::to_string(best.accuracy) + " % hits";
  if (best.longestKill > 0) line += ", kill at " + std::to_string(best.longestKill) + " m";
  return line;
}

std::string MissionGoals::SurvivalBestLine() {
  const records::SurvivalRun best = records::SurvivalBest();
  // Here a negative kill count marks the missing record, since a run with 0 kills is a real one.
  if (best.kills < 0) return {};
  std::string line = "Best: " + std::to_string(best.kills) + (best.kills == 1 ? " kill, " : " kills, ") +
                     records::ClockText(best.seconds);
  if (best.accuracy >= 0) line += ", " + std::to_string(best.accuracy) + " % hits";
  return line;
}

// The level is shown when it is the chosen one: its briefing names the goals and the best.
void MissionGoals::OnEnable() {
  std::string aims;
  for (const auto& goal : goals) aims += (aims.empty() ? "Goals: " : "; ") + Describe(goal);
  Say(briefingGoals, aims);
  Say(briefingBest, survival ? SurvivalBestLine() : BestLine(StoryNow(), MissionNow()));
}

int MissionGoals::secondsPlayed() const { return static_cast<int>(std::floor(played_)); }

// The clock counts while the mission is played: not behind the briefing, the pause menu or
// after the outcome is on its way.
void MissionGoals::Update() {
  if (!recorded_ && fps::CurrentMissionPhase(engine()) == fps::MissionPhase::Playing)
    played_ += engine::Time::deltaTime();
}

// The first ending that is recorded counts. A death in a story mission matches no branch, so
// nothing is stored and `recorded_` stays false.
void MissionGoals::RecordEnding(GameStateManager::Ending ending) {
  if (recorded_) return;
  using Ending = GameStateManager::Ending;
  if (survival) {
    if (ending == Ending::SurvivalPaid) RecordSurvival();
    if (ending == Ending::Died) {
      // A death pays nothing: the best run is a group of its own.
      engine::StoreTransaction alone(engine().store());
      RecordSurvival();
      alone.Commit();
    }
    return;
  }
  if (ending == Ending::Won || ending == Ending::Skipped) RecordMission(ending == Ending::Skipped);
}

void MissionGoals::RecordMission(bool skipped) {
  recorded_ = true;
  const int story = StoryNow();
  const int mission = MissionNow();
  fps::ShotTally shots;
  // Without an active player the tally keeps its initial values.
  if (auto* player = engine().FindFirstActive<fps::Player>()) shots = player->shots;
  const fps::Squad* squad = GetComponent<fps::Squad>();
  const bool spotted = squad && squad->everSpotted();
  // The texts are shared by the scene's levels, so they are cleared first; a level with fewer
  // goals would otherwise show another's lines.
  for (size_t i = 0; i < goalTexts.size(); ++i) Say(goalTexts[i], "");
  if (skipped) {
    // A skipped mission earns nothing; what it had stays.
    stars_ = 0;
    Say(starsText, "Skipped: no stars");
    Say(bestText, "");
    return;
  }
  // One star for the win, then one for each goal met: two of three goals give "Stars: 3 of 4". A
  // goal without a text line still counts.
  stars_ = 1;
  for (size_t i = 0; i < goals.size(); ++i) {
    const bool met = Met(goals[i], shots, spotted, played_);
    stars_ += met ? 1 : 0;
    if (i < goalTexts.size()) Say(goalTexts[i], Describe(goals[i]) + (met ? ": met" : ": not met"));
  }
  records::MissionRun run;
  run.stars = stars_;
  run.seconds = secondsPlayed();
  // -1 means no shot was fired, which BestLine takes as nothing to show.
  run.accuracy = shots.fired > 0 ? shots.AccuracyPercent() : -1;
  run.longestKill = Whole(shots.longestKill);
  if (story == 1 || story == 2) records::Record(story, mission, run);
  Say(starsText, "Stars: " + std::to_string(stars_) + " of " + std::to_string(1 + goals.size()));
  Say(bestText, story == 1 || story == 2 ? BestLine(story, mission) : std::string());
}

void MissionGoals::RecordSurvival() {
  recorded_ = true;
  fps::ShotTally shots;
  if (auto* player = engine().FindFirstActive<fps::Player>()) shots = player->shots;
  records::SurvivalRun run;
  const SurvivalFinish* finish = GetComponent<SurvivalFinish>();
  // The arena's own count comes first; the player's tally stands in when the level has no
  // SurvivalFinish.
  run.kills = finish ? finish->kills() : shots.kills;
  run.seconds = secondsPlayed();
  run.accuracy = shots.fired > 0 ? shots.AccuracyPercent() : -1;
  records::RecordSurvival(run);
}

}  // namespace content
