// The proximity mine: the beep and damage paths and their timing, what the blast reaches
// (a wall shields, another mine goes off, a rolling crate sets it off), its pitch, and its
// removal.

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mission/EnemyManager.h"
#include "mission/ExplosiveEnemy.h"
#include "mission/MineExplosion.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/fps/Arrow.h"
#include "platform/fps/BreakableProp.h"
#include "platform/fps/BulletMark.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/ObjectPool.h"
#include "platform/fps/Player.h"
#include "platform/fps/PlayerMovement.h"
#include "platform/fps/Rigs.h"
#include "platform/fps/Vitals.h"
#include "platform/fps/WeaponEffects.h"

using engine::GameObject;
using engine::Ref;

namespace {

// At this step the 0.2 second delays checked below are 12 frames, with one frame of tolerance.
constexpr float kStep = 1.0f / 60.0f;
// Shared by the ground's layer and the mine's initPosMask; if the two differed, a mine would find
// no ground to settle on.
constexpr int kGroundLayer = 8;

class Minefield : public testing::Test {
 protected:
  // A fixed seed makes the engine's random draws repeat from run to run.
  engine::Engine e{Seeded()};
  engine::AudioClipRef boom = engine::MakeClip("explosion", 1.0f);
  engine::AudioClipRef beep = engine::MakeClip("beep", 0.1f);
  fps::Player* player = nullptr;
  EnemyManager* manager = nullptr;

  static engine::EngineServices Seeded() {
    engine::EngineServices services;
    services.seed = 5;
    return services;
  }

  void SetUp() override {
    engine::Engine::Batch batch(e);
    GameObject& ground = e.CreateObject("Ground");
    ground.layer = kGroundLayer;
    // The box is 1 high and centred at -0.5, so its top, where mines come to rest, is at y = 0.
    ground.transform().localPosition = glm::vec3(0.0f, -0.5f, 0.0f);
    ground.AddComponent<engine::BoxCollider>().size = glm::vec3(400.0f, 1.0f, 400.0f);
    auto rig = e.templates().Add({"Player", [](GameObject& root) { fps::BuildPlayerRig(root); }});
    // The player starts 50 units from the origin, out of reach of the mines there, until a test
    // teleports it.
    player = e.Instantiate(*rig, glm::vec3(0.0f, 0.5f, -50.0f), glm::quat(1, 0, 0, 0)).GetComponent<fps::Player>();
    manager = &e.CreateObject("Enemies").AddComponent<EnemyManager>();
    manager->killingType = EnemyManager::KillingMode::explosives;
  }

  // A mine as the level author places one: the body with its sound, solid box and two meshes,
  // and the detection volume as its first child.
  MineExplosion& Mine(const std::string& name, const glm::vec3& at, float detectionRadius = 2.0f) {
    engine::Engine::Batch batch(e);
    GameObject& body = e.CreateObject(name);
    body.transform().localPosition = at;
    // Created before Mesh2 so that it is child 0, the place where the tests look for the detection
    // volume.
    GameObject& detection = body.CreateChild("Detection");
    auto& sphere = detection.AddComponent<engine::SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = detectionRadius;
    // Body and detection child each carry a MineExplosion. This flag marks the child's one as the
    // detector; the one on the body is returned and is the one the tests damage and inspect.
    detection.AddComponent<MineExplosion>().isRadiusCollider = true;
    detection.SetActive(false);  // the mine switches it on
    body.AddComponent<engine::AudioSource>();
    body.AddComponent<engine::BoxCollider>().size = glm::vec3(0.6f, 0.2f, 0.6f);
    auto& mine = body.AddComponent<MineExplosion>();
    mine.explosionFX = boom;
    mine.beepFx = beep;
    mine.initPosMask = engine::LayerBit(kGroundLayer);
    mine.myMesh = body.AddComponent<engine::Renderer>();
    GameObject& mesh2 = body.CreateChild("Mesh2");
    mine.myMesh2 = mesh2.AddComponent<engine::Renderer>();
    mesh2.AddComponent<engine::Animator>();
    body.AddComponent<ExplosiveEnemy>().type = ExplosiveEnemy::Type::Mine;
    return mine;
  }

