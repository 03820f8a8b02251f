#pragma once
// The mission detail panel of mission selection: number, objective, experience, reward and
// energy cost of a mission, from the catalogue.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Ui.h"
#include "platform/kits/Typewriter.h"
#include "profile/GameData.h"

class LevelObjective : public engine::Component {
 public:
  engine::Ref<engine::Text> missionCounterText;  // "Mission No. " and the number
  engine::Ref<kits::Typewriter> objectiveText;   // the objective, typed letter by letter
  engine::Ref<engine::Text> expText;             // "Exp +" and the experience points
  engine::Ref<engine::Text> levelCashText;       // "Reward " and the cash reward
  engine::Ref<engine::Text> energyCost;          // the energy cost as a bare number
  std::shared_ptr<const GameData> gameData;      // the catalogue

  // index: the 0-based mission index of the pressed mission button.
  void SetObjectiveIndex(int index);
  void StopTexting();
};
