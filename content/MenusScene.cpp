#include <memory>

#include "content/GameContent.h"
#include "content/SceneKit.h"
#include "frontend/EnergyBar.h"
#include "frontend/InfoDialoge.h"
#include "content/MissionGoals.h"
#include "frontend/LevelSelect.h"
#include "frontend/MainMenu.h"
#include "frontend/NameManager.h"
#include "frontend/PrivacyPolicy.h"
#include "frontend/SenstivitySettings.h"
#include "frontend/Settings.h"
#include "frontend/Tips.h"
#include "frontend/TopBarScript.h"
#include "frontend/Tutorial.h"
#include "loadout/CharacterSelection.h"
#include "loadout/GearSelection.h"
#include "mission/LevelObjective.h"
#include "mission/OnOffManager.h"
#include "mission/PlayServices.h"
#include "platform/engine/Engine.h"
#include "profile/MissionRecords.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/kits/Typewriter.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Ref;

const char* const kAgreement =
    "Longshot stores your progress on this device only. Our ad partners may use a device identifier to "
    "show ads; choose less relevant ads on first launch to turn personalised ads off.";

struct Shared {
  Ref<engine::AudioSource> click;
  Ref<OnOffManager> panels;  // opens and closes panels, with the click
  Ref<InfoDialoge> info;
  Ref<TopBarScript> topBar;
  Ref<GameObject> loading;
  Ref<engine::Image> loadingRadial;
  Ref<engine::Text> loadingText;
  std::shared_ptr<const GameData> gameData;
};

// The preview pages share their layout: models, labels, lock, price tag, buttons, guide.
struct LoadoutPage {
  GameObject* panel = nullptr;
  std::vector<Ref<GameObject>> models, labels;
  engine::Text* price = nullptr;
  GameObject *lock = nullptr, *select = nullptr, *buy = nullptr, *rotHand = nullptr, *guide = nullptr,
             *needCash = nullptr, *cameraSpot = nullptr, *viewPoint = nullptr;
  kits::Typewriter* guideText = nullptr;
  engine::Button *next = nullptr, *previous = nullptr, *selectButton = nullptr, *buyButton = nullptr, *back = nullptr,
                 *freeCoins = nullptr, *close = nullptr;
};

LoadoutPage BuildLoadoutPage(GameObject& canvas, const char* name, const char* heading, int count,
                             const char* const names[], const char* const infos[]) {
  LoadoutPage page;
  page.panel = &Panel(canvas, name, false);
  AddHeading(*page.panel, "Heading", heading);
  auto& models = page.panel->CreateChild("Models");
  for (int i = 0; i < count; ++i) {
    auto& model = models.CreateChild(std::string(name) + " model " + std::to_string(i));
    auto& look = model.AddComponent<engine::Renderer>();
    look.material = names[i];
    const bool character = std::string(name) == "Characters";
    look.mesh = character ? "character" : "rifle";
    // A rifle is shown side-on, muzzle to the right, as a buyer looks it over.
    if (!character) model.transform().localRotation = Yaw(-90.0f);
    model.SetActive(false);
    page.models.push_back(&model);
  }
  for (int i = 0; i < count; ++i) {
    auto& label = AddText(*page.panel, names[i], infos ? std::string(names[i]) + ": " + infos[i] : names[i]);
    label.gameObject().SetActive(false);
    page.labels.push_back(&label.gameObject());
  }
  page.cameraSpot = &page.panel->CreateChild("CameraSpot");
  page.cameraSpot->transform().localPosition = {0, 1.5f, -3.5f};
  page.viewPoint = &page.panel->CreateChild("ViewPoint");
  page.viewPoint->transform().localPosition = {0, 1.0f, 0};
  page.lock = &page.panel->CreateChild("Lock");
  AddText(*page.lock, "LockText", "Locked");
  auto& tag = page.panel->CreateChild("PriceTag");
  page.price = &AddText(tag, "Price", "0");
  page.selectButton = &AddButton(*page.panel, "Select", nullptr);
  page.select = &page.selectButton->gameObject();
  page.buyButton = &AddButton(*page.panel, "Buy", nullptr);
  page.buy = &page.buyButton->gameObject();
  page.previous = &AddButton(*page.panel, "Previous", nullptr);
  page.next = &AddButton(*page.panel, "Next", nullptr);
  page.back = &AddButton(*page.panel, "Back", nullptr);
  page.rotHand = &page.panel->CreateChild("RotateHint");
  AddText(*page.rotHand, "Hint", "Drag to turn the model");
  page.guide = &page.panel->CreateChild("Guide");
  page.guide->AddComponent<engine::Text>();
  page.guideText = &page.guide->AddComponent<kits::Typewriter>();
  page.guide->SetActive(false);
  page.needCash = &ModalPanelObject(*page.panel, "NeedCash", false);
  AddText(*page.needCash, "Message", "Not enough cash. Watch a video for 50 free cash?");
  page.freeCoins = &AddButton(*page.needCash, "Free coins", nullptr);
  page.close = &AddButton(*page.needCash, "Close", nullptr);
  return page;
}

