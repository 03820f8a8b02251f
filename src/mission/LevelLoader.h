#pragma once
// Turns the profile's chosen mission into the one active level of the gameplay scene, creates
// the shared environment and reports the mission start.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

class LevelLoader : public engine::Component {
 public:
  int mapNumber = 0;                                    // story used in test mode (1 or 2)
  engine::TemplateRef environment;                      // the scene's shared environment
  std::vector<engine::Ref<engine::GameObject>> levels;  // mission n is element n - 1
  bool testingGame = false;                             // development switch: play levelNumber
  int levelNumber = 0;                                  // mission played in test mode

 protected:
  void Awake() override;
  void Start() override;

 private:
  // Shows mission n's level object; false (and a log line) when the scene has none for it.
  bool ActivateLevel(int missionNumber);
  void CreateEnvironment();
};
