// The enemy registry: waking the level at Play, each game type's end rule, the survival
// refill and bounty, the key and the hostage.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mission/Hostage.h"
#include "mission/Key.h"
#include "mission/MissionScene.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Physics.h"
#include "platform/fps/EnemyAI.h"
#include "platform/fps/EnemyAttack.h"
#include "platform/fps/ExplosiveProp.h"

using namespace mission_test;
using testing::ElementsAre;
using Mode = EnemyManager::Mode;
using GameType = EnemyManager::GameType;
using KillingMode = EnemyManager::KillingMode;

namespace {

// Deals 1000 damage in one blow through the damage receiver, so the death reaches the manager by
// the enemy's own reporting. The enemy must carry a CharacterDamageReceiver, since the pointer is
// used unchecked.
void Kill(GameObject& enemy) {
  enemy.GetComponent<fps::CharacterDamageReceiver>()->ApplyDamage(1000.0f, glm::vec3(0.0f), glm::vec3(0.0f), {}, true,
                                                                  false);
}

// Calls the trigger hook directly with a made-up contact, so no collider or physics step is
// involved and the effect is there when the call returns.
void Touch(engine::Component& trigger, const std::string& tag) {
  engine::TriggerContact contact;
  contact.tag = tag;
  // The layer goes with the tag, so a player contact looks like one whether the receiver tests the
  // tag or the layer.
  contact.layer = tag == "Player" ? 11 : 0;
  engine::Hooks::TriggerEnter(trigger, contact);
}

TEST(EnemyManager, EachGameTypeEndsByItsOwnRule) {
  struct Case {
    const char* what;
    Mode mode;
    GameType type;
    KillingMode killing;
    // Expected state at two moments: after both enemies are dead, and after the barrel has gone as
    // well.
    bool completedAfterEnemies, keyAfterEnemies, completedAfterBarrel;
  };
  const Case cases[] = {
      {"killing enemies: barrels left over do not matter", Mode::Normal, GameType::Killing, KillingMode::enemies, true,
       false, true},
      {"killing both: the last barrel finishes it", Mode::Normal, GameType::Killing, KillingMode::both, false, false,
       true},
      {"killing explosives: the last barrel finishes it", Mode::Normal, GameType::Killing, KillingMode::explosives,
       false, false, true},
      {"hostage: the last enemy reveals the key", Mode::Normal, GameType::Hostage, KillingMode::enemies, false, true,
       false},
      {"survival never ends here", Mode::Survival, GameType::Killing, KillingMode::enemies, false, false, false},
      {"an unknown killing mode never ends", Mode::Normal, GameType::Killing, static_cast<KillingMode>(7), false, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MissionScene s;
    MissionScene::Choose(1, 1);
    // The setup callbacks run during Load, so the manager has its mode, type and key before the
    // mission starts.
    s.setup.manager = [&](EnemyManager& m) {
      m.gameMode = c.mode;
      m.gameType = c.type;
      m.killingType = c.killing;
      GameObject& key = m.gameObject().scene().CreateObject("Key");
      // Hidden at first, so that the key can be on show later only if the manager reveals it.
      key.SetActive(false);
      m.key = key;
    };
    s.setup.level = [](LevelManager& level, int n) {
      // Two enemies and one barrel, placed in level 1 alone.
      if (n == 1) PlaceEnemies(level, 2, 1);
    };
    s.Load();
    ASSERT_EQ(s.enemies().activeEnemies.size(), 2u);
    ASSERT_EQ(s.enemies().activeExplosives.size(), 1u);
    s.gsm().OkButton();
    // Read after Play, so that the difference at the end is the mission's pay and nothing earlier.
    const int cashBefore = PlayerRecordsManager::GetCash();

    Kill(s.Find("Enemy0"));
    Kill(s.Find("Enemy1"));
    // Just longer than the 5 s that pass between the win and the completed screen.
    s.Seconds(5.1);
    EXPECT_EQ(s.Shown("CompletedScreen"), c.completedAfterEnemies);
    EXPECT_EQ(s.Shown("Key"), c.keyAfterEnemies);
    EXPECT_EQ(s.e.log().Contains("Finish explosive Mode"), c.killing == KillingMode::explosives);

    engine::Time::SetTimeScale(1.0f);  // keep the game going past a completed screen
    // Destroying the barrel is enough to have it reported; it does not need to explode.
    s.e.Destroy(s.Find("Barrel0"));
    s.Seconds(5.1);
    EXPECT_EQ(s.Shown("CompletedScreen"), c.completedAfterBarrel);
    // Survival is left out of this check, as the barrel list has no part in ending that mode.
    EXPECT_TRUE(s.enemies().activeExplosives.empty() || c.mode == Mode::Survival);
    // However many reports fall due, a won mission pays its 100 once.
    EXPECT_EQ(PlayerRecordsManager::GetCash() - cashBefore, c.completedAfterBarrel ? 100 : 0);
  }
}

TEST(EnemyManager, PlayWakesEnemiesBarrelsAndTheHostageMarker) {
  // Zero enemies is a case of its own: the barrel still wakes at Play, but the hostage's marker
  // stays off.
  for (int enemies : {0, 2}) {
    SCOPED_TRACE(enemies);
    MissionScene s;
    MissionScene::Choose(1, 1);
    s.setup.manager = [](EnemyManager& m) {
      m.gameType = GameType::Hostage;
      GameObject& captive = m.gameObject().scene().CreateObject("Captive");
      captive.AddComponent<kits::MinimapMarker>().SetEnabled(false);
      m.hostage = captive;
    };
    s.setup.level = [&](LevelManager& level, int n) {
      if (n == 1) PlaceEnemies(level, enemies, 1);
    };
    s.Load();
    // The barrel's framework part and marker are authored off, like the enemies'.
    GameObject& barrel = s.Find("Barrel0");
    auto& prop = barrel.AddComponent<fps::ExplosiveProp>();
    prop.SetEnabled(false);
    auto& barrelMarker = barrel.AddComponent<kits::MinimapMarker>();
    barrelMarker.SetEnabled(false);
    // A frame behind the objective screen, to show that running time alone wakes nobody and Play
    // is what does it.
    s.Frames(1);
    if (enemies > 0) {
      EXPECT_FALSE(s.Find("Enemy0").GetComponent<fps::EnemyAI>()->enabled()) << "asleep behind the objective screen";
    }
    s.gsm().OkButton();
    for (int i = 0; i < enemies; ++i) {
      GameObject& enemy = s.Find("Enemy" + std::to_string(i));
      EXPECT_TRUE(enemy.GetComponent<fps::EnemyAI>()->enabled());
      EXPECT_TRUE(enemy.GetComponent<fps::CharacterDamageReceiver>()->enabled());
      EXPECT_TRUE(enemy.GetComponent<fps::EnemyAttack>()->enabled());
      EXPECT_TRUE(enemy.GetComponent<kits::MinimapMarker>()->enabled());
    }
    EXPECT_TRUE(prop.enabled());
    EXPECT_TRUE(barrelMarker.enabled());
    // The marker is tied to there being enemies to wake: on with two, off with none.
    EXPECT_EQ(s.Find("Captive").GetComponent<kits::MinimapMarker>()->enabled(), enemies > 0);
  }
}

TEST(EnemyManager, ReportsOfUnlistedObjectsAndDuplicatesTakeOutOneEntry) {
  MissionScene s;
  MissionScene::Choose(1, 1);
  s.Load();
  EnemyManager& m = s.enemies();
  GameObject& a = s.e.CreateObject("a");
  GameObject& stranger = s.e.CreateObject("stranger");
  // Registering the same object twice makes two entries, and each death report removes at most
  // one. The list goes from 2 to 2 for the stranger, then to 1 and to 0 for the two reports of
  // `a`, and only the last step wins the mission.
  m.EnemySpawned(a);
  m.EnemySpawned(a);
  m.EnemyDead(stranger);
  EXPECT_EQ(m.activeEnemies.size(), 2u);
  m.EnemyDead(a);
  ASSERT_EQ(m.activeEnemies.size(), 1u);
  EXPECT_EQ(m.activeEnemies[0].get(), &a);
  // Waits past the 5 s delay, so a win queued too early by the first report would be seen.
  s.Seconds(5.1);
  EXPECT_FALSE(s.Shown("CompletedScreen"));
  m.EnemyDead(a);
  s.Seconds(5.1);
  EXPECT_TRUE(s.Shown("CompletedScreen"));
}

// Loads a survival level that holds up to three enemies and starts it with Play. The level itself
// has only two barrels, so every enemy in these tests was created by the manager.
class Survival : public testing::Test {
 protected:
  MissionScene s;
  // Counts enemies built from the template. It runs ahead of activeEnemies, because an enemy
  // registers itself only in its first frame; several tests depend on that gap.
  int spawned = 0;

  void SetUp() override {
    MissionScene::Choose(1, 11, 11, 1);
    s.enemyTemplate = s.e.templates().Add({"CountedEnemy", [this](GameObject& root) {
                                             ++spawned;
                                             BuildReportingEnemy(root);
                                           }});
    s.setup.manager = [this](EnemyManager& m) {
      m.gameMode = Mode::Survival;
      m.maxEnemies = 3;
      m.enemyTemplate = s.enemyTemplate;
      for (int i = 0; i < 2; ++i) {
        GameObject& point = m.gameObject().scene().CreateObject("SpawnPoint" + std::to_string(i));
        // Gives (10, 0, 30) for the first point and (20, 0, 30) for the second.
        point.transform().localPosition = glm::vec3(10.0f * (i + 1), 0.0f, 30.0f);
        m.enemyInsPoints.emplace_back(point);
      }
    };
    s.setup.level = [](LevelManager& level, int n) {
      if (n == 11) PlaceEnemies(level, 0, 2);
    };
    s.Load();
    s.gsm().OkButton();
  }
  // Collects the enemies whose receiver is not marked dead, since a killed one can still be active
  // in the scene. Call it again after every kill, as the tests do, because an earlier list may
  // hold the dead or the destroyed.
  std::vector<GameObject*> Live() const {
    std::vector<GameObject*> live;
    for (auto* receiver : s.e.FindAllActive<fps::CharacterDamageReceiver>())
      if (!receiver->dead) live.push_back(&receiver->gameObject());
    return live;
  }
};

TEST_F(Survival, TheFirstBatchSpawnsAtOnceAwakeAtTheSpawnPoints) {
  EXPECT_EQ(spawned, 3);
  ASSERT_EQ(Live().size(), 3u);
  for (GameObject* enemy : Live()) {  // before their AI has taken a step
    const glm::vec3 at = enemy->transform().position();
    // Either point will do, because the test does not fix which one an enemy gets.
    EXPECT_TRUE(at == glm::vec3(10, 0, 30) || at == glm::vec3(20, 0, 30)) << at.x;
    // glm::quat takes w first, so this is the identity: enemies spawn unrotated.
    EXPECT_EQ(enemy->transform().rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(enemy->GetComponent<fps::EnemyAI>()->enabled());
    EXPECT_TRUE(enemy->GetComponent<kits::MinimapMarker>()->enabled());
  }
  EXPECT_TRUE(s.enemies().activeEnemies.empty()) << "counted from their first frame";
  s.Frames(1);
  EXPECT_EQ(s.enemies().activeEnemies.size(), 3u);
}

TEST_F(Survival, EachKillIsReplacedOneForOneAndPaysTenAtOnce) {
  // Lets the first batch register. The refill compares registered enemies with the maximum, so the
  // counts below assume that three are listed.
  s.Frames(1);
  const int cashBefore = PlayerRecordsManager::GetCash();
  // Three registered become two, which is below the maximum of three, so one replacement is built
  // and the total goes from 3 to 4.
  Kill(*Live()[0]);
  EXPECT_EQ(spawned, 4) << "the replacement comes in the same frame";
  EXPECT_EQ(PlayerRecordsManager::GetCash() - cashBefore, 10);
  EXPECT_EQ(s.TextOf("GameplayMessage"), "You got 10 cash");
  EXPECT_TRUE(s.Shown("GameplayMessage"));
  s.Frames(1);
  EXPECT_EQ(s.enemies().activeEnemies.size(), 3u);
  s.Seconds(2.05);
  EXPECT_FALSE(s.Shown("GameplayMessage"));

  // A barrel's report refills only while fewer than three are registered.
  s.e.Destroy(s.Find("Barrel0"));
  s.Frames(1);
  EXPECT_EQ(spawned, 4);
  // Live() is rebuilt for each call, so the two lines hit two different living enemies. Both are
  // replaced, taking the total from 4 to 6, and the three kills so far have paid 3 * 10 = 30.
  Kill(*Live()[0]);
  Kill(*Live()[1]);
  EXPECT_EQ(spawned, 6);
  EXPECT_EQ(PlayerRecordsManager::GetCash() - cashBefore, 30);
  // A barrel that goes before a replacement has registered refills one more.
  s.Frames(1);
  // Posting puts both events into the same frame. The kill leaves two registered and builds number
  // 7, which is not registered yet, so the barrel's report still finds two and builds number 8.
  s.e.Post([this] {
    Kill(*Live()[0]);
    s.e.Destroy(s.Find("Barrel1"));
  });
  s.Frames(1);
  EXPECT_EQ(spawned, 8);
  s.Frames(1);
  // Two survivors and two replacements: the maximum is held against registered enemies, so the
  // field can exceed it by those still on their way.
  EXPECT_EQ(s.enemies().activeEnemies.size(), 4u);
  s.Seconds(60);
  EXPECT_FALSE(s.Shown("CompletedScreen"));
}

TEST_F(Survival, LeavingTheSceneSpawnsNothingFromTheBarrelsItTakesAlong) {
  s.Frames(1);
  Kill(*Live()[0]);
  Kill(*Live()[1]);  // two replacements queued; the barrels' reports would add more
  ASSERT_EQ(spawned, 5);
  // Posted so that the retry runs inside the frame, while the replacements have yet to register.
  s.e.Post([this] { s.gsm().RetryButton(); });
  s.Frames(1);
  EXPECT_EQ(spawned, 5) << "the old level's barrels went with the scene, reporting nothing";
  s.Frames(2);
  s.gsm().OkButton();
  // The counter belongs to the fixture and carries on across the reload: 5 plus a new batch of 3.
  EXPECT_EQ(spawned, 8) << "the new scene's own first batch";
}

TEST(SurvivalWithoutSpawnPoints, SpawnsNothingAndSaysSo) {
  MissionScene s;
  MissionScene::Choose(1, 11, 11, 1);
  s.setup.manager = [](EnemyManager& m) {
    m.gameMode = Mode::Survival;
    m.maxEnemies = 3;
  };
  s.Load();
  s.gsm().OkButton();
  // An enemy registers in its first frame, so a list still empty after two frames means that none
  // was spawned.
  s.Frames(2);
  EXPECT_TRUE(s.enemies().activeEnemies.empty());
  EXPECT_TRUE(s.e.log().Contains("EnemyManager: no survival spawn points or enemy template; no enemy spawned"));
}

TEST(StoryBounty, FollowsTheChosenModeNotTheLevels) {
  MissionScene s;
  MissionScene::Choose(1, 1, 1, 0);
  s.setup.level = [](LevelManager& level, int n) {
    // Two enemies with only one killed, so the mission is not won and its pay cannot blur the cash
    // comparison.
    if (n == 1) PlaceEnemies(level, 2);
  };
  s.Load();
  s.gsm().OkButton();
  const int cashBefore = PlayerRecordsManager::GetCash();
  Kill(s.Find("Enemy0"));
  EXPECT_EQ(PlayerRecordsManager::GetCash(), cashBefore);
  EXPECT_FALSE(s.Shown("GameplayMessage"));
}

// Builds mission 6 with one enemy, a hidden key and a captive behind a cell. The raw pointers are
// filled by the manager callback during Load and are valid only while that scene is loaded.
class HostageLevel : public testing::Test {
 protected:
  MissionScene s;
  Hostage* hostage = nullptr;
  Key* key = nullptr;
  engine::Animator* animator = nullptr;

  void SetUp() override {
    MissionScene::Choose(1, 6, 6);
    s.setup.manager = [this](EnemyManager& m) {
      m.gameType = GameType::Hostage;
      engine::Scene& scene = m.gameObject().scene();
      GameObject& cell = scene.CreateObject("Cell");
      hostage = &cell.AddComponent<Hostage>();
      animator = &scene.CreateObject("Captive").AddComponent<engine::Animator>();
      hostage->hostageAnim = *animator;
      GameObject& keyObject = scene.CreateObject("Key");
      key = &keyObject.AddComponent<Key>();
      // Links the key to this hostage: picking it up sets haveKey there, which the cell checks
      // when the player touches it.
      key->hostage = *hostage;
      keyObject.SetActive(false);
      m.key = keyObject;
    };
    s.setup.level = [](LevelManager& level, int n) {
      if (n == 6) PlaceEnemies(level, 1);
    };
    s.Load();
    s.gsm().OkButton();
  }
};

TEST_F(HostageLevel, WithoutTheKeyTheCaptiveAsksEveryTimeFor5Seconds) {
  // Two visits, because the request must be repeatable and not shown just once.
  for (int visit = 0; visit < 2; ++visit) {
    Touch(*hostage, "Player");
    EXPECT_EQ(s.TextOf("GameplayMessage"), "Please find key to release me.");
    EXPECT_TRUE(s.Shown("GameplayMessage"));
    // 4.9 s and then 0.2 s more bracket the 5 s for which the message stays.
    s.Seconds(4.9);
    EXPECT_TRUE(s.Shown("GameplayMessage"));
    s.Seconds(0.2);
    EXPECT_FALSE(s.Shown("GameplayMessage"));
  }
  EXPECT_TRUE(animator->triggers.empty());
  EXPECT_TRUE(s.Shown("Cell"));
}

TEST_F(HostageLevel, TheKeyRevealedByTheLastEnemyFreesTheCaptiveAndWinsAfter3Seconds) {
  Kill(s.Find("Enemy0"));
  ASSERT_TRUE(s.Shown("Key"));
  // A touch by anything but the player must leave the key lying there, so the wrong tag is tried
  // first.
  Touch(*key, "Enemy");
  EXPECT_TRUE(s.Shown("Key"));
  EXPECT_FALSE(hostage->haveKey);
  Touch(*key, "Player");
  EXPECT_FALSE(s.Shown("Key"));
  EXPECT_TRUE(hostage->haveKey);

  Touch(*hostage, "Untagged");
  EXPECT_TRUE(s.Shown("Cell"));
  Touch(*hostage, "Player");
  EXPECT_THAT(animator->triggers, ElementsAre("Free"));
  EXPECT_FALSE(s.Shown("Cell"));
  // 2.9 s and then 0.2 s more bracket the 3 s between freeing the captive and the completed
  // screen.
  s.Seconds(2.9);
  EXPECT_FALSE(s.Shown("CompletedScreen"));
  s.Seconds(0.2);
  EXPECT_TRUE(s.Shown("CompletedScreen"));
  // Winning mission 6 moves the progress of story one on to 7.
  EXPECT_EQ(PlayerRecordsManager::GetLevelsOfStory_One(), 7);
}

}  // namespace
