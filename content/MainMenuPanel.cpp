/*
 * Assembles the main menu on an object the caller supplies: widgets are created first, then handed
 * to the menu and tutorial components that drive them. Button handlers either call the menu
 * component, switch a panel, or swap the menu for another screen. The two loadout buttons also
 * report to the tutorial, which holds the same buttons together with their highlights and notices.
 * Character and weapon screens must already exist, because their objects are looked up here.
 */
#include "content/MenuPanels.h"
#include "content/SceneKit.h"
#include "frontend/MainMenu.h"
#include "frontend/Tutorial.h"

namespace content {

// The main menu: its own component first, then the tutorial, then the "when shown" event, so
// each activation runs the menu's steps and then Tutorial.Init.
void BuildMainMenu(engine::GameObject& mainMenuObject, const MainMenuTargets& targets, const MenuShared& shared) {
  using engine::GameObject;
  using engine::Ref;
  auto& mainMenu = mainMenuObject.AddComponent<MainMenu>();
  auto& tutorial = mainMenuObject.AddComponent<Tutorial>();
  // The handlers run long after this function returns, so they capture these references by value;
  // capturing the locals by reference would leave them dangling.
  Ref<MainMenu> menuRef = &mainMenu;
  Ref<Tutorial> tutorialRef = &tutorial;
  AddHeading(mainMenuObject, "Title", "LONGSHOT");
  Ref<CharacterSelection> charactersRef = targets.characters;
  Ref<GearSelection> weaponsRef = targets.weapons;
  // The characters and weapons targets are dereferenced here, so neither may be null.
  Ref<GameObject> charactersPanel = &targets.characters->gameObject();
  Ref<GameObject> weaponsPanel = &targets.weapons->gameObject();
  Ref<GameObject> nameDialogPanel = targets.nameDialog;
  Ref<GameObject> mainMenuRef = &mainMenuObject;
  Ref<GameObject> levelSelectionRef = targets.levelSelection;
  Ref<GameObject> settingsPanel = targets.settingsPanel;
  Ref<GameObject> optionsPanel = targets.optionsPanel;
  Ref<GameObject> controlsPanel = targets.controlsPanel;
  // Play swaps the two screens itself and, unlike the loadout buttons, tells the tutorial nothing.
  auto& play = AddButton(mainMenuObject, "Play", Clicking(shared.click, [mainMenuRef, levelSelectionRef] {
                           Show(mainMenuRef, false);
                           Show(levelSelectionRef, true);
                         }));
  auto& freeCoins = AddButton(mainMenuObject, "Free coins", [menuRef] { Call(menuRef, &MainMenu::GetFreeCoins); });
  // The loadout buttons hand the menu over, show their panel, leave the menu, and only then
  // tell the tutorial: a showcase cannot start on a hidden panel.
  auto& charactersButton = AddButton(mainMenuObject, "Characters",
                                     Clicking(shared.click, [charactersRef, charactersPanel, mainMenuRef, tutorialRef] {
                                       // The hand-over is skipped if either side is gone, but the
                                       // steps after it still run.
                                       if (charactersRef && mainMenuRef) charactersRef->TakeMyReference(*mainMenuRef);
                                       Show(charactersPanel, true);
                                       Show(mainMenuRef, false);
                                       Call(tutorialRef, &Tutorial::OnSelectCharacters);
                                     }));
  // Same order as the Characters button: hand-over, show, hide, then the tutorial's own step for
  // weapons.
  auto& weaponsButton =
      AddButton(mainMenuObject, "Weapons", Clicking(shared.click, [weaponsRef, weaponsPanel, mainMenuRef, tutorialRef] {
                  if (weaponsRef && mainMenuRef) weaponsRef->TakeMyReference(*mainMenuRef);
                  Show(weaponsPanel, true);
                  Show(mainMenuRef, false);
                  Call(tutorialRef, &Tutorial::OnSelectGears);
                }));
  // Settings, Name, Options and Controls go through the shared panel set, and their handlers leave
  // hiding the menu out of the request they pass.
  auto& settingsButton = AddButton(mainMenuObject, "Settings", Switching(shared.panels, settingsPanel, true));
  auto& nameButton = AddButton(mainMenuObject, "Name", Switching(shared.panels, nameDialogPanel, true));
  auto& rate = AddButton(mainMenuObject, "Rate us", [menuRef] { Call(menuRef, &MainMenu::RateUs); });
  auto& more = AddButton(mainMenuObject, "More games", [menuRef] { Call(menuRef, &MainMenu::MoreGames); });
  auto& social = AddButton(mainMenuObject, "Facebook", [menuRef] { Call(menuRef, &MainMenu::FaceBook); });
  auto& achievements =
      AddButton(mainMenuObject, "Achievements", [menuRef] { Call(menuRef, &MainMenu::ShowAchievements); });
  auto& leaderboard =
      AddButton(mainMenuObject, "Leaderboard", [menuRef] { Call(menuRef, &MainMenu::ShowLeaderboard); });
  auto& optionsButton = AddButton(mainMenuObject, "Options", Switching(shared.panels, optionsPanel, true));
  auto& controlsButton = AddButton(mainMenuObject, "Controls", Switching(shared.panels, controlsPanel, true));
  // Kept in a variable because the menu component needs its object as the exit button further
  // down.
  auto& quit = AddButton(mainMenuObject, "Quit", [menuRef] { Call(menuRef, &MainMenu::Exit); });
  // Highlights and notices start inactive; the tutorial receives them below as the extras that go
  // with each loadout button.
  auto& characterHighlight = mainMenuObject.CreateChild("CharactersHighlight");
  characterHighlight.SetActive(false);
  auto& weaponHighlight = mainMenuObject.CreateChild("WeaponsHighlight");
  weaponHighlight.SetActive(false);
  auto& characterNotify = AddText(mainMenuObject, "CharactersNotice", "New here? Tap Characters to meet your squad.");
  characterNotify.gameObject().SetActive(false);
  auto& weaponNotify = AddText(mainMenuObject, "WeaponsNotice", "Now tap Weapons to pick your rifle.");
  weaponNotify.gameObject().SetActive(false);
  auto& motto = AddText(mainMenuObject, "Motto", "One shot. One mission.");

  // The menu's fields can be filled only now, since the exit button had to be created first.
  mainMenu.buttonAudioSource = shared.click;
  mainMenu.mainMenuScreen = &mainMenuObject;  // authored too: the first entry may hide it before its first frame
  mainMenu.levelSelection = targets.levelSelection;
  mainMenu.gearSelection = targets.weapons;
  mainMenu.topBar = shared.topBar;
  mainMenu.settings = targets.settings;
  mainMenu.nameDialouge = targets.nameDialog;
  mainMenu.exitButton = &quit.gameObject();
  mainMenu.infoDialoge = shared.info;
  mainMenu.links = targets.links;

  // Quitting stays possible during the tutorial.
  for (engine::Button* b : {&play, &freeCoins, &charactersButton, &weaponsButton, &settingsButton, &nameButton, &rate,
                            &more, &social, &achievements, &leaderboard, &optionsButton, &controlsButton})
    tutorial.allButtons.push_back(b);
  // The motto is the one piece of plain text listed for hiding; the title is left out.
  tutorial.extrasToHide = {&motto.gameObject()};
  // The characters and weapons sets have the same four parts: screen, button, highlight and
  // notice. A mix-up between them would still compile, as the matching highlight and notice fields
  // take the same kinds of object.
  tutorial.charSel = targets.characters;
  tutorial.characterButton = &charactersButton;
  tutorial.characterButtonExtra = &characterHighlight;
  tutorial.characterNotify = &characterNotify.gameObject();
  tutorial.gearSel = targets.weapons;
  tutorial.weaponButton = &weaponsButton;
  tutorial.weaponButtonExtra = &weaponHighlight;
  tutorial.weaponNotify = &weaponNotify.gameObject();
  // Registered after every tutorial field above is filled, so Init cannot run from this event
  // before its buttons, highlights and notices are in place.
  mainMenuObject.AddComponent<OnShown>().onShown.AddListener([tutorialRef] { Call(tutorialRef, &Tutorial::Init); });
}

}  // namespace content
