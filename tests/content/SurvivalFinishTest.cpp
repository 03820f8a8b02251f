// The survival arena of the authored game, played to the end of its clock.

#include <gtest/gtest.h>

#include "content/InstallGame.h"
#include "content/SurvivalFinish.h"
#include "mission/EnemyManager.h"
#include "mission/GameStateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Ui.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/Player.h"
#include "platform/fps/Vitals.h"
#include "profile/PlayerRecordsManager.h"

namespace content {
namespace {

// Plays a survival mission of the installed game frame by frame and checks its two endings,
// outlasting the clock and dying early. The Arena fixture writes the mission choice into
// PlayerRecordsManager before it loads the scene, then presses OK to begin. Each test damages
// guards or the player directly, runs frames so the game can react, and reads the outcome from
// named scene objects and the change in cash.
constexpr float kStep = 1.0f / 60.0f;

class Arena : public testing::Test {
 protected:
  engine::Engine e;

  Arena() {
    InstallGame(e, Options{});
    PlayerRecordsManager::SetSMap(1);
    PlayerRecordsManager::SetGameMode(1);
    PlayerRecordsManager::SetCurrentLevelOfStoryOne(11);
    PlayerRecordsManager::SetLevelsOfStory_One(1);
    e.LoadScene("StoryOne_Levels");
    Frames(3);
    GameStateManager::instance->OkButton();
    Frames(2);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) e.Frame(kStep);
  }
  // An object that isn't found counts as not shown, so a misspelt name satisfies EXPECT_FALSE just
  // as a hidden screen does.
  bool Shown(const char* name) {
    engine::GameObject* object = e.activeScene().Find(name);
    return object && object->activeInHierarchy();
  }
  fps::Vitals& PlayerVitals() { return *e.FindFirstActive<fps::Player>()->vitals; }
  // ASSERT_FALSE returns from this helper only: with no guard left the test is marked failed but
  // its next lines still run.
  void KillEnemy() {
    auto& enemies = EnemyManager::instance->activeEnemies;
    ASSERT_FALSE(enemies.empty());
    enemies.front()->GetComponent<fps::CharacterDamageReceiver>()->ApplyDamage(1000, {0, 0, 1}, {0, 0, 0}, {}, true,
                                                                               false);
  }
  // Up to five minutes of play, past the arena clock, until a result screen shows.
  void OutlastTheClock() {
    // 5 * 60 * 60 is 18000 frames of 1/60 s, or 300 s. Health is refilled ahead of every frame, so
    // wounds can't add up from one frame to the next.
    for (int i = 0; i < 5 * 60 * 60 && !Shown("LevelCompleted") && !Shown("LevelFailed"); ++i) {
      PlayerVitals().hitPoints = PlayerVitals().maxHitPoints;  // the guards never get their man
      e.Frame(kStep);
    }
  }
};

TEST_F(Arena, OutlastingTheClockPaysEveryKillAndOffersNoDoubling) {
  KillEnemy();
  Frames(1);
  KillEnemy();
  Frames(1);
  // Read after both kills, so the 60 expected below has to arrive with the finish and not at the
  // moment of a kill.
  const int cashBefore = PlayerRecordsManager::GetCash();
  OutlastTheClock();
  ASSERT_TRUE(Shown("LevelCompleted"));
  EXPECT_FALSE(Shown("LevelFailed"));
  EXPECT_FALSE(Shown("TimesUp"));
  EXPECT_EQ(e.activeScene().Find("CashEarned")->GetComponent<engine::Text>()->text, "Cash earned : 60");
  EXPECT_EQ(PlayerRecordsManager::GetCash() - cashBefore, 60);
  EXPECT_FALSE(Shown("Double reward"));
  EXPECT_EQ(PlayerRecordsManager::GetLevelsOfStory_One(), 1) << "survival unlocks nothing";
}

TEST_F(Arena, ADeathBeforeTheEndIsAFailureWithNoPayOut) {
  KillEnemy();
  Frames(1);
  PlayerVitals().ApplyDamage(1000, false);
  const int cashBefore = PlayerRecordsManager::GetCash();
  // 240 frames of 1/60 s give the failure screen four seconds to appear.
  Frames(4 * 60);
  EXPECT_TRUE(Shown("LevelFailed"));
  EXPECT_FALSE(Shown("LevelCompleted"));
  EXPECT_EQ(PlayerRecordsManager::GetCash(), cashBefore);
}

}  // namespace
}  // namespace content
