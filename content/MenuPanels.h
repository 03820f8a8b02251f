#pragma once
// The menu scene's panels, a builder each. BuildMenus makes the canvas, the shared pieces and
// every panel's object in drawing order, then hands each builder its panel and what it binds
// to; the builders add the components, widgets and bindings a screen author would.

#include <memory>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "frontend/InfoDialoge.h"
#include "frontend/LevelSelect.h"
#include "frontend/Settings.h"
#include "frontend/TopBarScript.h"
#include "loadout/CharacterSelection.h"
#include "loadout/GearSelection.h"
#include "mission/OnOffManager.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Ui.h"
#include "platform/kits/Typewriter.h"
#include "profile/PlayerBindings.h"

namespace content {

// What every panel of the menu scene may bind to.
struct MenuShared {
  engine::Ref<engine::AudioSource> click;
  engine::Ref<engine::AudioSource> music;
  engine::Ref<OnOffManager> panels;  // opens and closes panels, with the click
  engine::Ref<InfoDialoge> info;
  engine::Ref<TopBarScript> topBar;
  engine::Ref<engine::GameObject> loading;
  engine::Ref<engine::Image> loadingRadial;
  engine::Ref<engine::Text> loadingText;
  std::shared_ptr<const GameData> gameData;
  bindings::Bindings* bindings = nullptr;     // the host's keys, for the Controls panel
  bindings::Bindings* padBindings = nullptr;  // the host's pad buttons, for its Gamepad page
};

// The preview pages share their layout: models, labels, lock, price tag, buttons, guide.
struct LoadoutPage {
  engine::GameObject* panel = nullptr;
  std::vector<engine::Ref<engine::GameObject>> models, labels;
  engine::Text* price = nullptr;
  engine::GameObject *lock = nullptr, *select = nullptr, *buy = nullptr, *rotHand = nullptr, *guide = nullptr,
                     *needCash = nullptr, *cameraSpot = nullptr, *viewPoint = nullptr, *showcase = nullptr;
  kits::Typewriter* guideText = nullptr;
  engine::Button *next = nullptr, *previous = nullptr, *selectButton = nullptr, *buyButton = nullptr, *back = nullptr,
                 *freeCoins = nullptr, *close = nullptr;
};

// The top bar: player name, cash and the energy meter with its information button.
engine::Ref<TopBarScript> BuildTopBar(engine::GameObject& topBarObject);

// A preview page's panel under `canvas` with one model and label per name (`infos`, when
// given, adds each one's line to its label).
LoadoutPage BuildLoadoutPage(engine::GameObject& canvas, const char* name, const char* heading,
                             const std::vector<const char*>& names, const std::vector<const char*>& infos);
CharacterSelection& BuildCharacterPanel(LoadoutPage& page, const MenuShared& shared, const CharactersData& data);
GearSelection& BuildWeaponPanel(LoadoutPage& page, const MenuShared& shared, const WeaponsData& data,
                                const std::vector<const char*>& names);

Settings& BuildSettingsPanel(engine::GameObject& settingsObject, const MenuShared& shared);
// Our options beside the settings: field of view, inverted look, effects and music volumes.
void BuildOptionsPanel(engine::GameObject& optionsObject, const MenuShared& shared);
// Our controls: a row per mission action of the host with its keys, the zoomed look speed; and
// from there the Gamepad page, a row per action of the pad's buttons, and the replay viewer's.
void BuildControlsPanel(engine::GameObject& controlsObject, engine::GameObject& gamepadObject,
                        engine::GameObject& replayObject, const MenuShared& shared);
void BuildNameDialog(engine::GameObject& nameDialog, const MenuShared& shared);

// Mission selection: the mode page, both story pages, difficulty and the mission details.
LevelSelect& BuildMissionSelection(engine::GameObject& levelSelectionObject, engine::GameObject& mainMenuObject,
                                   GearSelection& gearSelection, const StoryData& storyOne, const StoryData& storyTwo,
                                   const MenuShared& shared);

// What the main menu's buttons open.
struct MainMenuTargets {
  engine::GameObject* levelSelection = nullptr;
  CharacterSelection* characters = nullptr;
  GearSelection* weapons = nullptr;
  engine::GameObject* settingsPanel = nullptr;
  engine::GameObject* optionsPanel = nullptr;
  engine::GameObject* controlsPanel = nullptr;
  Settings* settings = nullptr;
  engine::GameObject* nameDialog = nullptr;
  StoreLinks links;
};
// The main menu with its tutorial.
void BuildMainMenu(engine::GameObject& mainMenuObject, const MainMenuTargets& targets, const MenuShared& shared);

}  // namespace content
