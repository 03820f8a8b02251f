#include "InstallGame.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"

namespace content {

void InstallGame(engine::Engine& engine, const Options&) {
  engine.AddSceneToBuild("Splash", [](engine::Scene& scene) {
    scene.CreateObject("Title").AddComponent<engine::Text>().text = "LONGSHOT";
  });
}

}  // namespace content