  // With rigid false the crate has a collider but no rigid body, which makes it the plain object
  // that must not set off a mine. The 500 hit points outlast a default blast of 200, so the damage
  // can be read off as 300 left.
  GameObject& Crate(const std::string& name, const glm::vec3& at, bool rigid = true) {
    engine::Engine::Batch batch(e);
    GameObject& crate = e.CreateObject(name);
    crate.transform().localPosition = at;
    crate.AddComponent<engine::BoxCollider>().size = glm::vec3(0.5f);
    if (rigid) crate.AddComponent<engine::Rigidbody>().mass = 2.0f;
    crate.AddComponent<fps::BreakableProp>().hitPoints = 500.0f;
    return crate;
  }

  GameObject& Enemy(const std::string& name, const glm::vec3& at) {
    engine::Engine::Batch batch(e);
    GameObject& enemy = e.CreateObject(name);
    enemy.transform().localPosition = at;
    fps::BuildEnemy(enemy);
    enemy.GetComponent<fps::CharacterDamageReceiver>()->SetEnabled(true);
    enemy.GetComponent<fps::CharacterDamageReceiver>()->hitPoints = 500.0f;
    return enemy;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.Frame(kStep);
  }
  // Counts the explosions recorded on the player's weapon effects, so the number covers the whole
  // field and not one mine.
  int Explosions() const { return static_cast<int>(player->weaponEffects->explosions.size()); }
  // The clips come in the order played, so a test can tell the beep path (beep, explosion) from
  // the damage path (explosion alone).
  static const std::vector<std::string>& Sounds(const MineExplosion& mine) {
    return mine.GetComponent<engine::AudioSource>()->played();
  }
  float PlayerHitPoints() const { return player->vitals->hitPoints; }
};

TEST_F(Minefield, SettlesOnTheGroundAndReadsItsRadiusFromTheDetectionSphere) {
  MineExplosion& mine = Mine("Mine", glm::vec3(0.0f, 0.8f, 0.0f), 2.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(mine.radius, 2.5f);
  EXPECT_NEAR(mine.transform().position().y, 0.0f, 1e-3f);
  EXPECT_TRUE(mine.gameObject().GetChild(0).activeSelf()) << "the detection volume is switched on with the mine";
  EXPECT_EQ(manager->activeExplosives.size(), 1u);

  MineExplosion& high = Mine("High", glm::vec3(10.0f, 5.0f, 0.0f));  // ground out of reach
  Frames(1);
  // An exact comparison: with no ground found, the mine must not move at all.
  EXPECT_EQ(high.transform().position(), glm::vec3(10.0f, 5.0f, 0.0f));
}

TEST_F(Minefield, SteppedOnItBeepsExplodesAndHurts02SecondsLaterThenStays) {
  MineExplosion& mine = Mine("Mine", glm::vec3(0.0f));
  mine.explosionDamage = 30.0f;
  Frames(2);
  // One unit from the mine, well inside the default detection radius of 2.
  player->movement->Teleport(glm::vec3(1.0f, 0.5f, 0.0f));
  // -1 stands for not seen yet. Each event keeps the first frame in which it showed, so the gaps
  // between them can be compared in frames.
  int beepFrame = -1, explosionFrame = -1, hurtFrame = -1;
  for (int frame = 1; frame <= 60; ++frame) {
    Frames(1);
    if (beepFrame < 0 && !Sounds(mine).empty()) beepFrame = frame;
    if (explosionFrame < 0 && Explosions() > 0) explosionFrame = frame;
    if (hurtFrame < 0 && PlayerHitPoints() < 100.0f) hurtFrame = frame;
  }
  ASSERT_GT(beepFrame, 0);
  EXPECT_TRUE(mine.triggered);
  EXPECT_TRUE(mine.detonated);
  EXPECT_NEAR(explosionFrame - beepFrame, 12, 1);
  EXPECT_EQ(hurtFrame, explosionFrame) << "the blast comes with the explosion on the beep path";
  // The loop ran on to frame 60, so a second hit of 30 would have shown as 40 here.
  EXPECT_FLOAT_EQ(PlayerHitPoints(), 70.0f) << "full damage, once";
  EXPECT_THAT(Sounds(mine), testing::ElementsAre("beep", "explosion"));
  EXPECT_FALSE(mine.myMesh->enabled());
  EXPECT_FALSE(mine.myMesh2->enabled());
  EXPECT_FALSE(mine.myMesh2->GetComponent<engine::Animator>()->enabled());
  EXPECT_FALSE(mine.GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_FALSE(mine.gameObject().GetChild(0).GetComponent<engine::SphereCollider>()->enabled());
  EXPECT_TRUE(manager->activeExplosives.empty());

  // Walking in again, or shooting it now, sets off nothing more; the mine stays, hidden.
  player->movement->Teleport(glm::vec3(0.0f, 0.5f, -30.0f));
  Frames(2);
  player->movement->Teleport(glm::vec3(1.0f, 0.5f, 0.0f));
  mine.ApplyDamage(50.0f);
  // Five seconds, far longer than the explosion sound, which lasts at most 1 / 0.75 = 1.33
  // seconds. A mine that was going to be removed after its sound would be gone by then.
  for (int i = 0; i < 300; ++i) Frames(1);
  EXPECT_EQ(Explosions(), 1);
  EXPECT_NE(e.activeScene().Find("Mine"), nullptr);
}

TEST_F(Minefield, ShotItExplodesAtOnceHurts02SecondsLaterAndGoesWhenTheSoundEnds) {
  MineExplosion& mine = Mine("Mine", glm::vec3(0.0f));
  mine.explosionDamage = 30.0f;
  Frames(2);
  player->movement->Teleport(glm::vec3(0.0f, 0.5f, 2.5f));  // outside detection, inside the blast
  Frames(1);
  // An arrow and a bullet hole become children of the mine, so they would go with it unless they
  // are released before its removal.
  auto& arrow = mine.gameObject().CreateChild("Arrow").AddComponent<fps::Arrow>();
  GameObject* hole = player->weaponEffects->decalPool->Take();
  ASSERT_NE(hole, nullptr);
  hole->SetParent(&mine.gameObject());

  mine.ApplyDamage(1.0f);
  // No frame has run since the damage, so the explosion must come from within ApplyDamage itself,
  // while the player is still unhurt.
  EXPECT_EQ(Explosions(), 1) << "at once";
  EXPECT_FALSE(mine.triggered);
  EXPECT_EQ(PlayerHitPoints(), 100.0f);
  int hurtFrame = -1;
  for (int frame = 1; frame <= 30 && hurtFrame < 0; ++frame) {
    Frames(1);
    if (PlayerHitPoints() < 100.0f) hurtFrame = frame;
  }
  EXPECT_NEAR(hurtFrame, 12, 1);
  EXPECT_THAT(Sounds(mine), testing::ElementsAre("explosion")) << "no beep on the damage path";

  // The reference turns false once the object is gone. The plain mine reference must not be used
  // after that, which is why the pitch is read before the loop.
  Ref<GameObject> body(mine.gameObject());
  const float soundSeconds = 1.0f / mine.GetComponent<engine::AudioSource>()->pitch;
  int frames = 0;
  // The limit of 600 frames, ten seconds, ends the loop if the mine is never removed.
  while (body && frames < 600) {
    Frames(1);
    ++frames;
  }
  EXPECT_FALSE(body) << "removed after its sound";
  // Counting starts when the player is hurt, about 0.2 seconds after the sound began, so the count
  // may fall short of the sound's length by that much.
  EXPECT_GE(frames / 60.0f, soundSeconds - 0.3f);
  EXPECT_LE(frames / 60.0f, soundSeconds + 0.6f) << "checked every half second";
  // Checked before the arrow is read, since it would be gone if it had been removed along with the
  // mine.
  ASSERT_TRUE(Ref<fps::Arrow>(arrow)) << "the stuck arrow falls free";
  EXPECT_TRUE(arrow.falling);
  EXPECT_EQ(arrow.gameObject().tag, "Usable");
  EXPECT_EQ(arrow.gameObject().parent(), nullptr);
  EXPECT_FALSE(hole->activeSelf()) << "the bullet hole went back to its pool";
  EXPECT_EQ(hole->parent(), &player->weaponEffects->decalPool->gameObject());
  EXPECT_EQ(Explosions(), 1);
}

TEST_F(Minefield, AWallBetweenKeepsOffDamageAndPush) {
  MineExplosion& mine = Mine("Mine", glm::vec3(0.0f), 2.0f);
  GameObject& wall = e.CreateObject("Wall");
  // The wall spans x from -1.6 to -1.4 and z from -1.5 to 1.5. The line from the mine to the
  // shielded crate meets it at z = 0 and the line to the hiding enemy at z = 0.6, so both are
  // covered. The exposed crate is on the other side and the open enemy straight ahead along z.
  wall.transform().localPosition = glm::vec3(-1.5f, 0.5f, 0.0f);
  wall.AddComponent<engine::BoxCollider>().size = glm::vec3(0.2f, 3.0f, 3.0f);
  GameObject& shielded = Crate("Shielded", glm::vec3(-2.5f, 0.0f, 0.0f));
  GameObject& exposed = Crate("Exposed", glm::vec3(1.8f, 0.0f, 0.0f));  // the push reaches 1x the radius
  GameObject& hidingEnemy = Enemy("HidingEnemy", glm::vec3(-2.5f, 0.0f, 1.0f));
  // At 2.5 it is beyond the detection radius of 2 but still loses 200 hit points: damage reaches
  // further than the push.
  GameObject& openEnemy = Enemy("OpenEnemy", glm::vec3(0.0f, 0.0f, 2.5f));
  Frames(2);
  mine.ApplyDamage(1.0f);
  // The damage comes about 12 frames after the shot, so 15 frames take it in.
  Frames(15);
  EXPECT_FLOAT_EQ(exposed.GetComponent<fps::BreakableProp>()->hitPoints, 300.0f);
  EXPECT_GT(exposed.transform().position().x, 1.85f) << "pushed away from the mine";
  EXPECT_FLOAT_EQ(shielded.GetComponent<fps::BreakableProp>()->hitPoints, 500.0f);
  EXPECT_EQ(shielded.transform().position(), glm::vec3(-2.5f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(openEnemy.GetComponent<fps::CharacterDamageReceiver>()->hitPoints, 300.0f);
  EXPECT_FLOAT_EQ(hidingEnemy.GetComponent<fps::CharacterDamageReceiver>()->hitPoints, 500.0f);
}

TEST_F(Minefield, OneMineSetsOffAnotherWithinReachThroughItsDamagePath) {
  MineExplosion& first = Mine("First", glm::vec3(0.0f));
  // 2.5 away, outside either detection sphere of radius 2 but within the blast, so only damage can
  // set it off.
  MineExplosion& second = Mine("Second", glm::vec3(2.5f, 0.0f, 0.0f));
  MineExplosion& far = Mine("Far", glm::vec3(20.0f, 0.0f, 0.0f));
  Frames(2);
  first.ApplyDamage(1.0f);
  int secondFrame = -1;
  for (int frame = 1; frame <= 60; ++frame) {
    Frames(1);
    if (secondFrame < 0 && second.detonated) secondFrame = frame;
  }
  EXPECT_NEAR(secondFrame, 12, 1) << "with the first blast";
  EXPECT_FALSE(second.triggered) << "set off by damage, not by its detection volume";
  EXPECT_EQ(Explosions(), 2);
  EXPECT_FALSE(far.detonated);
  // Of the three mines, Far is the only one left on the manager's list.
  EXPECT_EQ(manager->activeExplosives.size(), 1u);
}

TEST_F(Minefield, ARollingCrateSetsItOffAPlainObjectDoesNot) {
  MineExplosion& mine = Mine("Mine", glm::vec3(0.0f));
  GameObject& plank = Crate("Plank", glm::vec3(0.0f, 0.0f, -10.0f), false);
  GameObject& crate = Crate("Crate", glm::vec3(-8.0f, 0.0f, 0.0f));
  Frames(2);
  // About 0.7 from the mine and so well inside the detection sphere: being near is not enough.
  plank.transform().SetPosition(glm::vec3(0.5f, 0.0f, 0.5f));  // lands on layer 0, no rigid body
  Frames(5);
  EXPECT_FALSE(mine.detonated);
  crate.GetComponent<engine::Rigidbody>()->velocity = glm::vec3(6.0f, 0.0f, 0.0f);
  // The crate's front edge has 5.75 units to go to the sphere at 6 units a second, just under a
  // second; 120 frames allow twice that.
  for (int i = 0; i < 120 && !mine.detonated; ++i) Frames(1);
  EXPECT_TRUE(mine.detonated);
  EXPECT_TRUE(mine.triggered);
  // A beep first shows that the crate went through the detection volume, as a step by the player
  // does.
  EXPECT_EQ(Sounds(mine).front(), "beep");
}

TEST_F(Minefield, TheExplosionPitchVariesBetween075And1AndFollowsSlowMotion) {
  for (float scale : {1.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    std::vector<MineExplosion*> mines;
    mines.reserve(40);
    // Thirty units apart, the mines cannot set each other off. The row runs to x = 1170 while the
    // ground ends at 200, so most mines never settle, which does not matter to a pitch. The second
    // round lies at z = 50 instead of 100.
    for (int i = 0; i < 40; ++i)
      mines.push_back(&Mine("Mine" + std::to_string(i), glm::vec3(30.0f * i, 0.0f, 100.0f * scale)));
    Frames(2);
    // Set before the damage, because the pitch is read straight after ApplyDamage with no frame in
    // between.
    engine::Time::SetTimeScale(scale);
    std::vector<float> pitches;
    for (auto* mine : mines) {
      mine->ApplyDamage(1.0f);
      pitches.push_back(mine->GetComponent<engine::AudioSource>()->pitch);
    }
    const auto [low, high] = std::minmax_element(pitches.begin(), pitches.end());
    EXPECT_GE(*low, 0.75f * scale);
    EXPECT_LE(*high, scale);
    // At scale 0.5 the range is 0.375 to 0.5, and the 40 pitches must spread over more than 0.075
    // of it.
    EXPECT_GT(*high - *low, 0.15f * scale) << "not one fixed pitch";
    // The scale is static and not tied to these mines, so it goes back to 1 before the frames that
    // let the blasts run out. 200 frames are 3.3 seconds, more than the 2.67 a one-second clip
    // lasts at pitch 0.375.
    engine::Time::SetTimeScale(1.0f);
    Frames(200);
  }
}

TEST_F(Minefield, APausedGameHoldsABeepingMine) {
  MineExplosion& mine = Mine("Mine", glm::vec3(0.0f));
  Frames(2);
  player->movement->Teleport(glm::vec3(1.0f, 0.5f, 0.0f));
  // Two frames are enough to trigger the mine but far short of the 12 until it explodes.
  Frames(2);
  ASSERT_TRUE(mine.triggered);
  engine::Time::SetTimeScale(0.0f);
  // Two seconds of frames at scale 0 must not use up any of the 0.2 second delay; the 15 frames
  // after it then complete the delay.
  Frames(120);
  EXPECT_EQ(Explosions(), 0);
  engine::Time::SetTimeScale(1.0f);
  Frames(15);
  EXPECT_EQ(Explosions(), 1);
}

TEST_F(Minefield, AMineWithNoChanceOfBeingThereIsRemoved) {
  MineExplosion& mine = Mine("Mine", glm::vec3(0.0f));
  // Set after the mine is built but before its first frame, so the chance is drawn once frames
  // run.
  mine.randomSpawnChance = 0.0f;
  Ref<GameObject> body(mine.gameObject());
  Frames(2);
  EXPECT_FALSE(body);
}

}  // namespace