// Both preview screens are the one shop: they take these pieces and answer the page's buttons
// alike; each binds its own Select.
void AttachLoadoutScreen(LoadoutPage& page, loadout::Showroom& screen, const Shared& shared) {
  screen.gameData = shared.gameData;
  screen.topBar = shared.topBar;
  screen.buttonAudioSource = shared.click;
  screen.infoDialoge = shared.info;
  screen.lockImageOfChar = page.lock;
  screen.selectCharacterButton = page.select;
  screen.purchaseCharacterButton = page.buy;
  screen.rotHand = page.rotHand;
  screen.tutorialGuide = page.guide;
  screen.guideText = page.guideText;
  screen.needCashDialoge = page.needCash;
  using loadout::Showroom;
  Ref<Showroom> self = &screen;
  page.next->onClick.AddListener([self] { Call(self, &Showroom::NextCharacter); });
  page.previous->onClick.AddListener([self] { Call(self, &Showroom::PreviousCharacter); });
  page.buyButton->onClick.AddListener([self] { Call(self, &Showroom::BuyCharacter); });
  page.back->onClick.AddListener(Clicking(shared.click, [self] { Call(self, &Showroom::GoToPreviousScreen); }));
  page.close->onClick.AddListener(Switching(shared.panels, page.needCash, false));
  page.freeCoins->onClick.AddListener([self] { Call(self, &Showroom::GetFreeCoins); });
}

void BuildCharacters(LoadoutPage& page, CharacterSelection& cs, const Shared& shared, const CharactersData& data) {
  cs.charCamera = page.panel->engine().templates().Find(kPreviewCameraTemplate);
  cs.charCameraIns = page.cameraSpot;
  cs.charCameraViewPos = page.viewPoint;
  cs.characters = page.models;
  cs.charNames = page.labels;
  cs.characterPriceText = page.price;
  cs.accuracySlider = &AddFill(*page.panel, "Accuracy", 0);
  cs.HealthSlider = &AddFill(*page.panel, "Health", 0);
  cs.damageSlider = &AddFill(*page.panel, "Damage", 0);
  cs.armorSlider = &AddFill(*page.panel, "Armor", 0);
  // Each character's bars as the data gives them, in the order of the panel's bars.
  for (const auto& character : data.characters) {
    const auto& b = character.bars;
    cs.statBars.push_back(b ? loadout::StatRow{{b->accuracy, b->health, b->damage, b->armor}} : std::nullopt);
  }
  Ref<CharacterSelection> self = &cs;
  page.selectButton->onClick.AddListener([self] { Call(self, &CharacterSelection::SelectCharacter); });
  AttachLoadoutScreen(page, cs, shared);
}

