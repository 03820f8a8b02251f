// The menu tutorial: character step, weapon step, then unlocked for good.

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "frontend/LoadoutScreen.h"
#include "frontend/Tutorial.h"

namespace {

// Walks a menu tutorial through its steps and checks what is locked and what is marked. Init
// applies the current step to the menu, while the OnSelect methods start a panel's showcase and
// advance the progress, which the menu shows only at the next Init. A full run is therefore Init,
// characters, Init, weapons, Init, and the last Init unlocks the menu and stores the flag.
// FakeLoadout counts the showcases.
class FakeLoadout : public engine::Component, public LoadoutScreen {
 public:
  int showcases = 0;
  void TakeMyReference(engine::GameObject&) override {}
  void ForTurorial() override { ++showcases; }
};

class TutorialTest : public frontend_test::MenuTest {
 protected:
  // Declared first because members are initialised in order and the buttons and marks below need
  // it as their parent.
  engine::GameObject& menu = Object("menu");
  Tutorial& tutorial = menu.AddComponent<Tutorial>();
  engine::Button& play = MakeButton("Play", &menu);
  engine::Button& characters = MakeButton("Characters", &menu);
  engine::Button& weapons = MakeButton("Weapons", &menu);
  engine::GameObject& banner = Object("banner", &menu);
  engine::GameObject& characterExtra = Object("characterExtra", &menu);
  engine::GameObject& characterNotify = Object("characterNotify", &menu);
  engine::GameObject& weaponExtra = Object("weaponExtra", &menu);
  engine::GameObject& weaponNotify = Object("weaponNotify", &menu);
  // Each panel has its own fake, so a showcase on the wrong panel shows up in the counts.
  FakeLoadout& charSel = Object("character panel").AddComponent<FakeLoadout>();
  FakeLoadout& gearSel = Object("weapon panel").AddComponent<FakeLoadout>();

  void SetUp() override {
    tutorial.allButtons = {play, characters, weapons};
    tutorial.extrasToHide = {banner};
    tutorial.charSel = charSel;
    tutorial.characterButton = characters;
    tutorial.characterButtonExtra = characterExtra;
    tutorial.characterNotify = characterNotify;
    tutorial.gearSel = gearSel;
    tutorial.weaponButton = weapons;
    tutorial.weaponButtonExtra = weaponExtra;
    tutorial.weaponNotify = weaponNotify;
    // Character marks start hidden and weaponNotify visible, the reverse of what the first step
    // shows, so Init has to change them.
    characterExtra.SetActive(false);
    characterNotify.SetActive(false);
    weaponExtra.SetActive(false);
    weaponNotify.SetActive(true);
  }

  bool Unlocked() const {
    return play.interactable && characters.interactable && weapons.interactable && banner.activeSelf();
  }
};

TEST_F(TutorialTest, NormalRunGoesCharacterThenWeaponThenStoresTheFlag) {
  Prm::SetTutorials(0);
  tutorial.Init();
  EXPECT_FALSE(play.interactable);
  EXPECT_FALSE(weapons.interactable);
  // This button is in allButtons as well, so it has to stay usable although the rest of the list
  // is locked.
  EXPECT_TRUE(characters.interactable);
  EXPECT_FALSE(banner.activeSelf());
  EXPECT_TRUE(characterExtra.activeSelf());
  EXPECT_TRUE(characterNotify.activeSelf());
  EXPECT_FALSE(weaponNotify.activeSelf());

  tutorial.OnSelectCharacters();
  EXPECT_EQ(charSel.showcases, 1);
  EXPECT_EQ(tutorial.tutCounter, 1);
  EXPECT_TRUE(characterNotify.activeSelf());  // the next step waits for the next Init

  tutorial.Init();
  EXPECT_FALSE(play.interactable);
  EXPECT_FALSE(characters.interactable);
  EXPECT_TRUE(weapons.interactable);
  EXPECT_TRUE(weaponExtra.activeSelf());
  EXPECT_FALSE(characterNotify.activeSelf());
  EXPECT_TRUE(weaponNotify.activeSelf());

  tutorial.OnSelectGears();
  EXPECT_EQ(gearSel.showcases, 1);
  // Both steps are done but the flag is still 0: the Init that follows records the end, not the
  // selection.
  EXPECT_EQ(Prm::GetTutorials(), 0);
  tutorial.Init();
  EXPECT_TRUE(Unlocked());
  EXPECT_FALSE(characterNotify.activeSelf());
  EXPECT_FALSE(weaponNotify.activeSelf());
  EXPECT_EQ(Prm::GetTutorials(), 3);
}

TEST_F(TutorialTest, CharacterPanelOpenedTwiceFinishesWithoutTheWeaponStep) {
  tutorial.Init();
  tutorial.OnSelectCharacters();
  // The second opening moves the progress past the weapon step, so the next Init unlocks
  // everything although gearSel was never showcased.
  tutorial.OnSelectCharacters();
  EXPECT_EQ(charSel.showcases, 2);
  tutorial.Init();
  EXPECT_TRUE(Unlocked());
  EXPECT_EQ(gearSel.showcases, 0);
  EXPECT_EQ(Prm::GetTutorials(), 3);
  tutorial.OnSelectGears();  // done: no showcase any more
  EXPECT_EQ(gearSel.showcases, 0);
}

TEST_F(TutorialTest, FinishedTutorialNeverLocksNorShowcases) {
  // The value a finished run stores, set here as if by an earlier session.
  Prm::SetTutorials(3);
  tutorial.Init();
  tutorial.OnSelectCharacters();
  tutorial.OnSelectGears();
  tutorial.Init();
  EXPECT_TRUE(Unlocked());
  EXPECT_EQ(charSel.showcases + gearSel.showcases, 0);
  // Selections made after the end do not advance the counter.
  EXPECT_EQ(tutorial.tutCounter, 0);
  EXPECT_TRUE(weaponNotify.activeSelf());  // left as authored
}

}  // namespace
