#pragma once
// The start-up screen, first scene of every launch: prepares the engine settings, sets up
// the profile on the first launch, asks once for advertising consent, creates the ads
// manager only once consent is known, and loads the next scene of the build order (the menu)
// behind the loading screen. Runs once per launch; nothing comes back to it.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneLoad.h"
#include "platform/engine/Template.h"
#include "platform/engine/Ui.h"

class Splash : public engine::Component {
 public:
  bool deleteAllWhenStart = false;             // development switch: erase the profile at every launch
  int startDelay = 3;                          // seconds of game time the loading screen shows before loading
  int startingScore = 100;                     // cash given on the first launch
  engine::TemplateRef adsManager;              // the template holding the ads manager
  engine::Ref<engine::GameObject> gdprPanel;   // the consent panel
  std::shared_ptr<engine::AsyncOperation> ao;  // the running scene load
  engine::Ref<engine::GameObject> loadingScreen;
  engine::Ref<engine::Image> loadingRadial;
  engine::Ref<engine::Text> loadingText;

  // Consent panel controls: personalised, and less relevant (non-personalised) advertising.
  void SeeReleventAds();
  void SeeLessReleventAds();
  // Leaves the consent step: creates the ads manager and starts the wait before loading.
  void GDPRDone();

  engine::Routine Method();
  engine::Routine LoadTheLevel(int buildIndex);

 protected:
  void Awake() override;
};
