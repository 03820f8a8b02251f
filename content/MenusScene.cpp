/*
 * Builds the menu scene: sounds, an optional level behind the menus, the canvas with its top bar,
 * then the pages and dialogs. BuildMenus gathers the shared pieces in one MenuShared and creates
 * each panel's object in drawing order. It then hands the objects to the panel builders, which
 * bind widgets to the shared pieces. Two builders return selection components that later builders
 * need, so the character and weapon panels come before mission selection, and the main menu comes
 * last.
 */
#include <cmath>
#include <cstdio>
#include <vector>

#include "content/GameContent.h"
#include "content/MenuBackdrop.h"
#include "content/MenuPanels.h"
#include "content/SceneKit.h"
#include "frontend/EnergyBar.h"
#include "mission/PlayServices.h"
#include "platform/engine/Scene.h"

namespace content {

using engine::GameObject;
using engine::Ref;

// The bar's energy object is the button itself, while the meter's fill is a widget of its own.
// Both listeners capture a Ref copied by value, because the local reference is gone once this
// returns.
Ref<TopBarScript> BuildTopBar(GameObject& topBarObject) {
  auto& topBar = topBarObject.AddComponent<TopBarScript>();
  topBar.nameText = &AddText(topBarObject, "PlayerName", "");
  topBar.cashText = &AddText(topBarObject, "Cash", "");
  auto& energyButton = AddButton(topBarObject, "Energy", nullptr);
  topBar.energyBar = &energyButton.gameObject();
  topBar.energyBarImg = &AddFill(topBarObject, "Energy meter", 1);
  Ref<TopBarScript> topBarRef = &topBar;
  energyButton.onClick.AddListener([topBarRef] { Call(topBarRef, &TopBarScript::GetEnergyBarInfo); });
  // The meter is held full: energy gates nothing in this game.
  topBarObject.AddComponent<OnShown>().onShown.AddListener(
      [topBarRef] { Call(topBarRef, &TopBarScript::InitEnergyBar); });
  return topBarRef;
}

void BuildMenus(engine::Scene& scene, const GameContent& content) {
  MenuShared shared;
  shared.gameData = content.gameData;
  shared.bindings = content.bindings;
  shared.padBindings = content.padBindings;

  auto& audio = scene.CreateObject("Audio");
  // Made before the canvas: the panel switcher, the information dialog and the panel builders are
  // each handed this source.
  auto& click = AddClickSource(audio, "ButtonSound", content.sounds->Clip("click"));
  auto& music = audio.CreateChild("Music").AddComponent<engine::AudioSource>();
  music.clip = content.sounds->Clip("menu theme");
  music.loop = true;
  music.music = true;
  shared.click = &click;
  shared.music = &music;

  // The meter and the game-services object survive scene loads; later copies remove themselves.
  scene.CreateObject("EnergyMeter").AddComponent<EnergyBar>();
  scene.CreateObject("GameServices").AddComponent<PlayServices>();

  // The same flag decides below whether the showcases are turned, so the turn is applied when
  // there is a backdrop sun to match.
  if (content.menuBackdrop) BuildMenuBackdrop(scene, content);

  auto& canvas = scene.CreateObject("Canvas");
  auto& panels = canvas.AddComponent<OnOffManager>();
  panels.buttonAudioSource = &click;
  shared.panels = &panels;
  shared.topBar = BuildTopBar(canvas.CreateChild("TopBar"));

  // Panels, in drawing order. Modal dialogs come last so the topmost one wins.
  auto& mainMenuObject = Panel(canvas, "MainMenu");
  auto& levelSelectionObject = Panel(canvas, "LevelSelection", false);
  // These pointers lead into the strings held by `content`; nothing is copied, so they last as
  // long as those strings stay unchanged.
  std::vector<const char*> characterNames;
  for (const auto& character : content.characters.characters) characterNames.push_back(character.name.c_str());
  auto characters = BuildLoadoutPage(canvas, "Characters", "Choose your sniper", characterNames, {});
  // The weapons' names and lines come from the authored weapon data, as their play values do.
  // Each line ends with the scope and the round's speed, from the same data the rifle plays by.
  std::vector<const char*> weaponNames, weaponInfo;
  // Owns the text that weaponInfo points to, and so has to outlive the page building below.
  std::vector<std::string> weaponLines;
  for (const auto& weapon : content.weapons.weapons) {
    char stated[64];
    // %g drops trailing zeros and the speed is rounded: a scope of 8 and 853.6 m/s give " Scope
    // x8, 854 m/s.".
    std::snprintf(stated, sizeof stated, " Scope x%g, %d m/s.", static_cast<double>(weapon.ballistics.scope),
                  static_cast<int>(std::lround(weapon.ballistics.muzzleVelocity)));
    weaponLines.push_back(weapon.info + stated);
  }
  // Pointers are taken in a second loop, once weaponLines has stopped growing. A push_back may
  // move the strings, and the address of a short one moves with it.
  for (size_t i = 0; i < weaponLines.size(); ++i) {
    weaponNames.push_back(content.weapons.weapons[i].name.c_str());
    weaponInfo.push_back(weaponLines[i].c_str());
  }
  auto weapons = BuildLoadoutPage(canvas, "Weapons", "Choose your rifle", weaponNames, weaponInfo);
  // Both preview pages get the same turn; without a backdrop they keep the rotation they were
  // built with.
  if (content.menuBackdrop)
    for (const LoadoutPage* page : {&characters, &weapons})
      page->showcase->transform().localRotation = Yaw(ShowcaseFacing(content));
  auto& settingsObject = ModalPanelObject(canvas, "Settings", false);
  auto& optionsObject = ModalPanelObject(canvas, "Options", false);
  auto& controlsObject = ModalPanelObject(canvas, "Controls", false);
  auto& gamepadObject = ModalPanelObject(canvas, "Gamepad", false);
  auto& replayKeysObject = ModalPanelObject(canvas, "ReplayKeys", false);
  auto& nameDialog = ModalPanelObject(canvas, "NameDialog", false);
  auto& infoObject = ModalPanelObject(canvas, "InfoDialog", false);
  auto& loadingObject = ModalPanelObject(canvas, "Loading", false);

  // The remaining fields of `shared` are filled here, before the builders run. A builder may copy
  // a Ref into a listener, and a copy taken while the field was still empty would stay empty.
  shared.info = &AddInfoDialoge(infoObject, click);
  // Loading overlay of mission selection.
  shared.loading = &loadingObject;
  AddText(loadingObject, "Caption", "Loading mission...");
  shared.loadingRadial = &AddFill(loadingObject, "Progress", 0);
  shared.loadingText = &AddText(loadingObject, "Percent", "");

  auto& characterSelection = BuildCharacterPanel(characters, shared, content.characters);
  auto& gearSelection = BuildWeaponPanel(weapons, shared, content.weapons, weaponNames);
  auto& settings = BuildSettingsPanel(settingsObject, shared);
  BuildOptionsPanel(optionsObject, shared);
  BuildControlsPanel(controlsObject, gamepadObject, replayKeysObject, shared);
  BuildNameDialog(nameDialog, shared);
  BuildMissionSelection(levelSelectionObject, mainMenuObject, gearSelection, content.storyOne, content.storyTwo,
                        shared);
  // `targets` and `shared` both end with this function, so a listener has to hold copies of what
  // it uses from them.
  MainMenuTargets targets;
  targets.levelSelection = &levelSelectionObject;
  targets.characters = &characterSelection;
  targets.weapons = &gearSelection;
  targets.settingsPanel = &settingsObject;
  targets.optionsPanel = &optionsObject;
  targets.controlsPanel = &controlsObject;
  targets.settings = &settings;
  targets.nameDialog = &nameDialog;
  targets.links = content.links;
  BuildMainMenu(mainMenuObject, targets, shared);
}

}  // namespace content
