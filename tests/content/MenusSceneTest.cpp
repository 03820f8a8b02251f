// The authored menu scene, pressed as a player presses it: what each control shows, hides
// and sounds.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/CharacterData.h"
#include "content/InstallGame.h"
#include "content/WeaponData.h"
#include "frontend/LevelSelect.h"
#include "loadout/CharacterSelection.h"
#include "loadout/GearSelection.h"
#include "mission/OnOffManager.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Ui.h"
#include "profile/PlayerRecordsManager.h"

namespace content {
namespace {

using Prm = PlayerRecordsManager;

// Gives each test its own engine with the menu scene already loaded and a profile set up, so a
// test begins on the main menu and moves on by pressing labels.
class Menus : public testing::Test {
 protected:
  engine::Engine e;

  // The order matters: the game is installed first, the profile is filled in next, and the scene
  // is loaded last so that it starts from those records. The story progress of 3 covers missions 1
  // and 2, which the tests press.
  Menus() {
    InstallGame(e, Options{});
    Prm::SetTutorials(3);
    Prm::SetPlayerName("Tester");
    Prm::SetIsPlayerNameSet(3);
    Prm::SetLevelsOfStory_One(3);
    Prm::SetGameDifficulty(1);
    Prm::SetAmbientSound(3);
    e.LoadScene("Menus");
    Frames(3);
  }

  // Time moves only through here, in steps of a sixtieth of a second, so Frames(120) is two
  // seconds of play.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) e.Frame(1.0f / 60.0f);
  }
  // Throws because GoogleTest's ASSERT macros need a function that returns void. The exception
  // fails the test with the missing name in its text.
  engine::GameObject& Find(const std::string& name) {
    engine::GameObject* found = e.activeScene().Find(name);
    if (!found) throw std::runtime_error("no object " + name);
    return *found;
  }
  // An object counts as shown only if its parents are active too. A name that is not in the scene
  // throws instead of giving false, so a misspelt name cannot pass an EXPECT_FALSE.
  bool Shown(const std::string& name) { return Find(name).activeInHierarchy(); }
  // Whether any object of this name is shown: a panel may share its name with the button
  // that opens it.
  bool AnyShown(const std::string& name) {
    // A lambda cannot call itself by name, so it is handed itself as the first argument. It goes
    // on past a hidden object of the right name, which is what finds the shown panel behind a
    // button that shares its name.
    const auto shownBelow = [&](const auto& self, const engine::GameObject& object) -> bool {
      if (object.name == name && object.activeInHierarchy()) return true;
      for (const auto& child : object.children())
        if (self(self, *child)) return true;
      return false;
    };
    for (const auto& root : e.activeScene().roots())
      if (shownBelow(shownBelow, *root)) return true;
    return false;
  }
  // A running total since the scene loaded, so callers compare it before and after a press.
  int Clicks() { return static_cast<int>(Find("ButtonSound").GetComponent<engine::AudioSource>()->played().size()); }

