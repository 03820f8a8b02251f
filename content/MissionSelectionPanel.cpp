/*
 * Builds mission selection: the mode page, two story pages, the difficulty screen and the mission
 * details. Pressing a mission stores its number in an int that the pages share, then fills and
 * opens the details, whose Start button loads whatever number is stored. Mode, story, difficulty
 * and loading go through LevelSelect, which receives its references at the end of
 * BuildMissionSelection. Pages are built once and then shown or hidden, so text that depends on
 * the player's records is read again when a page or a mission is opened.
 */
#include <memory>
#include <string>
#include <vector>

#include "content/MenuPanels.h"
#include "content/SceneKit.h"
#include "content/MissionGoals.h"
#include "mission/LevelObjective.h"
#include "profile/MissionRecords.h"
#include "platform/kits/Typewriter.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Ref;

// One story page: the two map buttons, its ten mission buttons, difficulty, weapons, coins, back.
// The mission a details panel is showing, which its Start control loads.
using ChosenMission = std::shared_ptr<int>;

// The details panel's lines of a mission's bonus goals and the player's best at it.
struct MissionRecordLines {
  // There is one details panel, so the mission buttons of both stories write to these same two
  // texts.
  Ref<engine::Text> goals;
  Ref<engine::Text> best;
};

// The most stars each story mission offers, in order (survival keeps a best run instead).
std::vector<int> MostStars(const StoryData& missions) {
  // One star for the win plus one per goal, the same count as MissionGoals makes: a mission with
  // two goals offers 3. StarsLine takes entry i as mission i + 1, so a mission of mode 1 must not
  // stand before a story mission in the data, or later entries would shift.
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
    // The records number missions from 1, the vector from 0.
    const int stars = records::BestOf(story, static_cast<int>(i) + 1).stars;
    line += " " + std::to_string(stars);
    total += stars;
    most += mostStars[i];
  }
  return line + " (" + std::to_string(total) + " of " + std::to_string(most) + ")";
}