void BuildWeapons(LoadoutPage& page, GearSelection& gs, const Shared& shared, const WeaponsData& data,
                  const std::vector<const char*>& names) {
  gs.gunCamera = page.panel->engine().templates().Find(kPreviewCameraTemplate);
  gs.gunCameraIns = page.cameraSpot;
  gs.gunCameraViewPos = page.viewPoint;
  gs.guns = page.models;
  gs.gunsInfo = page.labels;
  gs.gunPriceText = page.price;
  gs.damageImg = &AddFill(*page.panel, "Damage", 0);
  gs.accuracyImg = &AddFill(*page.panel, "Accuracy", 0);
  gs.fireRateImg = &AddFill(*page.panel, "Fire rate", 0);
  gs.rangeImg = &AddFill(*page.panel, "Range", 0);
  gs.ammoImg = &AddFill(*page.panel, "Ammo", 0);
  // Each weapon's bars as the data gives them, in the order of the panel's bars.
  for (const auto& weapon : data.weapons) {
    const auto& b = weapon.bars;
    gs.statBars.push_back(b ? loadout::StatRow{{b->damage, b->accuracy, b->fireRate, b->range, b->ammo}}
                            : std::nullopt);
  }
  Ref<GearSelection> self = &gs;
  page.selectButton->onClick.AddListener([self] { Call(self, &GearSelection::SelectCharacter); });
  // One toggle per weapon: switching one on puts that weapon on view.
  auto& toggles = page.panel->CreateChild("WeaponToggles");
  auto& group = toggles.AddComponent<engine::ToggleGroup>();
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    auto& toggle = AddToggle(toggles, names[static_cast<size_t>(i)], false);
    group.Add(toggle);
    toggle.onValueChanged.AddListener([self, i](bool on) {
      if (on && self) self->SelectCharacterByIndex(i);
    });
    gs.gunsToggle.push_back(&toggle);
  }
  auto& tip = page.panel->CreateChild("Tip");
  tip.AddComponent<engine::Text>();
  tip.AddComponent<Tips>().tips = {"Hold your breath before the shot.", "Barrels take their guards with them."};
  AttachLoadoutScreen(page, gs, shared);
}

// One story page: the two map buttons, its ten mission buttons, difficulty, weapons, coins, back.
// The mission a details panel is showing, which its Start control loads.
using ChosenMission = std::shared_ptr<int>;

// The details panel's lines of a mission's bonus goals and the player's best at it.
struct MissionRecordLines {
  Ref<engine::Text> goals;
  Ref<engine::Text> best;
};

// The most stars each story mission offers, in order (survival keeps a best run instead).
std::vector<int> MostStars(const StoryData& missions) {
  std::vector<int> most;
  for (const auto& mission : missions.missions)
    if (mission.mode != 1) most.push_back(1 + static_cast<int>(mission.goals.size()));
  return most;
}

// Each mission's best stars, on the story page as it is shown: "Stars: 3 3 2 0 … (8 of 30)".
std::string StarsLine(int story, const std::vector<int>& mostStars) {
  std::string line = "Stars:";
  int total = 0, most = 0;
  for (std::size_t i = 0; i < mostStars.size(); ++i) {
    const int stars = records::BestOf(story, static_cast<int>(i) + 1).stars;
    line += " " + std::to_string(stars);
    total += stars;
    most += mostStars[i];
  }
  return line + " (" + std::to_string(total) + " of " + std::to_string(most) + ")";
}

