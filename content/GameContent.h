#pragma once
// Everything the scene builders read from the authored files, loaded and checked once.

#include <memory>

#include "ads/AdSettings.h"
#include "content/CharacterData.h"
#include "content/LevelData.h"
#include "content/Scenery.h"
#include "content/SoundBank.h"
#include "content/WeaponData.h"
#include "frontend/StoreLinks.h"
#include "profile/GameData.h"
#include "profile/PlayerBindings.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace content {

struct GameContent {
  std::shared_ptr<const GameData> gameData;
  AdSettings ads;
  StoreLinks links;
  StoryData storyOne;                         // missions 1 to 10, survival as 11
  StoryData storyTwo;                         // missions 1 to 10
  std::shared_ptr<const SoundBank> sounds;    // every clip the scenes play, with its length
  CharactersData characters;                  // by character index: names, health and armour
  WeaponsData weapons;                        // by catalogue weapon index: names, play values
  SceneryData scenery;                        // each mission's sky, land and props
  bindings::Bindings* bindings = nullptr;     // the host's keys (the session's), for the Controls panel
  bindings::Bindings* padBindings = nullptr;  // and its pad buttons, for the panel's Gamepad page
  bool menuBackdrop = false;                  // the menus stand over a level (MenuBackdrop.h)
};

// Every clip the scenes and templates play; the sounds file must describe each one.
inline constexpr const char* kClipNames[] = {"click",          "rifle shot",       "enemy shot",  "mine beep",
                                             "mine explosion", "barrel explosion", "mission won", "mission lost",
                                             "ten seconds",    "menu theme",       "coast theme", "ashfall theme"};

// Template names the builders and the catalogue share.
inline constexpr const char* kPlayerTemplate = "PlayerRig";
inline constexpr const char* kEnemyTemplate = "Enemy";
inline constexpr const char* kAdsManagerTemplate = "AdsManager";
inline constexpr const char* kEnvironmentTemplate = "Environment";
inline constexpr const char* kPreviewCameraTemplate = "PreviewCamera";
inline constexpr int kCharacterCount = 5;  // as characters.json lists them
// Metres from the middle to the ring of walls: a story's longest shot, 500 m, fits across it
// with room round both ends.
inline constexpr float kArenaHalfWidth = 330;
inline constexpr float kFarthestTarget = 520;  // metres from the spawn to the farthest guard a level may place
// A guard wears one of these; the hostage wears kHostageMaterial.
inline constexpr const char* kGuardMaterials[] = {"guard olive", "guard khaki", "guard slate"};
inline constexpr const char* kHostageMaterial = "hostage orange";

void RegisterTemplates(engine::Engine& engine, const std::shared_ptr<const GameContent>& content);
void BuildSplash(engine::Scene& scene, const GameContent& content);
void BuildMenus(engine::Scene& scene, const GameContent& content);
// story 1 or 2.
void BuildGameplay(engine::Scene& scene, const GameContent& content, int story);

}  // namespace content
