/*
 * Builds a small menu scene in code so that tests can drive the menu screens without the real
 * scene. The member initializers create the objects and components from top to bottom, then the
 * constructor body hides the panels, registers empty scenes and links the components to one
 * another. The main menu and the mission selection share one top bar, one information dialog and
 * one weapon panel, so what a test does through one screen can show in the other. A fixture that
 * derives from MenuSceneTest gets all of this before its test body runs.
 */
#pragma once
// The menu scene in miniature: main menu, name dialog, mission selection with two story
// pages, a stand-in weapon panel, top bar, information dialog and settings, wired the way
// the menu scene builder wires them. Every panel starts hidden; tests open what they need.

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "ads/AdsManager.h"
#include "frontend/InfoDialoge.h"
#include "frontend/LevelSelect.h"
#include "frontend/LoadoutScreen.h"
#include "frontend/MainMenu.h"
#include "frontend/NameManager.h"
#include "frontend/Settings.h"
#include "frontend/TopBarScript.h"
#include "platform/kits/Typewriter.h"

namespace frontend_test {

// Stands in for the weapon selection panel: remembers where to go back to.
class FakeWeaponPanel : public engine::Component, public LoadoutScreen {
 public:
  // Holds only the last screen handed over; a second call to TakeMyReference replaces the first.
  engine::Ref<engine::GameObject> previousScreen;
  // Counts the calls to ForTurorial, so a test can tell one showcase from none or from two.
  int showcases = 0;
  void TakeMyReference(engine::GameObject& screen) override { previousScreen = screen; }
  void ForTurorial() override { ++showcases; }
  // Hides this panel even when there is no screen to return to. The reference is kept, so going
  // back works again the next time the panel is opened.
  void GoToPreviousScreen() {
    gameObject().SetActive(false);
    if (previousScreen) previousScreen->SetActive(true);
  }
};

// The members are references to objects made through the engine, initialized in the order they are
// declared. A parent must therefore stand above its children: moving infoMenu above infoObject
// would pass on a reference that isn't bound yet.
class MenuSceneTest : public MenuTest {
 protected:
  // Both story pages get the same number of buttons, so a single loop in the constructor can fill
  // them together.
  static constexpr int kButtonsPerStory = 4;

  // Top bar and information dialog.
  engine::GameObject& topBarObject = Object("top bar");
  TopBarScript& topBar = topBarObject.AddComponent<TopBarScript>();
  engine::Text& cashText = Object("cash", &topBarObject).AddComponent<engine::Text>();
  engine::Text& nameText = Object("name", &topBarObject).AddComponent<engine::Text>();
  engine::GameObject& infoObject = Object("info");
  InfoDialoge& info = infoObject.AddComponent<InfoDialoge>();
  // The menu is a child of the object that carries InfoDialoge. Only the menu is hidden at the
  // start, so the component itself stays on an active object.
  engine::GameObject& infoMenu = Object("info menu", &infoObject);
  engine::Text& infoText = Object("info text", &infoMenu).AddComponent<engine::Text>();
  // Settings with just the sound switch.
  engine::GameObject& settingsObject = Object("settings");
  Settings& settings = settingsObject.AddComponent<Settings>();
  engine::Toggle& soundToggle = MakeToggle("sound", &settingsObject);

  // Main menu and its click.
  engine::GameObject& mainMenuObject = Object("main menu");
  MainMenu& mainMenu = mainMenuObject.AddComponent<MainMenu>();
  engine::AudioSource& menuClick = MakeClick("menu click", &mainMenuObject);
  engine::GameObject& exitButton = Object("exit", &mainMenuObject);