std::vector<Ref<GameObject>> BuildStoryPage(GameObject& page, int story, Ref<LevelSelect> select,
                                            Ref<LevelObjective> details, Ref<GameObject> detailsPanel,
                                            ChosenMission chosen, Ref<GameObject> difficulty, Ref<GameObject> modePage,
                                            Ref<engine::AudioSource> click, const StoryData& missions,
                                            MissionRecordLines recordLines) {
  AddHeading(page, "Heading", story == 1 ? "Story 1: Iron Coast" : "Story 2: Ashfall");
  AddButton(page, "Story 1", [select] {
    if (select) select->SetMap(1);
  });
  AddButton(page, "Story 2", [select] {
    if (select) select->SetMap(2);
  });
  std::vector<Ref<GameObject>> buttons;
  for (int i = 0; i < 10; ++i) {
    const std::string label = "Mission " + std::to_string(i + 1);
    std::string goals;
    if (static_cast<std::size_t>(i) < missions.missions.size())
      for (const auto& goal : missions.missions[static_cast<std::size_t>(i)].goals)
        goals += (goals.empty() ? "Goals: " : "; ") + MissionGoals::Describe(goal);
    // A mission is briefed before it is started: its details, then the panel's Start.
    auto& button = AddButton(page, label, Clicking(click, [details, detailsPanel, chosen, i, story, goals, recordLines] {
                               *chosen = i + 1;
                               Show(detailsPanel, true);
                               if (details) details->SetObjectiveIndex(i);
                               if (recordLines.goals) recordLines.goals->text = goals;
                               if (recordLines.best) recordLines.best->text = MissionGoals::BestLine(story, i + 1);
                             }));
    auto& object = button.gameObject();
    object.AddComponent<engine::Image>();
    // The lock marker is child 1 on story one (after a badge), child 0 on story two.
    if (story == 1) object.CreateChild("Badge");
    object.CreateChild("Lock");
    buttons.push_back(&object);
  }
  Ref<engine::Text> stars = &AddText(page, "Stars", "");
  page.AddComponent<OnShown>().onShown.AddListener([stars, story, most = MostStars(missions)] {
    if (stars) stars->text = StarsLine(story, most);
  });
  AddButton(page, "Difficulty", [select, difficulty] {
    Show(difficulty, true);
    if (select) select->ActiveDifficultyScreen();
  });
  AddButton(page, "Weapons", [select] { Call(select, &LevelSelect::CharacterSelection); });
  AddButton(page, "Free coins", [select] { Call(select, &LevelSelect::GetFreeCoins); });
  Ref<GameObject> self = &page;
  // The difficulty screen lies over the story page and goes with it.
  AddButton(page, "Back", Clicking(click, [self, modePage, difficulty] {
              Show(difficulty, false);
              Show(self, false);
              Show(modePage, true);
            }));
  return buttons;
}

}  // namespace

