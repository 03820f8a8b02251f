#pragma once
// A level's bonus goals and the records its ending keeps: it times the play, and when the
// mission ends it judges each goal, counts the stars (one for completing, one per goal met),
// raises the mission's bests in the profile and writes the result screen's goal lines. A
// survival arena keeps its best run instead. Bound to the controller's `recordEnding`, so
// the records land in the outcome's own store group.

#include <string>
#include <vector>

#include "content/LevelData.h"
#include "mission/GameStateManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Ui.h"

namespace fps {
struct ShotTally;
}

namespace content {

class MissionGoals final : public engine::Component {
 public:
  std::vector<GoalData> goals;
  bool survival = false;
  // The result screen's lines, shared by every level of the scene.
  engine::Ref<engine::Text> starsText;               // "Stars: 2 of 3"
  std::vector<engine::Ref<engine::Text>> goalTexts;  // one per goal a level may have
  engine::Ref<engine::Text> bestText;                // the mission's bests after this run
  // The briefing's lines: the goals to aim for, and the best so far (survival's best run).
  engine::Ref<engine::Text> briefingGoals;
  engine::Ref<engine::Text> briefingBest;

  // The ending the controller reports, inside its store group.
  void RecordEnding(GameStateManager::Ending ending);

  // Whole seconds played so far (the clock's time, paused and briefing time not counted).
  int secondsPlayed() const;
  // The stars this mission's ending earned; 0 before it or after a skip.
  int starsEarned() const { return stars_; }
  bool recorded() const { return recorded_; }

  // What a goal asks, as the result screen names it: "Every kill a headshot".
  static std::string Describe(const GoalData& goal);
  // Whether the run met it.
  static bool Met(const GoalData& goal, const fps::ShotTally& shots, bool everSpotted, float secondsPlayed);
  // "Best: 2 stars, 1:05, 80 % hits, kill at 96 m"; empty before the first win.
  static std::string BestLine(int story, int mission);
  // "Best: 12 kills, 3:00, 80 % hits"; empty before the first run.
  static std::string SurvivalBestLine();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void RecordMission(bool skipped);
  void RecordSurvival();

  float played_ = 0.0f;  // seconds of game time in the playing phase
  int stars_ = 0;
  bool recorded_ = false;
};

}  // namespace content