// Returns the mission buttons in order, so index 0 is mission 1. The listeners copy the Refs and
// the shared pointer they need, because they run long after this call has ended.
std::vector<Ref<GameObject>> BuildStoryPage(GameObject& page, int story, const Ref<LevelSelect>& select,
                                            const Ref<LevelObjective>& details, const Ref<GameObject>& detailsPanel,
                                            const ChosenMission& chosen, const Ref<GameObject>& difficulty,
                                            const Ref<GameObject>& modePage, const Ref<engine::AudioSource>& click,
                                            const StoryData& missions, const MissionRecordLines& recordLines) {
  AddHeading(page, "Heading", story == 1 ? "Story 1: Iron Coast" : "Story 2: Ashfall");
  // Each story page carries both map buttons, so the player can change story from either one.
  AddButton(page, "Story 1", [select] {
    if (select) select->SetMap(1);
  });
  AddButton(page, "Story 2", [select] {
    if (select) select->SetMap(2);
  });
  std::vector<Ref<GameObject>> buttons;
  // Ten buttons are made whatever the data holds. The index i counts from 0 for the data and the
  // objective; the label, the stored choice and the records use i + 1.
  for (int i = 0; i < 10; ++i) {
    const std::string label = "Mission " + std::to_string(i + 1);
    std::string goals;
    // A button without mission data keeps an empty goals text. The goals are put together now, as
    // they come from authored data; the best is looked up at each press, since it can change.
    if (static_cast<std::size_t>(i) < missions.missions.size())
      for (const auto& goal : missions.missions[static_cast<std::size_t>(i)].goals)
        goals += (goals.empty() ? "Goals: " : "; ") + MissionGoals::Describe(goal);
    // A mission is briefed before it is started: its details, then the panel's Start.
    auto& button =
        AddButton(page, label, Clicking(click, [details, detailsPanel, chosen, i, story, goals, recordLines] {
                    *chosen = i + 1;
                    // The panel is opened before it is filled, so LevelObjective already stands on
                    // a shown object when it gets its index.
                    Show(detailsPanel, true);
                    if (details) details->SetObjectiveIndex(i);
                    // Written even when empty, or the goals of the mission shown before would
                    // remain.
                    if (recordLines.goals) recordLines.goals->text = goals;
                    if (recordLines.best) recordLines.best->text = MissionGoals::BestLine(story, i + 1);
                  }));
    auto& object = button.gameObject();
    object.AddComponent<engine::Image>();
    // The lock marker is child 1 on story one (after a badge), child 0 on story two.
    if (story == 1) object.CreateChild("Badge");
    // The lock is found by its position among the children, so a child added before it would break
    // the lookup.
    object.CreateChild("Lock");
    buttons.push_back(&object);
  }
  Ref<engine::Text> stars = &AddText(page, "Stars", "");
  // `most` is a copy held by the listener, which therefore does not depend on `missions` living
  // on. The stars are read at each showing, so a new best appears when the player returns.
  page.AddComponent<OnShown>().onShown.AddListener([stars, story, most = MostStars(missions)] {
    if (stars) stars->text = StarsLine(story, most);
  });
  // The screen is opened first, and LevelSelect then sets it up.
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

// The mode page is the one page that starts open; the others wait hidden until a button or
// LevelSelect shows them. The details panel is created after the pages so that it is drawn over
// them.
LevelSelect& BuildMissionSelection(GameObject& levelSelectionObject, GameObject& mainMenuObject,
                                   GearSelection& gearSelection, const StoryData& storyOne, const StoryData& storyTwo,
                                   const MenuShared& shared) {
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
  // Braces evaluate their entries from left to right, so the Goals text is created before the Best
  // text.
  const MissionRecordLines recordLines{&AddText(detailsObject, "Goals", ""), &AddText(detailsObject, "Best", "")};
  AddText(detailsObject, "EnergyLabel", "Energy cost");
  details.energyCost = &AddText(detailsObject, "EnergyCost", "");
  details.gameData = shared.gameData;
  // Shared by the Start button and the mission buttons of both stories, and kept alive by their
  // listeners. It begins at 1, so Start has a valid mission number from the outset.
  auto chosenMission = std::make_shared<int>(1);
  Ref<GameObject> detailsRef = &detailsObject;
  Ref<LevelObjective> detailsTextRef = &details;
  AddButton(detailsObject, "Start", [selectRef, chosenMission] {
    if (selectRef) selectRef->LoadLevel(*chosenMission);  // the details stay under the loading screen
  });
  AddButton(detailsObject, "Back", Clicking(shared.click, [detailsRef, detailsTextRef] {
              // Typing is stopped before the panel is hidden, so the objective does not go on
              // being typed behind a closed panel.
              Call(detailsTextRef, &LevelObjective::StopTexting);
              Show(detailsRef, false);
            }));

  AddHeading(modePage, "Heading", "Choose your war");
  // Mode 0 is the story and mode 1 survival; MostStars leaves out missions by that same 1.
  AddButton(modePage, "Story", [selectRef] {
    if (selectRef) selectRef->SetGameMode(0);
  });
  AddButton(modePage, "Survival", [selectRef] {
    if (selectRef) selectRef->SetGameMode(1);
  });
  Ref<GameObject> levelSelectionRef = &levelSelectionObject;
  Ref<GameObject> mainMenuRef = &mainMenuObject;
  Ref<TopBarScript> topBarRef = shared.topBar;
  AddButton(modePage, "Back", Clicking(shared.click, [levelSelectionRef, mainMenuRef, topBarRef] {
              Show(levelSelectionRef, false);
              Show(mainMenuRef, true);
              Call(topBarRef, &TopBarScript::ShowAdsOnBackButton);
            }));
  // Both pages get the same details, choice and record lines, so the last mission pressed is the
  // one described and started, whichever story it belongs to.
  levelSelect.levelsOfStoryOne = BuildStoryPage(storyOnePage, 1, selectRef, &details, &detailsObject, chosenMission,
                                                &difficultyScreen, &modePage, shared.click, storyOne, recordLines);
  levelSelect.levelsOfStoryTwo = BuildStoryPage(storyTwoPage, 2, selectRef, &details, &detailsObject, chosenMission,
                                                &difficultyScreen, &modePage, shared.click, storyTwo, recordLines);
  AddHeading(difficultyScreen, "Heading", "Difficulty");
  auto& difficultyGroup = difficultyScreen.AddComponent<engine::ToggleGroup>();
  // The order is the difficulty number, from 0 for Easy to 3 for Impossible, and the toggle fields
  // below are assigned by the same index.
  const char* const difficulties[] = {"Easy", "Medium", "Hard", "Impossible"};
  engine::Toggle* difficultyToggles[4];
  for (int i = 0; i < 4; ++i) {
    auto& toggle = AddToggle(difficultyScreen, difficulties[i], false);
    difficultyGroup.Add(toggle);
    // Only a player's choice counts; the screen switching the stored one on is silent.
    toggle.onValueChanged.AddListener([selectRef, i](bool on) {
      // A toggle also reports when it goes off. Without the test on `on`, leaving a difficulty
      // would store the one just left.
      if (on && selectRef) selectRef->SetGameDifficulty(i);
    });
    difficultyToggles[i] = &toggle;
  }
  // Leaving without a choice closes the screen alone; the story page stays under it.
  Ref<GameObject> difficultyRef = &difficultyScreen;
  AddButton(difficultyScreen, "Close", Clicking(shared.click, [difficultyRef] { Show(difficultyRef, false); }));
  // LevelSelect gets its references last. That is early enough, because the listeners above use it
  // when a button is pressed and not while the pages are being built.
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
  levelSelect.buttonAudioSource = shared.click;
  levelSelect.Loading = shared.loading;
  levelSelect.loadingRadial = shared.loadingRadial;
  levelSelect.loadingText = shared.loadingText;
  levelSelect.infoDialoge = shared.info;
  return levelSelect;
}

}  // namespace content
