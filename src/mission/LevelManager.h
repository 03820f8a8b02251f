#pragma once
// One level of a story, on its level object: its own clock, cut-scene, minimap and spawn
// point. It hands itself to the mission controller on its first frame, which is the frame
// after the level loader switched it on.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class LevelManager : public engine::Component {
 public:
  bool useTime = true;                                           // the mission has a clock
  float seconds = 59.0f;                                         // seconds part of the time limit
  float minutes = 0.0f;                                          // minutes part; each whole minute counts 59 seconds
  bool haveCutScene = false;                                     // the level opens with a cut-scene
  bool mustWatch = false;                                        // the cut-scene cannot be skipped
  engine::Ref<engine::GameObject> storyPath;                     // cut-scene camera path (its follower reports the end)
  engine::Ref<engine::GameObject> storyCamera;                   // cut-scene camera
  int cutSceneSkipTime = 4;                                      // whole seconds before the skip control is offered
  std::vector<engine::Ref<engine::GameObject>> cutSceneObjects;  // exist only for the cut-scene
  bool useMinimap = false;                                       // show the minimap during the mission
  engine::Ref<engine::GameObject> playerInsPos;                  // the player's spawn point

  // Puts the cut-scene away: path, camera, then its objects in order.
  void CutSceneCompleted();

 protected:
  void Start() override;
};