  // Presses the first reachable control with this label, then lets a frame run.
  void Press(const std::string& label) {
    // Matches the label the player reads, not the object's name, and looks only among active
    // widgets. A control on a hidden page is therefore not found, as it would be out of the
    // player's reach.
    for (engine::Component* widget : engine::ActiveWidgets(e)) {
      if (auto* button = dynamic_cast<engine::Button*>(widget); button && button->label == label) {
        // A failed ASSERT leaves only this function, not the test that called it, so the test's
        // later checks still run and may fail too.
        ASSERT_TRUE(button->Press()) << label;
        Frames(1);
        return;
      }
      if (auto* toggle = dynamic_cast<engine::Toggle*>(widget); toggle && toggle->label == label) {
        // A toggle has no press of its own here; it is set to the opposite of its present state,
        // as a tap would do.
        ASSERT_TRUE(toggle->UserSet(!toggle->isOn())) << label;
        Frames(1);
        return;
      }
    }
    FAIL() << "no reachable control " << label;
  }
  void ToStoryOne() {
    Press("Play");
    Press("Story");
  }
};

// The table is one continuous walk through the menus: each step starts on the page the step before
// it left open. A new step has to fit that path, or the presses after it will look for labels on
// the wrong page.
TEST_F(Menus, EveryMenuControlClicksAsItActs) {
  struct Step {
    const char* press;
    const char* shownAfter;
  };
  // Some steps name a page that was already showing, such as StoryOne after Difficulty, because
  // the page stays open beneath. For those the click count is what proves that the press did
  // something.
  const Step steps[] = {
      {"Free coins", "InfoDialog"},  // no ads manager here: no video, said in the dialog
      {"OK", "MainMenu"},
      {"Play", "LevelSelection"},
      {"Back", "MainMenu"},
      {"Settings", "Sound"},  // its toggle: the panel shares its name with the menu's button
      {"Back", "MainMenu"},
      {"Name", "NameDialog"},
      {"Cancel", "MainMenu"},
      {"Play", "LevelSelection"},
      {"Story", "StoryOne"},
      {"Back", "ModeSelection"},
      {"Story", "StoryOne"},
      {"Mission 1", "MissionDetails"},
      {"Back", "StoryOne"},
      {"Difficulty", "StoryOne"},
      {"Close", "StoryOne"},
      {"Back", "ModeSelection"},
      {"Back", "MainMenu"},
      {"Characters", "Characters"},
      {"Back", "MainMenu"},
      {"Weapons", "Weapons"},
      {"Back", "MainMenu"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.press);
    const int before = Clicks();
    Press(step.press);
    // Exactly one click: a silent control fails, and so does one that sounds twice.
    EXPECT_EQ(Clicks() - before, 1);
    EXPECT_TRUE(AnyShown(step.shownAfter));
  }
}

// Browsing the weapons never hides which one is carried into missions.
TEST_F(Menus, TheWeaponScreenSaysWhichWeaponIsEquipped) {
  // Set before the screen is opened, because the test goes on to select the second weapon.
  Prm::SetUnlockGun(1, 3);
  Press("Weapons");
  Frames(2);
  // Looks the text up again on each call, so every check sees what the label says at that moment.
  const auto equipped = [&] { return Find("Equipped").GetComponent<engine::Text>()->text; };
  EXPECT_EQ(equipped(), "Equipped: Marksman 308");
  Press("Next");
  Frames(2);
  EXPECT_EQ(equipped(), "Equipped: Marksman 308") << "looking at another is not choosing it";
  Press("Select");
  Frames(2);
  EXPECT_EQ(equipped(), "Equipped: Scout carbine");
}

TEST_F(Menus, TheStoryPageBackClosesTheDifficultyScreenToo) {
  ToStoryOne();
  Press("Difficulty");
  // The screen, not the story page's button of the same name.
  engine::GameObject& difficulty = *e.FindFirstActive<LevelSelect>()->gameDifficultyScreen;
  // The reference is kept and reused below, which works because the scene stays loaded and the
  // screen is only hidden and shown again.
  ASSERT_TRUE(difficulty.activeInHierarchy());
  Press("Back");
  // activeSelf is needed here. With the story page hidden around it the screen would be out of
  // sight anyway, and only its own flag tells whether it would pop up again when the page is next
  // opened.
  EXPECT_FALSE(difficulty.activeSelf());
  EXPECT_FALSE(Shown("StoryOne"));
  EXPECT_TRUE(Shown("ModeSelection"));
  // Its own Close shuts the screen alone: the story page stays.
  Press("Story");
  Press("Difficulty");
  ASSERT_TRUE(difficulty.activeInHierarchy());
  Press("Close");
  EXPECT_FALSE(difficulty.activeSelf());
  EXPECT_TRUE(Shown("StoryOne"));
}

TEST_F(Menus, AMissionButtonBriefsTheMissionAndStartLoadsIt) {
  ToStoryOne();
  Press("Mission 2");
  EXPECT_TRUE(Shown("MissionDetails"));
  // These figures come from the authored data for mission 2, so a change of balance there has to
  // be repeated here.
  EXPECT_EQ(Find("MissionNumber").GetComponent<engine::Text>()->text, "Mission No. 2");
  EXPECT_EQ(Find("Reward").GetComponent<engine::Text>()->text, "Reward 120");
  EXPECT_EQ(Find("Experience").GetComponent<engine::Text>()->text, "Exp +15");
  EXPECT_EQ(Find("EnergyCost").GetComponent<engine::Text>()->text, "1");
  // Two seconds on the briefing, long enough to show that neither the scene nor the chosen mission
  // changes by itself.
  Frames(120);
  EXPECT_EQ(e.activeScene().name(), "Menus") << "nothing loads before Start";
  EXPECT_EQ(Prm::GetCurrentLevelOfStoryOne(), 0);
  Press("Start");
  EXPECT_TRUE(Shown("Loading"));
  // Loading takes a number of frames that the test does not fix. The loop stops as soon as the
  // scene changes and gives up after 600 frames, ten seconds, so a load that never finishes fails
  // the check below and does not hang.
  for (int i = 0; i < 600 && e.activeScene().name() == "Menus"; ++i) Frames(1);
  EXPECT_EQ(e.activeScene().name(), "StoryOne_Levels");
  EXPECT_EQ(Prm::GetCurrentLevelOfStoryOne(), 2);
}

TEST_F(Menus, PanelsOpenAndCloseThroughTheCanvasOnOffManager) {
  // A click source of the manager's own shows whose controls go through it.
  auto* panels = Find("Canvas").GetComponent<OnOffManager>();
  ASSERT_NE(panels, nullptr);
  // The manager is pointed at a source of its own in place of the one it was authored with. A
  // control that bypassed the manager would add nothing to this source's list.
  auto& own = Find("Canvas").AddComponent<engine::AudioSource>();
  own.clip = engine::MakeClip("manager click", 0.1f);
  panels->buttonAudioSource = &own;
  for (const char* press : {"Settings", "Back", "Name", "Cancel"}) {
    SCOPED_TRACE(press);
    const size_t before = own.played().size();
    Press(press);
    EXPECT_EQ(own.played().size(), before + 1);
  }
  EXPECT_TRUE(Shown("MainMenu"));
  // "Colour boost" is a control inside the settings panel and stands in for it, since the panel's
  // own name is shared with the button that opens it.
  EXPECT_FALSE(Shown("Colour boost") || Shown("NameDialog")) << "the settings panel and the name dialog closed";
}

TEST_F(Menus, EveryHeadingOnScreenIsInTheHeadingFont) {
  // Checks the fonts and returns how many headings it saw. Without the count, a page with no
  // heading on it would pass without a single font being looked at.
  const auto headingsShown = [this] {
    int count = 0;
    for (engine::Component* widget : engine::ActiveWidgets(e)) {
      auto* text = dynamic_cast<engine::Text*>(widget);
      const std::string& name = widget->gameObject().name;
      if (!text || (name != "Heading" && name != "Title")) continue;
      EXPECT_EQ(text->font, engine::kHeadingFont) << text->text;
      ++count;
    }
    return count;
  };
  EXPECT_EQ(headingsShown(), 1) << "the main menu's title";
  Press("Play");
  EXPECT_EQ(headingsShown(), 1) << "the mode page";
  Press("Story");
  Press("Difficulty");
  EXPECT_EQ(headingsShown(), 2) << "the story page and the difficulty screen";
}

// Each bar shows its own stat of the item's data; an item the data gives no bars keeps the
// bars of the item before it.
TEST_F(Menus, EveryLoadoutItemShowsTheBarsItsDataGives) {
  const std::filesystem::path data = std::filesystem::path(LONGSHOT_CONTENT_DIR) / "data";
  // The panel's bars beside the data's stat each one stands for.
  const auto check = [this](const char* panelName, auto& panel, const auto& items, auto barsAndStats) {
    SCOPED_TRACE(panelName);
    panel.gameObject().SetActive(true);
    Frames(1);
    // Starts empty, so the first item in each file must have bars of its own; there is nothing
    // earlier to keep.
    std::vector<float> previous;
    for (size_t i = 0; i < items.size(); ++i) {
      panel.SelectCharacterByIndex(static_cast<int>(i));
      std::vector<float> shown, wanted;
      for (const auto& [bar, stat] : barsAndStats(panel, items[i].bars)) {
        shown.push_back(bar->fillAmount());
        wanted.push_back(stat);
      }
      // Carrying the shown values forward means that several items in a row without bars are all
      // held to the last item that had them.
      EXPECT_EQ(shown, items[i].bars ? wanted : previous) << "item " << i;
      previous = shown;
    }
    panel.gameObject().SetActive(false);
  };
  using Pairs = std::vector<std::pair<engine::Image*, float>>;
  engine::GameObject& canvas = Find("Canvas");
  // The true lets the search reach panels that are not active, as these are not while the main
  // menu is up.
  check("Characters", *canvas.GetComponentInChildren<CharacterSelection>(true),
        LoadCharacters(data / "characters.json").characters,
        [](CharacterSelection& p, const std::optional<CharacterBars>& b) {
          // An item without bars still needs its list of bar images so that their fill can be
          // read. The default stats only complete the pairs and are not compared for such an item.
          const CharacterBars v = b.value_or(CharacterBars{});
          return Pairs{{p.accuracySlider.get(), v.accuracy},
                       {p.HealthSlider.get(), v.health},
                       {p.damageSlider.get(), v.damage},
                       {p.armorSlider.get(), v.armor}};
        });
  check("Weapons", *canvas.GetComponentInChildren<GearSelection>(true), LoadWeapons(data / "weapons.json").weapons,
        [](GearSelection& p, const std::optional<StatBars>& b) {
          const StatBars v = b.value_or(StatBars{});
          return Pairs{{p.damageImg.get(), v.damage},
                       {p.accuracyImg.get(), v.accuracy},
                       {p.fireRateImg.get(), v.fireRate},
                       {p.rangeImg.get(), v.range},
                       {p.ammoImg.get(), v.ammo}};
        });
}

}  // namespace
}  // namespace content
