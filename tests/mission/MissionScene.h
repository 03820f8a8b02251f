/*
 * Builds a complete gameplay scene in memory and drives it frame by frame, so that a test can read
 * screens, texts, sounds, ads and analytics by name. The constructor registers the templates and
 * scene builders, Load() runs Build() through the engine, and Frames() or Seconds() move time on.
 * The LevelSetup hooks are called from inside Build(), so they and the profile values from
 * Choose() have to be in place before Load(). Templates, clips and the catalogue live in the
 * MissionScene and are shared by successive loads, while the scene objects are made anew each
 * time.
 */
#pragma once
// A small gameplay scene built the way the scene builders wire one: the mission controller
// with its screens, the enemy manager, the level loader and a few levels, a catalogue and
// the player rig. Tests load it as "StoryOne_Levels" (and a bare "Menus") and step it with a
// fixed frame time.

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "frontend/InfoDialoge.h"
#include "frontend/SenstivitySettings.h"
#include "mission/EnemyManager.h"
#include "mission/ExplosiveEnemy.h"
#include "mission/GameStateManager.h"
#include "mission/LevelLoader.h"
#include "mission/LevelManager.h"
#include "mission/NPCEnemey.h"
#include "platform/adsdk/NetworkSimulator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/Player.h"
#include "platform/fps/Rigs.h"
#include "platform/kits/Analytics.h"
#include "platform/kits/Minimap.h"
#include "platform/kits/Typewriter.h"
#include "profile/GameData.h"
#include "profile/PlayerRecordsManager.h"

namespace mission_test {

// Seconds() turns time into frames with a literal 60, so the two have to change together.
constexpr float kStep = 1.0f / 60.0f;

using engine::GameObject;
using engine::Ref;

// What the test asks of the scene before it is built (and rebuilt on every reload).
struct LevelSetup {
  // Levels are named "Level1" up to "Level<levelCount>". The default of 11 equals the number of
  // story-one entries in Catalogue().
  int levelCount = 11;
  // The mission number starts at 1. The hook runs once the spawn point, story path and story
  // camera are assigned, so it can replace them.
  std::function<void(LevelManager& level, int missionNumber)> level;  // per level object
  std::function<void(EnemyManager& manager)> manager;                 // after the manager is made
};

// The catalogue: objective "Objective <n>" and reward 100 * n in story one (11 missions,
// survival included), "Story two <n>" and 50 * n in story two (5 missions).
inline std::shared_ptr<const GameData> Catalogue(const engine::TemplateRef& player) {
  // The lists count from zero, so mission n sits at index n - 1. Mission 3 of story one is at
  // index 2 with 300 cash, 30 experience and an energy cost of 3; mission 3 of story two has 150,
  // 15 and 23.
  auto data = std::make_shared<GameData>();
  for (int n = 1; n <= 11; ++n) {
    data->levelObjectives_StoryOne.push_back("Objective " + std::to_string(n));
    data->levelCash_StoryOne.push_back(100 * n);
    data->levelExperience_StoryOne.push_back(10 * n);
    data->energyCostOfLevel_StoryOne.push_back(n);
  }
  for (int n = 1; n <= 5; ++n) {
    data->levelObjectives_StoryTwo.push_back("Story two " + std::to_string(n));
    data->levelCash_StoryTwo.push_back(50 * n);
    data->levelExperience_StoryTwo.push_back(5 * n);
    data->energyCostOfLevel_StoryTwo.push_back(20 + n);
  }
  data->playerTemplate = player;
  return data;
}

// An enemy as the templates make one: framework parts asleep, its death bound to Dead().
inline void BuildReportingEnemy(GameObject& root) {
  // BuildEnemy has to come first: the lookup below dereferences the CharacterDamageReceiver
  // without a check, and this function does not add one itself.
  fps::BuildEnemy(root);
  auto& reporter = root.AddComponent<NPCEnemey>();
  // The listener keeps a Ref and tests it when the death is reported, so an empty Ref turns the
  // call into nothing instead of a bad access.
  Ref<NPCEnemey> bound(reporter);
  root.GetComponent<fps::CharacterDamageReceiver>()->onDeath.AddListener([bound] {
    if (bound) bound->Dead();
  });
  root.AddComponent<kits::MinimapMarker>().SetEnabled(false);
}

// The registered builder lambdas capture `this`, so the object has to stay at one address for as
// long as the engine may load scenes or build templates.
class MissionScene {
 public:
  // Declared first, so it is constructed before the other members and destroyed after them. The
  // simulator in `ads` is built on this engine and, as the last member, goes first.
  engine::Engine e;
  kits::Analytics analytics;
  // Build() reads this on every load. A change made after Load() shows only from the next load on.
  LevelSetup setup;
  engine::TemplateRef playerTemplate;
  engine::TemplateRef enemyTemplate;
  std::shared_ptr<const GameData> catalogue;
  engine::AudioClipRef click = engine::MakeClip("click", 0.1f);
  engine::AudioClipRef win = engine::MakeClip("win", 1.0f);
  engine::AudioClipRef lose = engine::MakeClip("lose", 1.0f);
  engine::AudioClipRef alarm = engine::MakeClip("alarm", 1.0f);
  // Goes up each time the "Environment" template is built. Nothing here resets it, so the count
  // adds up across reloads.
  int environmentsBuilt = 0;
  // Null until AddAds() is called; FullScreenAds() and CloseAds() dereference it without a check.
  std::unique_ptr<adsdk::NetworkSimulator> ads;  // with AddAds(): the networks, then the manager