  // Name dialog.
  engine::GameObject& nameDialog = Object("name dialog");
  NameManager& names = nameDialog.AddComponent<NameManager>();
  engine::GameObject& promptObject = Object("prompt", &nameDialog);
  engine::Text& promptText = promptObject.AddComponent<engine::Text>();
  // The text and the typewriter sit on the same object, and the name dialog is handed the
  // typewriter, not the text.
  kits::Typewriter& prompt = promptObject.AddComponent<kits::Typewriter>();
  engine::GameObject& nameInput = Object("name input", &nameDialog);
  engine::InputField& nameField = nameInput.AddComponent<engine::InputField>();
  engine::Button& okButton = MakeButton("OK", &nameDialog);
  engine::GameObject& placeholder = Object("placeholder", &nameDialog);
  engine::Text& placeholderText = placeholder.AddComponent<engine::Text>();
  engine::GameObject& required = Object("required", &nameDialog);
  engine::AudioSource& nameClick = MakeClick("name click", &nameDialog);

  // Mission selection.
  engine::GameObject& levelSelectObject = Object("level selection");
  LevelSelect& levels = levelSelectObject.AddComponent<LevelSelect>();
  engine::AudioSource& levelClick = MakeClick("level click", &levelSelectObject);
  engine::GameObject& modePage = Object("mode page", &levelSelectObject);
  engine::GameObject& storyOnePage = Object("story one", &levelSelectObject);
  engine::GameObject& storyTwoPage = Object("story two", &levelSelectObject);
  engine::GameObject& difficultyScreen = Object("difficulty", &levelSelectObject);
  engine::Toggle& easy = MakeToggle("Easy", &difficultyScreen);
  engine::Toggle& medium = MakeToggle("Medium", &difficultyScreen);
  engine::Toggle& hard = MakeToggle("Hard", &difficultyScreen);
  engine::Toggle& impossible = MakeToggle("Impossible", &difficultyScreen);
  engine::GameObject& loadingOverlay = Object("loading overlay", &levelSelectObject);
  engine::Image& loadingRadial = Object("radial", &loadingOverlay).AddComponent<engine::Image>();
  engine::Text& loadingText = Object("percent", &loadingOverlay).AddComponent<engine::Text>();
  // Plain pointers that own nothing. Index 0 is the button called "S1 1" or "S2 1", and the order
  // matches the lists given to LevelSelect.
  std::vector<engine::GameObject*> storyOneButtons, storyTwoButtons;

  // The weapon panel.
  engine::GameObject& weaponPanelObject = Object("weapon panel");
  FakeWeaponPanel& weaponPanel = weaponPanelObject.AddComponent<FakeWeaponPanel>();