void BuildMenus(engine::Scene& scene, const GameContent& content) {
  auto& engine = scene.engine();
  Shared shared;
  shared.gameData = content.gameData;

  auto& audio = scene.CreateObject("Audio");
  auto& click = AddClickSource(audio, "ButtonSound", content.sounds->Clip("click"));
  auto& music = audio.CreateChild("Music").AddComponent<engine::AudioSource>();
  music.clip = content.sounds->Clip("menu theme");
  music.loop = true;
  shared.click = &click;

  // The meter and the game-services object survive scene loads; later copies remove themselves.
  scene.CreateObject("EnergyMeter").AddComponent<EnergyBar>();
  scene.CreateObject("GameServices").AddComponent<PlayServices>();

  auto& canvas = scene.CreateObject("Canvas");
  auto& panels = canvas.AddComponent<OnOffManager>();
  panels.buttonAudioSource = &click;
  shared.panels = &panels;

  // Top bar.
  auto& topBarObject = canvas.CreateChild("TopBar");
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
  shared.topBar = topBarRef;

  // Panels, in drawing order. Modal dialogs come last so the topmost one wins.
  auto& mainMenuObject = Panel(canvas, "MainMenu");
  auto& levelSelectionObject = Panel(canvas, "LevelSelection", false);
  std::vector<const char*> characterNames;
  for (const auto& character : content.characters.characters) characterNames.push_back(character.name.c_str());
  auto characters = BuildLoadoutPage(canvas, "Characters", "Choose your sniper",
                                     static_cast<int>(characterNames.size()), characterNames.data(), nullptr);
  // The weapons' names and lines come from the authored weapon data, as their play values do.
  std::vector<const char*> weaponNames, weaponInfo;
  for (const auto& weapon : content.weapons.weapons) {
    weaponNames.push_back(weapon.name.c_str());
    weaponInfo.push_back(weapon.info.c_str());
  }
  auto weapons = BuildLoadoutPage(canvas, "Weapons", "Choose your rifle", static_cast<int>(weaponNames.size()),
                                  weaponNames.data(), weaponInfo.data());
  auto& settingsObject = ModalPanelObject(canvas, "Settings", false);
  auto& nameDialog = ModalPanelObject(canvas, "NameDialog", false);
  auto& infoObject = ModalPanelObject(canvas, "InfoDialog", false);
  auto& loadingObject = ModalPanelObject(canvas, "Loading", false);

  // Information dialog.
  Ref<InfoDialoge> infoRef = &AddInfoDialoge(infoObject, click);
  shared.info = infoRef;

  // Loading overlay of mission selection.
  shared.loading = &loadingObject;
  AddText(loadingObject, "Caption", "Loading mission...");
  shared.loadingRadial = &AddFill(loadingObject, "Progress", 0);
  shared.loadingText = &AddText(loadingObject, "Percent", "");

  // Loadout screens.
  auto& characterSelection = characters.panel->AddComponent<CharacterSelection>();
  BuildCharacters(characters, characterSelection, shared, content.characters);
  characterSelection.charSelectionScreen = characters.panel;
  auto& gearSelection = weapons.panel->AddComponent<GearSelection>();
  BuildWeapons(weapons, gearSelection, shared, content.weapons, weaponNames);
  gearSelection.gunSelectionScreen = weapons.panel;

  // Settings.
  auto& settings = settingsObject.AddComponent<Settings>();
  AddHeading(settingsObject, "Heading", "Settings");
  settings.AmbientSound = &AddToggle(settingsObject, "Sound", true);
  settings.AmbientMusic = &AddToggle(settingsObject, "Music", true);
  settings.amplifyColor = &AddToggle(settingsObject, "Colour boost", false);
  auto& quality = settingsObject.CreateChild("Quality");
  auto& qualityGroup = quality.AddComponent<engine::ToggleGroup>();
  settings.lowQualityToggle = &AddToggle(quality, "Low quality", true);
  settings.midQualityToggle = &AddToggle(quality, "Medium quality", false);
  settings.highQualityToggle = &AddToggle(quality, "High quality", false);
  auto& resolution = settingsObject.CreateChild("Resolution");
  auto& resolutionGroup = resolution.AddComponent<engine::ToggleGroup>();
  settings.lowResToggle = &AddToggle(resolution, "506p", false);
  settings.medResToggle = &AddToggle(resolution, "720p", true);
  settings.highResToggle = &AddToggle(resolution, "1080p", false);
  settings.buttonAudioSource = &click;
  settings.bgMusicAudioSource = &music;
  Ref<Settings> settingsRef = &settings;
  settings.AmbientSound->onValueChanged.AddListener(
      [settingsRef](bool) { Call(settingsRef, &Settings::Set_AmbientSound); });
  settings.AmbientMusic->onValueChanged.AddListener(
      [settingsRef](bool) { Call(settingsRef, &Settings::Set_AmbientMusic); });
  settings.amplifyColor->onValueChanged.AddListener(
      [settingsRef](bool) { Call(settingsRef, &Settings::Set_AmplifyColor); });
  const std::pair<engine::Ref<engine::Toggle>, int> qualities[] = {
      {settings.lowQualityToggle, 0}, {settings.midQualityToggle, 3}, {settings.highQualityToggle, 5}};
  for (const auto& [toggle, level] : qualities) {
    qualityGroup.Add(*toggle);
    toggle->onValueChanged.AddListener([settingsRef, level = level](bool on) {
      if (on && settingsRef) settingsRef->SetQualityLevel(level);
    });
  }
  const std::pair<engine::Ref<engine::Toggle>, int> resolutions[] = {
      {settings.lowResToggle, 506}, {settings.medResToggle, 720}, {settings.highResToggle, 1080}};
  for (const auto& [toggle, choice] : resolutions) {
    resolutionGroup.Add(*toggle);
    toggle->onValueChanged.AddListener([settingsRef, choice = choice](bool on) {
      if (on && settingsRef) settingsRef->SetResolution(choice);
    });
  }
  AddSensitivitySetting(settingsObject, click);
  auto& privacy = settingsObject.CreateChild("Privacy").AddComponent<PrivacyPolicy>();
  privacy.m_Text_privacyPolicy = &privacy.gameObject().AddComponent<engine::Text>();
  privacy.AgrementText = kAgreement;
  Ref<GameObject> settingsPanel = &settingsObject;
  AddButton(settingsObject, "Back", Switching(shared.panels, settingsPanel, false));

  // Player-name dialog.
  auto& names = nameDialog.AddComponent<NameManager>();
  names.namePanel = &nameDialog;
  auto& prompt = nameDialog.CreateChild("Prompt");
  prompt.AddComponent<engine::Text>();
  names.nameText = &prompt.AddComponent<kits::Typewriter>();
  auto& placeholder = AddText(nameDialog, "Placeholder", "");
  names.placeholderText = &placeholder.gameObject();
  auto& input = nameDialog.CreateChild("NameInput").AddComponent<engine::InputField>();
  input.label = "Name";
  input.characterLimit = 24;
  names.nameInput = &input.gameObject();
  Ref<NameManager> namesRef = &names;
  auto& ok = AddButton(nameDialog, "OK", [namesRef] { Call(namesRef, &NameManager::SetName); });
  names.okButton = &ok.gameObject();
  auto& required = AddText(nameDialog, "Required", "Please enter a name.");
  names.required = &required.gameObject();
  names.buttonAudioSource = &click;
  AddButton(nameDialog, "Cancel", Switching(shared.panels, &nameDialog, false));

  // Mission selection.
  auto& levelSelect = levelSelectionObject.AddComponent<LevelSelect>();
  Ref<LevelSelect> selectRef = &levelSelect;
  auto& modePage = Panel(levelSelectionObject, "ModeSelection");
  auto& storyOnePage = Panel(levelSelectionObject, "StoryOne", false);
  auto& storyTwoPage = Panel(levelSelectionObject, "StoryTwo", false);
  auto& difficultyScreen = Panel(levelSelectionObject, "Difficulty", false);
  auto& detailsObject = ModalPanelObject(levelSelectionObject, "MissionDetails", false);
  auto& details = detailsObject.AddComponent<LevelObjective>();
  details.missionCounterText = &AddText(detailsObject, "MissionNumber", "");
  auto& detailObjective = detailsObject.CreateChild("Objective");
  detailObjective.AddComponent<engine::Text>();
  details.objectiveText = &detailObjective.AddComponent<kits::Typewriter>();
  details.expText = &AddText(detailsObject, "Experience", "");
  details.levelCashText = &AddText(detailsObject, "Reward", "");
  const MissionRecordLines recordLines{&AddText(detailsObject, "Goals", ""), &AddText(detailsObject, "Best", "")};
  AddText(detailsObject, "EnergyLabel", "Energy cost");
  details.energyCost = &AddText(detailsObject, "EnergyCost", "");
  details.gameData = content.gameData;
  auto chosenMission = std::make_shared<int>(1);
  Ref<GameObject> detailsRef = &detailsObject;
  Ref<LevelObjective> detailsTextRef = &details;
  AddButton(detailsObject, "Start", [selectRef, chosenMission] {
    if (selectRef) selectRef->LoadLevel(*chosenMission);  // the details stay under the loading screen
  });
  AddButton(detailsObject, "Back", Clicking(&click, [detailsRef, detailsTextRef] {
              Call(detailsTextRef, &LevelObjective::StopTexting);
              Show(detailsRef, false);
            }));

  AddHeading(modePage, "Heading", "Choose your war");
  AddButton(modePage, "Story", [selectRef] {
    if (selectRef) selectRef->SetGameMode(0);
  });
  AddButton(modePage, "Survival", [selectRef] {
    if (selectRef) selectRef->SetGameMode(1);
  });
  Ref<GameObject> levelSelectionRef = &levelSelectionObject;
  Ref<GameObject> mainMenuRef = &mainMenuObject;
  AddButton(modePage, "Back", Clicking(&click, [levelSelectionRef, mainMenuRef, topBarRef] {
              Show(levelSelectionRef, false);
              Show(mainMenuRef, true);
              Call(topBarRef, &TopBarScript::ShowAdsOnBackButton);
            }));
  levelSelect.levelsOfStoryOne = BuildStoryPage(storyOnePage, 1, selectRef, &details, &detailsObject, chosenMission,
                                                &difficultyScreen, &modePage, &click, content.storyOne, recordLines);
  levelSelect.levelsOfStoryTwo = BuildStoryPage(storyTwoPage, 2, selectRef, &details, &detailsObject, chosenMission,
                                                &difficultyScreen, &modePage, &click, content.storyTwo, recordLines);
  AddHeading(difficultyScreen, "Heading", "Difficulty");
  auto& difficultyGroup = difficultyScreen.AddComponent<engine::ToggleGroup>();
  const char* const difficulties[] = {"Easy", "Medium", "Hard", "Impossible"};
  engine::Toggle* difficultyToggles[4];
  for (int i = 0; i < 4; ++i) {
    auto& toggle = AddToggle(difficultyScreen, difficulties[i], false);
    difficultyGroup.Add(toggle);
    // Only a player's choice counts; the screen switching the stored one on is silent.
    toggle.onValueChanged.AddListener([selectRef, i](bool on) {
      if (on && selectRef) selectRef->SetGameDifficulty(i);
    });
    difficultyToggles[i] = &toggle;
  }
  // Leaving without a choice closes the screen alone; the story page stays under it.
  Ref<GameObject> difficultyRef = &difficultyScreen;
  AddButton(difficultyScreen, "Close", Clicking(&click, [difficultyRef] { Show(difficultyRef, false); }));
  levelSelect.levelSelectionScreen = &levelSelectionObject;
  levelSelect.gearSelection = &gearSelection;
  levelSelect.modeSelection = &modePage;
  levelSelect.storyOne = &storyOnePage;
  levelSelect.storyTwo = &storyTwoPage;
  levelSelect.topBar = topBarRef;
  levelSelect.gameDifficultyScreen = &difficultyScreen;
  levelSelect.easyToggle = difficultyToggles[0];
  levelSelect.mediumToggle = difficultyToggles[1];
  levelSelect.HardToggle = difficultyToggles[2];
  levelSelect.ImpossibleToggle = difficultyToggles[3];
  levelSelect.buttonAudioSource = &click;
  levelSelect.Loading = shared.loading;
  levelSelect.loadingRadial = shared.loadingRadial;
  levelSelect.loadingText = shared.loadingText;
  levelSelect.infoDialoge = infoRef;

  // Main menu: its own component first, then the tutorial, then the "when shown" event, so
  // each activation runs the menu's steps and then Tutorial.Init.
  auto& mainMenu = mainMenuObject.AddComponent<MainMenu>();
  auto& tutorial = mainMenuObject.AddComponent<Tutorial>();
  Ref<MainMenu> menuRef = &mainMenu;
  Ref<Tutorial> tutorialRef = &tutorial;
  AddHeading(mainMenuObject, "Title", "LONGSHOT");
  Ref<CharacterSelection> charactersRef = &characterSelection;
  Ref<GearSelection> weaponsRef = &gearSelection;
  Ref<GameObject> charactersPanel = characters.panel;
  Ref<GameObject> weaponsPanel = weapons.panel;
  Ref<GameObject> nameDialogPanel = &nameDialog;
  auto& play = AddButton(mainMenuObject, "Play", Clicking(&click, [mainMenuRef, levelSelectionRef] {
                           Show(mainMenuRef, false);
                           Show(levelSelectionRef, true);
                         }));
  auto& freeCoins = AddButton(mainMenuObject, "Free coins", [menuRef] { Call(menuRef, &MainMenu::GetFreeCoins); });
  // The loadout buttons hand the menu over, show their panel, leave the menu, and only then
  // tell the tutorial: a showcase cannot start on a hidden panel.
  auto& charactersButton = AddButton(mainMenuObject, "Characters",
                                     Clicking(&click, [charactersRef, charactersPanel, mainMenuRef, tutorialRef] {
                                       if (charactersRef && mainMenuRef) charactersRef->TakeMyReference(*mainMenuRef);
                                       Show(charactersPanel, true);
                                       Show(mainMenuRef, false);
                                       Call(tutorialRef, &Tutorial::OnSelectCharacters);
                                     }));
  auto& weaponsButton =
      AddButton(mainMenuObject, "Weapons", Clicking(&click, [weaponsRef, weaponsPanel, mainMenuRef, tutorialRef] {
                  if (weaponsRef && mainMenuRef) weaponsRef->TakeMyReference(*mainMenuRef);
                  Show(weaponsPanel, true);
                  Show(mainMenuRef, false);
                  Call(tutorialRef, &Tutorial::OnSelectGears);
                }));
  auto& settingsButton = AddButton(mainMenuObject, "Settings", Switching(shared.panels, settingsPanel, true));
  auto& nameButton = AddButton(mainMenuObject, "Name", Switching(shared.panels, nameDialogPanel, true));
  auto& rate = AddButton(mainMenuObject, "Rate us", [menuRef] { Call(menuRef, &MainMenu::RateUs); });
  auto& more = AddButton(mainMenuObject, "More games", [menuRef] { Call(menuRef, &MainMenu::MoreGames); });
  auto& social = AddButton(mainMenuObject, "Facebook", [menuRef] { Call(menuRef, &MainMenu::FaceBook); });
  auto& achievements =
      AddButton(mainMenuObject, "Achievements", [menuRef] { Call(menuRef, &MainMenu::ShowAchievements); });
  auto& leaderboard =
      AddButton(mainMenuObject, "Leaderboard", [menuRef] { Call(menuRef, &MainMenu::ShowLeaderboard); });
  auto& quit = AddButton(mainMenuObject, "Quit", [menuRef] { Call(menuRef, &MainMenu::Exit); });
  auto& characterHighlight = mainMenuObject.CreateChild("CharactersHighlight");
  characterHighlight.SetActive(false);
  auto& weaponHighlight = mainMenuObject.CreateChild("WeaponsHighlight");
  weaponHighlight.SetActive(false);
  auto& characterNotify = AddText(mainMenuObject, "CharactersNotice", "New here? Tap Characters to meet your squad.");
  characterNotify.gameObject().SetActive(false);
  auto& weaponNotify = AddText(mainMenuObject, "WeaponsNotice", "Now tap Weapons to pick your rifle.");
  weaponNotify.gameObject().SetActive(false);
  auto& motto = AddText(mainMenuObject, "Motto", "One shot. One mission.");

  mainMenu.buttonAudioSource = &click;
  mainMenu.mainMenuScreen = &mainMenuObject;  // authored too: the first entry may hide it before its first frame
  mainMenu.levelSelection = &levelSelectionObject;
  mainMenu.gearSelection = &gearSelection;
  mainMenu.topBar = topBarRef;
  mainMenu.settings = settingsRef;
  mainMenu.nameDialouge = &nameDialog;
  mainMenu.exitButton = &quit.gameObject();
  mainMenu.infoDialoge = infoRef;
  mainMenu.links = content.links;

  // Quitting stays possible during the tutorial.
  for (engine::Button* b : {&play, &freeCoins, &charactersButton, &weaponsButton, &settingsButton, &nameButton, &rate,
                            &more, &social, &achievements, &leaderboard})
    tutorial.allButtons.push_back(b);
  tutorial.extrasToHide = {&motto.gameObject()};
  tutorial.charSel = &characterSelection;
  tutorial.characterButton = &charactersButton;
  tutorial.characterButtonExtra = &characterHighlight;
  tutorial.characterNotify = &characterNotify.gameObject();
  tutorial.gearSel = &gearSelection;
  tutorial.weaponButton = &weaponsButton;
  tutorial.weaponButtonExtra = &weaponHighlight;
  tutorial.weaponNotify = &weaponNotify.gameObject();
  mainMenuObject.AddComponent<OnShown>().onShown.AddListener([tutorialRef] { Call(tutorialRef, &Tutorial::Init); });
  (void)engine;
}

}  // namespace content