  explicit MissionScene(std::uint64_t seed = 11) : e(Seeded(seed)) {
    // Both counters are statics and would carry over from an earlier test in the same process, so
    // each new scene puts them back to fixed values.
    GameStateManager::rateScreenCounter = 1;
    GameStateManager::adsCounter = 0;
    playerTemplate = e.templates().Add({"Player", [](GameObject& root) { fps::BuildPlayerRig(root); }});
    enemyTemplate = e.templates().Add({"Enemy", BuildReportingEnemy});
    // The catalogue stores the template it is given, so the player template has to be registered
    // before this call.
    catalogue = Catalogue(playerTemplate);
    e.AddSceneToBuild("Start", [](engine::Scene&) {});
    e.AddSceneToBuild("Menus", [](engine::Scene&) {});
    e.AddSceneToBuild("StoryOne_Levels", [this](engine::Scene& scene) { Build(scene); });
  }

  // Static because it runs in the initializer of `e`, before the members exist. All services but
  // the seed keep their defaults.
  static engine::EngineServices Seeded(std::uint64_t seed) {
    engine::EngineServices services;
    services.seed = seed;
    return services;
  }

  // Chooses story, mission and unlocked count in the profile, as mission selection does.
  static void Choose(int map, int mission, int unlocked = 1, int gameMode = 0) {
    PlayerRecordsManager::SetSMap(map);
    // Any map other than 2 writes the story-one values. The other story's values stay as they
    // were, so a test that uses both stories calls this once for each.
    if (map == 2) {
      PlayerRecordsManager::SetCurrentLevelOfStoryTwo(mission);
      PlayerRecordsManager::SetLevelsOfStory_Two(unlocked);
    } else {
      PlayerRecordsManager::SetCurrentLevelOfStoryOne(mission);
      PlayerRecordsManager::SetLevelsOfStory_One(unlocked);
    }
    PlayerRecordsManager::SetGameMode(gameMode);
    // Written on every call, so a test that wants other ambient levels has to set them after
    // Choose().
    PlayerRecordsManager::SetAmbientSound(3);
    PlayerRecordsManager::SetAmbientMusic(3);
  }

  // Loads the gameplay scene and runs the frames up to the briefing (level announced).
  void Load() {
    e.LoadScene("StoryOne_Levels");
    Frames(2);
  }