  MenuSceneTest() {
    // The top bar, the information object and the settings aren't in this list and stay active.
    for (auto* panel : {&mainMenuObject, &nameDialog, &levelSelectObject, &weaponPanelObject, &infoMenu})
      panel->SetActive(false);
    // The scenes have no content; registering their names is enough for a menu to load them by
    // name, and a test can then see which one was chosen.
    engine.AddSceneToBuild("Menus", [](engine::Scene&) {});
    engine.AddSceneToBuild("StoryOne_Levels", [](engine::Scene&) {});
    engine.AddSceneToBuild("StoryTwo_Levels", [](engine::Scene&) {});
    engine.device().applicationIdentifier = "com.test.longshot";

    topBar.cashText = cashText;
    topBar.nameText = nameText;
    info.infoText = infoText;
    info.infoDialogeMenu = infoMenu;
    settings.AmbientSound = soundToggle;

    mainMenu.buttonAudioSource = menuClick;
    mainMenu.mainMenuScreen = mainMenuObject;
    mainMenu.levelSelection = levelSelectObject;
    // The same panel goes to the mission selection below, so its previousScreen is whichever of
    // the two screens passed itself in last.
    mainMenu.gearSelection = weaponPanel;
    mainMenu.topBar = topBar;
    mainMenu.settings = settings;
    mainMenu.nameDialouge = nameDialog;
    mainMenu.exitButton = exitButton;
    mainMenu.infoDialoge = info;
    mainMenu.links.storePagePrefix = "https://store.test/details?id=";
    mainMenu.links.publisherPage = "https://store.test/developer?id=Longshot";
    mainMenu.links.socialPage = "https://social.test/longshot";
    // The button has its own switch besides that of its parent, so opening the main menu doesn't
    // bring it up; it has to be activated itself.
    exitButton.SetActive(false);

    names.namePanel = nameDialog;
    names.nameText = prompt;
    names.nameInput = nameInput;
    names.okButton = okButton.gameObject();
    names.placeholderText = placeholder;
    names.required = required;
    names.buttonAudioSource = nameClick;
    // The one button this constructor gives a listener, so a test can click OK and go through
    // SetName as a player would.
    okButton.onClick.AddListener([this] { names.SetName(); });

    levels.gearSelection = weaponPanel;
    levels.modeSelection = modePage;
    levels.storyOne = storyOnePage;
    levels.storyTwo = storyTwoPage;
    for (int i = 0; i < kButtonsPerStory; ++i) {
      // Story one keeps its lock as the second child, story two as the first.
      storyOneButtons.push_back(&MissionButton(storyOnePage, "S1 " + std::to_string(i + 1), {"label", "lock"}));
      // The lock and the label swap places between the stories, so code that finds the lock by its
      // position needs a different index for each story.
      storyTwoButtons.push_back(&MissionButton(storyTwoPage, "S2 " + std::to_string(i + 1), {"lock", "label"}));
      levels.levelsOfStoryOne.push_back(*storyOneButtons.back());
      levels.levelsOfStoryTwo.push_back(*storyTwoButtons.back());
    }
    levels.topBar = topBar;
    levels.gameDifficultyScreen = difficultyScreen;
    levels.easyToggle = easy;
    levels.mediumToggle = medium;
    levels.HardToggle = hard;
    levels.ImpossibleToggle = impossible;
    levels.buttonAudioSource = levelClick;
    levels.Loading = loadingOverlay;
    levels.loadingRadial = loadingRadial;
    levels.loadingText = loadingText;
    levels.infoDialoge = info;
    int id = 0;
    // The position in this list is the difficulty passed on: Easy 0, Medium 1, Hard 2, Impossible
    // 3. Reordering the toggles would change what each one selects. The listener copies id,
    // because the variable moves on with every pass and is gone once the constructor ends.
    for (auto* toggle : {&easy, &medium, &hard, &impossible}) {
      // A choice is a toggle switched on by the player; the group's switching-off is not one.
      toggle->onValueChanged.AddListener([this, id](bool on) {
        if (on) levels.SetGameDifficulty(id);
      });
      difficultyGroup.Add(*toggle);
      ++id;
    }
    // The overlay is switched off by itself, so it stays down when a test opens the level
    // selection around it.
    loadingOverlay.SetActive(false);
  }

  // The instance is static and would outlast the test, so it is cleared here for the next one,
  // whether or not IdleAdsManager was called. This runs before the base fixture is torn down.
  ~MenuSceneTest() override { AdsManager::instance.reset(); }

  // Children are created in the order of the list, which sets their positions under the button.
  // The image goes on the button's own object, not on a child.
  engine::GameObject& MissionButton(engine::GameObject& page, const std::string& name,
                                    const std::vector<std::string>& children) {
    auto& button = MakeButton(name, &page);
    button.gameObject().AddComponent<engine::Image>();
    for (const auto& child : children) Object(child, &button.gameObject());
    return button.gameObject();
  }

  // An ads manager that never started its networks: enough for the reward flags.
  AdsManager& IdleAdsManager() {
    engine::GameObject& holder = Object("AdsManager");
    // The holder is switched off before the component is added, and that order is what keeps the
    // manager from starting up. Adding it to an active object could run its startup.
    holder.SetActive(false);
    AdsManager& manager = holder.AddComponent<AdsManager>();
    // Set by hand, as the manager stays idle on its inactive holder; the fixture's destructor
    // clears it again.
    AdsManager::instance = manager;
    return manager;
  }

  // Declared last, yet ready when the constructor adds the toggles to it, because every member
  // initializer runs before the constructor body.
  engine::ToggleGroup& difficultyGroup = Object("difficulty group").AddComponent<engine::ToggleGroup>();
};

}  // namespace frontend_test
