#include "content/InstallGame.h"

#include "content/GameContent.h"
#include "platform/engine/Engine.h"

namespace content {

std::shared_ptr<const GameContent> InstallGame(engine::Engine& engine, const Options& options) {
  const auto data = options.contentDir / "data";
  auto loaded = std::make_shared<GameContent>();
  // Data that needs no template first, so a broken file fails before anything is registered.
  loaded->ads = AdSettings::Load(data / "ads.json");
  loaded->links = StoreLinks::Load(data / "links.json");
  loaded->storyOne = LoadStory(data / "levels" / "story_one.json", GameData::SurvivalMissionNumber);
  loaded->storyTwo = LoadStory(data / "levels" / "story_two.json", 10);
  loaded->scenery = LoadScenery(data / "scenery.json");
  loaded->sounds = SoundBank::Load(data / "sounds.json");
  for (const char* name : kClipNames) loaded->sounds->Clip(name);  // throws for a clip not described
  loaded->weapons = LoadWeapons(data / "weapons.json");
  loaded->characters = LoadCharacters(data / "characters.json");
  loaded->bindings = options.bindings;
  loaded->padBindings = options.padBindings;
  loaded->menuBackdrop = options.menuBackdrop;
  // The catalogue names its player template, so it loads against a library that has it.
  engine::TemplateLibrary check;
  check.Add(engine::Template{kPlayerTemplate, [](engine::GameObject&) {}});
  // Every authored mission and every item on the loadout screens needs its catalogue entries.
  GameData::Needs needs;
  needs.storyOneMissions = static_cast<int>(loaded->storyOne.missions.size());
  needs.storyTwoMissions = static_cast<int>(loaded->storyTwo.missions.size());
  needs.characters = static_cast<int>(loaded->characters.characters.size());
  needs.weapons = static_cast<int>(loaded->weapons.weapons.size());
  GameData::Load(data / "catalogue.json", check, needs);

  std::shared_ptr<const GameContent> content = loaded;
  RegisterTemplates(engine, content);
  loaded->gameData = GameData::Load(data / "catalogue.json", engine.templates(), needs);
  engine.AddSceneToBuild("Splash", [content](engine::Scene& scene) { BuildSplash(scene, *content); });
  engine.AddSceneToBuild("Menus", [content](engine::Scene& scene) { BuildMenus(scene, *content); });
  engine.AddSceneToBuild("StoryOne_Levels", [content](engine::Scene& scene) { BuildGameplay(scene, *content, 1); });
  engine.AddSceneToBuild("StoryTwo_Levels", [content](engine::Scene& scene) { BuildGameplay(scene, *content, 2); });
  return content;
}

}  // namespace content