  // Starts the three networks and the ads manager (kept across loads), and lets every
  // first load fill. Quill's default placement fills only when `quillReady`.
  void AddAds(bool quillReady = true, bool facebookInterstitial = true) {
    ads = std::make_unique<adsdk::NetworkSimulator>(e);
    // Delay and fill rules are set before the AdsManager exists because a load takes its rule when
    // it starts; set later, they would miss the manager's first loads.
    ads->SetDelay(0, 0.0);
    ads->SetFill(adsdk::Network::Quill, adsdk::Format::Video, quillReady);
    ads->SetFill(adsdk::Network::Facebook, adsdk::Format::Interstitial, facebookInterstitial);
    e.CreateObject("AdsManager").AddComponent<AdsManager>();
    Frames(3);
  }
  // The networks of the full-screen ads shown so far and not yet answered, bottom first.
  std::vector<std::string> FullScreenAds() const {
    // Banners are listed in adsOnScreen() as well, so they are filtered out by their fullScreen
    // flag.
    std::vector<std::string> shown;
    for (const auto& ad : ads->adsOnScreen())
      if (ad.fullScreen)
        shown.push_back(std::string(adsdk::NetworkName(ad.network)) + " " + adsdk::FormatName(ad.format));
    return shown;
  }
  void CloseAds() {
    // Answer() returns false once no full-screen ad is left, which ends the loop, so stacked ads
    // are closed one after another. The frames afterwards are needed because the close callbacks
    // arrive with the next frame.
    while (ads->Answer(adsdk::AdAnswer::Close)) {
    }
    Frames(2);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) e.Frame(kStep);
  }
  // Rounds to the nearest frame: 2.5 s gives 150 frames, 0.29 s gives 17 (from 17.4), and 0.005 s
  // gives none at all.
  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }

  // Valid only once a GameStateManager exists, which here means after Load(); the instance is not
  // checked.
  GameStateManager& gsm() const { return *GameStateManager::instance; }
  EnemyManager& enemies() const { return *EnemyManager::instance; }
  // Throws instead of returning null, so a misspelt name stops the test at the lookup. Build()
  // makes new objects on every load, so look them up again after a reload instead of keeping the
  // reference.
  GameObject& Find(const std::string& name) const {
    GameObject* found = const_cast<engine::Engine&>(e).activeScene().Find(name);
    if (!found) throw std::runtime_error("no object " + name);
    return *found;
  }
  // Reads the object's own switch and not that of its parents: whether the info dialog is open has
  // to be asked of "InfoMenu", not of the "InfoText" inside it.
  bool Shown(const std::string& name) const { return Find(name).activeSelf(); }
  // The reference points into the component, so copy the text if it must outlast the scene.
  const std::string& TextOf(const std::string& name) const { return Find(name).GetComponent<engine::Text>()->text; }
  int Players() const { return static_cast<int>(e.FindAllActive<fps::Player>().size()); }
  // Each entry reads "<event name>:<level_index>". at() throws when an event carries no
  // level_index, so this suits only runs whose events all have one.
  std::vector<std::string> Events() const {
    std::vector<std::string> names;
    for (const auto& event : analytics.events()) names.push_back(event.name + ":" + event.parameters.at("level_index"));
    return names;
  }
  // Lists the sounds of the source that sits beside the GameStateManager. Button clicks and music
  // have sources on their own objects and do not appear here.
  const std::vector<std::string>& Played() const {
    return Find("Controller").GetComponent<engine::AudioSource>()->played();
  }
  std::string InfoText() const { return Find("InfoText").GetComponent<engine::Text>()->text; }
  void DismissInfo() const { Find("Info").GetComponent<InfoDialoge>()->HideDialoges(); }

 private:
  GameObject& Panel(engine::Scene& scene, const std::string& name, bool shown = false) {
    GameObject& o = scene.CreateObject(name);
    o.SetActive(shown);
    return o;
  }
  // Shown by default, the reverse of Panel(), so a label that starts hidden has to say so, as
  // "TimesUp" does.
  engine::Text& Label(engine::Scene& scene, const std::string& name, bool shown = true) {
    return Panel(scene, name, shown).AddComponent<engine::Text>();
  }

  // The object names given here are what Find() and the helpers built on it search for, so
  // renaming one breaks the tests that ask for it. The manager hook runs before any level hook.
  void Build(engine::Scene& scene) {
    GameObject& controller = scene.CreateObject("Controller");
    auto& source = controller.AddComponent<engine::AudioSource>();
    (void)source;
    auto& g = controller.AddComponent<GameStateManager>();

    auto& buttons = scene.CreateObject("ButtonAudio").AddComponent<engine::AudioSource>();
    buttons.clip = click;
    g.buttonAudioSource = buttons;
    g.bgMusicAudioSource = scene.CreateObject("Music").AddComponent<engine::AudioSource>();
    g.gameData = catalogue;
    g.objectiveScreen = Panel(scene, "ObjectiveScreen");
    g.playButton = Panel(scene, "PlayButton");
    g.skipButton = Panel(scene, "SkipButton");
    GameObject& typed = scene.CreateObject("ObjectiveText");
    auto& typedText = typed.AddComponent<engine::Text>();
    auto& writer = typed.AddComponent<kits::Typewriter>();
    // The typewriter is handed the Text on its own object, so TextOf("ObjectiveText") reads that
    // same component.
    writer.text = typedText;
    g.objectiveText = writer;
    // These three begin shown, unlike the panels above, so a test that finds one hidden has seen a
    // change made after the build.
    g.pauseButton = Panel(scene, "PauseButton", true);
    g.timeBar = Panel(scene, "TimeBar", true);
    g.gameplayScreen = Panel(scene, "GameplayScreen", true);
    g.timeText = Label(scene, "TimeText");
    g.objectiveDuringGameplay = Label(scene, "GameplayMessage", false);
    g.winEffect = win;
    g.loseEffect = lose;
    g.alarm = alarm;
    g.gamePauseScreen = Panel(scene, "PauseScreen");
    GameObject& sens = scene.CreateObject("Sensitivity");
    auto& sensitivity = sens.AddComponent<SenstivitySettings>();
    sensitivity.slider = sens.AddComponent<engine::Slider>();
    sensitivity.settingText = sens.AddComponent<engine::Text>();
    g.sensitivity = sensitivity;
    g.ambientSound = scene.CreateObject("SoundToggle").AddComponent<engine::Toggle>();
    g.ambientMusic = scene.CreateObject("MusicToggle").AddComponent<engine::Toggle>();
    g.levelCompletedScreen = Panel(scene, "CompletedScreen");
    g.gameRateScreen = Panel(scene, "RateScreen");
    g.currentEarnedCash = Label(scene, "EarnedCash");
    g.doubleRewardBtn = Panel(scene, "DoubleRewardButton", true);
    g.levelFailScreen = Panel(scene, "FailScreen");
    g.timesUpText = Label(scene, "TimesUp", false);
    g.skipLevel = Panel(scene, "SkipLevelPanel", true);
    g.doubleReward = Panel(scene, "DoubleRewardPanel", true);
    GameObject& map = Panel(scene, "MiniMap");
    map.AddComponent<kits::MinimapCanvas>();
    g.miniMap = map;
    GameObject& info = scene.CreateObject("Info");
    auto& dialog = info.AddComponent<InfoDialoge>();
    GameObject& infoMenu = info.CreateChild("InfoMenu");
    // Only the menu child starts hidden. "Info" itself stays active, and with it the dialog
    // component that DismissInfo() calls.
    infoMenu.SetActive(false);
    dialog.infoDialogeMenu = infoMenu;
    dialog.infoText = infoMenu.CreateChild("InfoText").AddComponent<engine::Text>();
    g.infoDialoge = dialog;
    g.loading = Panel(scene, "Loading");

    auto& manager = scene.CreateObject("Enemies").AddComponent<EnemyManager>();
    manager.enemyTemplate = enemyTemplate;
    // Called after enemyTemplate is assigned, so the hook may put another template in its place.
    if (setup.manager) setup.manager(manager);

    auto& loader = scene.CreateObject("Loader").AddComponent<LevelLoader>();
    // The template adds nothing to its object; building it only raises the counter.
    loader.environment = e.templates().Add({"Environment", [this](GameObject&) { ++environmentsBuilt; }});
    // Names count from 1 and loader.levels from 0: "Level3" is at index 2. A levelCount of 0
    // leaves the loader without levels.
    for (int n = 1; n <= setup.levelCount; ++n) {
      GameObject& levelObject = scene.CreateObject("Level" + std::to_string(n));
      auto& level = levelObject.AddComponent<LevelManager>();
      GameObject& spawn = levelObject.CreateChild("Spawn");
      // A local position, so the spawn point follows its level object if a hook moves it.
      spawn.transform().localPosition = glm::vec3(0.0f, 0.0f, -20.0f);
      level.playerInsPos = spawn;
      level.storyPath = levelObject.CreateChild("StoryPath");
      level.storyCamera = levelObject.CreateChild("StoryCamera");
      if (setup.level) setup.level(level, n);
      loader.levels.emplace_back(levelObject);
    }
  }
};

// Adds `count` pre-placed enemies and `barrels` counted barrels to a level object.
inline void PlaceEnemies(LevelManager& level, int count, int barrels = 0) {
  for (int i = 0; i < count; ++i) {
    // Names restart at "Enemy0" for each level and each call, so filling two levels gives objects
    // of the same name and Find() can no longer tell them apart. The enemies get the same wiring
    // as those made from the "Enemy" template.
    GameObject& enemy = level.gameObject().CreateChild("Enemy" + std::to_string(i));
    BuildReportingEnemy(enemy);
  }
  for (int i = 0; i < barrels; ++i) {
    GameObject& barrel = level.gameObject().CreateChild("Barrel" + std::to_string(i));
    barrel.AddComponent<ExplosiveEnemy>();
  }
}

}  // namespace mission_test
