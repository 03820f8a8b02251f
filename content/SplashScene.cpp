/*
 * Builds the start-up scene: a consent question with two answers, a loading display, and the
 * Splash component that is given both. Control returns to Splash through the buttons' click
 * listeners, one for each answer.
 */
#include "content/GameContent.h"
#include "content/SceneKit.h"
#include "frontend/Splash.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace content {

void BuildSplash(engine::Scene& scene, const GameContent&) {
  auto& canvas = scene.CreateObject("Canvas");
  AddHeading(canvas, "Title", "LONGSHOT");

  auto& consent = Panel(canvas, "ConsentPanel", false);
  AddText(consent, "Question",
          "We show ads to keep Longshot free. May our partners use your data to show ads that suit you?");
  // No handler is passed here because the Splash that answers the click does not exist yet; the
  // listeners are added at the end.
  auto& relevant = AddButton(consent, "Relevant ads", nullptr);
  auto& lessRelevant = AddButton(consent, "Less relevant ads", nullptr);

  auto& loading = Panel(canvas, "LoadingScreen", false);
  AddText(loading, "Caption", "Loading...");
  auto& radial = AddFill(loading, "Progress", 0);
  auto& percent = AddText(loading, "Percent", "");

  // The start-up component goes last so that everything it refers to exists when it wakes.
  auto& splash = scene.CreateObject("Splash").AddComponent<Splash>();
  // The template is looked up by name, so RegisterTemplates has to run before this scene is built
  // for the lookup to find it.
  splash.adsManager = scene.engine().templates().Find(kAdsManagerTemplate);
  splash.gdprPanel = &consent;
  splash.loadingScreen = &loading;
  splash.loadingRadial = &radial;
  splash.loadingText = &percent;
  engine::Ref<Splash> self = &splash;
  relevant.onClick.AddListener([self] {
    if (self) self->SeeReleventAds();
  });
  lessRelevant.onClick.AddListener([self] {
    if (self) self->SeeLessReleventAds();
  });
}

}  // namespace content
