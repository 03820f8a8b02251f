// Queries, trigger entries and pushes of the physics facade, on small hand-made scenes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"

using engine::BoxCollider;
using engine::Collider;
using engine::Engine;
using engine::ForceMode;
using engine::GameObject;
using engine::LayerBit;
using engine::RaycastHit;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::TriggerContact;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr float kNear = 1e-3f;  // metres

// Records what entered the trigger on its object.
class EntryLog : public engine::Component {
 public:
  std::vector<TriggerContact> entries;
  void OnTriggerEnter(const TriggerContact& contact) override { entries.push_back(contact); }
};

class PhysicsTest : public testing::Test {
 protected:
  GameObject& Ball(const std::string& name, glm::vec3 at, float radius, int layer = 0, bool trigger = false) {
    GameObject& o = engine.CreateObject(name);
    o.layer = layer;
    o.transform().localPosition = at;
    auto& c = o.AddComponent<SphereCollider>();
    c.radius = radius;
    c.isTrigger = trigger;
    return o;
  }
  GameObject& Crate(const std::string& name, glm::vec3 at, glm::vec3 size, int layer = 0) {
    GameObject& o = engine.CreateObject(name);
    o.layer = layer;
    o.transform().localPosition = at;
    o.AddComponent<BoxCollider>().size = size;
    return o;
  }
  // Standing upright on `at`, its middle half its height above.
  GameObject& Drum(const std::string& name, glm::vec3 at, float radius, float height) {
    GameObject& o = engine.CreateObject(name);
    o.transform().localPosition = at;
    auto& c = o.AddComponent<engine::CylinderCollider>();
    c.radius = radius;
    c.height = height;
    c.center = {0, height * 0.5f, 0};
    return o;
  }
  static Collider* ColliderOf(GameObject& o) { return o.GetComponent<Collider>(); }

  Engine engine;
};

TEST_F(PhysicsTest, RaycastHitsTheNearestColliderOnTheMask) {
  GameObject& near = Ball("near", {0, 0, 5}, 1.0f, 1);
  GameObject& far = Ball("far", {0, 0, 10}, 1.0f, 2, /*trigger=*/true);  // queries see triggers
  GameObject& crate = Crate("crate", {0, 0, 15}, {2, 2, 2}, 3);
  struct Case {
    const char* what;
    engine::LayerMask mask;
    float maxDistance;
    GameObject* expected;
    float distance;
  };
  const Case cases[] = {
      {"every layer", engine::kAllLayers, 100.0f, &near, 4.0f},
      {"past the near one", LayerBit(2) | LayerBit(3), 100.0f, &far, 9.0f},
      {"the crate only", LayerBit(3), 100.0f, &crate, 14.0f},
      {"short of everything", engine::kAllLayers, 3.9f, nullptr, 0.0f},
      {"no layer", 0u, 100.0f, nullptr, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    const bool found = engine.physics().Raycast({0, 0, 0}, {0, 0, 2}, hit, c.maxDistance, c.mask);
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.collider, ColliderOf(*c.expected));
    EXPECT_NEAR(hit.distance, c.distance, kNear);
    EXPECT_NEAR(hit.point.z, c.distance, kNear);
    EXPECT_NEAR(hit.normal.z, -1.0f, kNear);
  }

  // Objects move between queries without telling anyone; a hidden one is not there.
  near.transform().localPosition = {10, 0, 5};
  RaycastHit hit;
  ASSERT_TRUE(engine.physics().Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f));
  EXPECT_EQ(hit.collider, ColliderOf(far));
  far.SetActive(false);
  ASSERT_TRUE(engine.physics().Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f));
  EXPECT_EQ(hit.collider, ColliderOf(crate));
}

TEST_F(PhysicsTest, AColliderAnswersOnTheLayerItIsOnAndOddLayersOnlyToEveryLayer) {
  GameObject& ball = Ball("ball", {0, 0, 5}, 1.0f, 1);
  GameObject& odd = Ball("odd", {0, 0, 10}, 1.0f, 40);  // no mask has a bit for it
  RaycastHit hit;
  const auto first = [&](engine::LayerMask mask) {
    return engine.physics().Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, mask) ? hit.collider : nullptr;
  };
  EXPECT_EQ(first(LayerBit(1)), ColliderOf(ball));
  EXPECT_EQ(first(~LayerBit(1)), nullptr);
  // Moved to another layer, it answers there from its next pose on, and no longer on its old one.
  ball.layer = 2;
  engine.physics().Moved(*ColliderOf(ball));
  EXPECT_EQ(first(LayerBit(1)), nullptr);
  EXPECT_EQ(first(LayerBit(2)), ColliderOf(ball));
  EXPECT_THAT(engine.physics().OverlapSphere({0, 0, 5}, 0.5f, LayerBit(2)), ElementsAre(ColliderOf(ball)));
  ball.SetActive(false);
  EXPECT_EQ(first(engine::kAllLayers), ColliderOf(odd));
}

// An upright drum standing on the ground: hit from its foot to its top, on its round side.
TEST_F(PhysicsTest, ACylinderIsHitFromEndToEndAndOnlyWithinItsRound) {
  Drum("drum", {0, 0, 10}, 0.4f, 1.2f);
  struct Case {
    const char* what;
    glm::vec3 from;
    bool hit;
    float distance;  // along +z from `from`
  } cases[] = {
      {"near its foot", {0, 0.05f, 0}, true, 9.6f},
      {"through the upper half", {0, 1.1f, 0}, true, 9.6f},
      {"just over its top", {0, 1.25f, 0}, false, 0},
      {"off centre, inside the round", {0.3f, 0.6f, 0}, true, 10.0f - std::sqrt(0.4f * 0.4f - 0.3f * 0.3f)},
      {"beside it", {0.45f, 0.6f, 0}, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    ASSERT_EQ(engine.physics().Raycast(c.from, {0, 0, 1}, hit, 100.0f), c.hit);
    if (c.hit) {
      EXPECT_NEAR(hit.distance, c.distance, 0.02f);
    }
  }
}

TEST_F(PhysicsTest, LinecastIsBlockedByAWallInTheWay) {
  constexpr int kWall = 4;
  constexpr int kEnemy = 9;
  const auto mask = LayerBit(kWall) | LayerBit(kEnemy);
  GameObject& enemy = Ball("enemy", {0, 0, 10}, 0.5f, kEnemy);
  // A thin wall, authored end-on and turned across the line; its collider sits off its pivot.
  GameObject& wall = engine.CreateObject("wall");
  wall.layer = kWall;
  wall.transform().localPosition = {0, 0, 3};
  wall.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  auto& box = wall.AddComponent<BoxCollider>();
  box.size = {0.2f, 4.0f, 4.0f};
  box.center = {-2.0f, 0.0f, 0.0f};  // turned with the wall: 2 m further along the line

  RaycastHit hit;
  ASSERT_TRUE(engine.physics().Linecast({0, 0, 0}, {0, 0, 10}, hit, mask));
  EXPECT_EQ(hit.collider, &box);
  EXPECT_NEAR(hit.distance, 4.9f, kNear);

  // The enemy behind it is seen once the wall is out of the mask, disabled, or stepped aside.
  ASSERT_TRUE(engine.physics().Linecast({0, 0, 0}, {0, 0, 10}, hit, LayerBit(kEnemy)));
  EXPECT_EQ(hit.collider, ColliderOf(enemy));
  box.SetEnabled(false);
  ASSERT_TRUE(engine.physics().Linecast({0, 0, 0}, {0, 0, 10}, hit, mask));
  EXPECT_EQ(hit.collider, ColliderOf(enemy));
  box.SetEnabled(true);
  wall.transform().localPosition = {3, 0, 3};
  ASSERT_TRUE(engine.physics().Linecast({0, 0, 0}, {0, 0, 10}, hit, mask));
  EXPECT_EQ(hit.collider, ColliderOf(enemy));
  EXPECT_NEAR(hit.distance, 9.5f, kNear);
  // A line that stops short of the enemy hits nothing.
  EXPECT_FALSE(engine.physics().Linecast({0, 0, 0}, {0, 0, 9.4f}, hit, mask));
}

TEST_F(PhysicsTest, ALongWallBlocksEveryLineThatCrossesItAtASlant) {
  // A wall two hundred times longer than it is thick, crossed close to the eye at a slant:
  // the lines a guard looks along at a sniper from beside a long wall.
  Crate("long wall", {0, 3, 5}, {200, 6, 1});
  RaycastHit hit;
  for (float x = -8.0f; x <= 8.0f; x += 0.1f) {
    SCOPED_TRACE(x);
    ASSERT_TRUE(engine.physics().Linecast({x, 1.6f, 5.9f}, {0, 1.6f, 0}, hit));
    EXPECT_NEAR(hit.point.z, 5.5f, kNear);
  }
}

TEST_F(PhysicsTest, OverlapSphereListsWhatItTouchesNearestFirst) {
  GameObject& third = Ball("third", {0, 0, 3}, 0.5f, 1);
  GameObject& first = Ball("first", {1, 0, 0}, 0.5f, 2, /*trigger=*/true);
  GameObject& second = Crate("second", {0, 2, 0}, {1, 1, 1}, 1);
  GameObject& touching = Crate("touching", {-3.4f, 0, 0}, {1, 1, 1}, 1);  // near face at 2.9
  Crate("clear", {-3.6f, 0, 0}, {1, 1, 1}, 1);                            // near face at 3.1
  GameObject& hidden = Ball("hidden", {0, 0, 1}, 0.5f, 1);
  hidden.SetActive(false);

  EXPECT_THAT(engine.physics().OverlapSphere({0, 0, 0}, 3.0f),
              ElementsAre(ColliderOf(first), ColliderOf(second), ColliderOf(third), ColliderOf(touching)));
  EXPECT_THAT(engine.physics().OverlapSphere({0, 0, 0}, 3.0f, LayerBit(1)),
              ElementsAre(ColliderOf(second), ColliderOf(third), ColliderOf(touching)));
  EXPECT_THAT(engine.physics().OverlapSphere({0, 0, 0}, 3.0f, LayerBit(5)), IsEmpty());
}

class TriggerTest : public PhysicsTest {
 protected:
  TriggerTest()
      : mine(Ball("mine", {0, 0, 0}, 1.0f, 0, /*trigger=*/true)),
        log(mine.AddComponent<EntryLog>()),
        player(Ball("player", {5, 0, 0}, 0.5f, 8)),
        body(player.AddComponent<Rigidbody>()) {
    player.tag = "Player";
    body.isKinematic = true;
  }
  void WalkTo(float x) {
    player.transform().localPosition = {x, 0, 0};
    engine.Frame(kStep);
  }
  size_t Entries() const { return log.entries.size(); }

  GameObject& mine;
  EntryLog& log;
  GameObject& player;
  Rigidbody& body;
};

TEST_F(TriggerTest, EachEntryIsReportedOnceWithWhatEntered) {
  WalkTo(3.0f);
  EXPECT_EQ(Entries(), 0u);
  WalkTo(1.2f);  // touching the rim
  WalkTo(0.0f);
  WalkTo(0.3f);
  ASSERT_EQ(Entries(), 1u);
  const TriggerContact& entry = log.entries[0];
  EXPECT_EQ(entry.other, ColliderOf(player));
  EXPECT_EQ(entry.gameObject, &player);
  EXPECT_EQ(entry.tag, "Player");
  EXPECT_EQ(entry.layer, 8);
  EXPECT_FALSE(entry.isTrigger);
  EXPECT_EQ(entry.attachedRigidbody, &body);

  WalkTo(4.0f);  // out and back in again
  WalkTo(0.0f);
  EXPECT_EQ(Entries(), 2u);
}

TEST_F(TriggerTest, ComingIntoBeingInsideCountsAndDisabledCollidersNever) {
  Collider& feet = *ColliderOf(player);
  feet.SetEnabled(false);
  WalkTo(0.0f);
  WalkTo(0.1f);
  EXPECT_EQ(Entries(), 0u) << "a disabled collider entered";
  feet.SetEnabled(true);
  engine.Frame(kStep);
  EXPECT_EQ(Entries(), 1u) << "enabling inside is an entry";

  player.SetActive(false);
  engine.Frame(kStep);
  EXPECT_EQ(Entries(), 1u);
  player.SetActive(true);
  engine.Frame(kStep);
  EXPECT_EQ(Entries(), 2u) << "showing inside is an entry";
  player.SetActive(false);  // hidden and shown again between two steps
  player.SetActive(true);
  engine.Frame(kStep);
  EXPECT_EQ(Entries(), 3u);

  // A mine shown (or armed) over someone already standing on it.
  log.SetEnabled(false);
  ColliderOf(mine)->SetEnabled(false);
  engine.Frame(kStep);
  ColliderOf(mine)->SetEnabled(true);
  engine.Frame(kStep);
  EXPECT_EQ(Entries(), 3u) << "a disabled component heard an entry";
  ColliderOf(mine)->SetEnabled(false);
  log.SetEnabled(true);
  engine.Frame(kStep);
  ColliderOf(mine)->SetEnabled(true);
  engine.Frame(kStep);
  EXPECT_EQ(Entries(), 4u);
  // Time frozen: nothing moves and nothing enters until it runs again.
  WalkTo(5.0f);
  engine.time().timeScale = 0.0f;
  WalkTo(0.0f);
  EXPECT_EQ(Entries(), 4u);
  engine.time().timeScale = 1.0f;
  engine.Frame(kStep);
  EXPECT_EQ(Entries(), 5u);
}

TEST_F(TriggerTest, TriggersMeetOnlyThroughARigidBody) {
  GameObject& zone = Ball("zone", {0.5f, 0, 0}, 0.5f, 3, /*trigger=*/true);
  auto& zoneLog = zone.AddComponent<EntryLog>();
  // Parts of the mine itself never set it off.
  auto& casing = mine.AddComponent<BoxCollider>();
  casing.size = {0.3f, 0.3f, 0.3f};
  casing.center = {0.0f, 0.0f, -0.8f};  // clear of the zone
  engine.Frame(kStep);
  EXPECT_EQ(Entries(), 0u) << "two triggers without a rigid body met";
  EXPECT_THAT(zoneLog.entries, IsEmpty());

  zone.AddComponent<Rigidbody>().isKinematic = true;
  ColliderOf(zone)->SetEnabled(false);
  engine.Frame(kStep);
  ColliderOf(zone)->SetEnabled(true);
  engine.Frame(kStep);
  ASSERT_EQ(Entries(), 1u);
  EXPECT_TRUE(log.entries[0].isTrigger);
  EXPECT_EQ(log.entries[0].gameObject, &zone);
  ASSERT_EQ(zoneLog.entries.size(), 1u);
  EXPECT_EQ(zoneLog.entries[0].gameObject, &mine);
}

TEST_F(PhysicsTest, ExplosionPushesAwayWeakerWithDistanceAndNotBeyondItsRadius) {
  auto body = [&](const std::string& name, glm::vec3 at) -> Rigidbody& {
    auto& rb = Ball(name, at, 0.5f).AddComponent<Rigidbody>();
    rb.mass = 2.0f;
    return rb;
  };
  Rigidbody& close = body("close", {3, 0, 0});
  Rigidbody& further = body("further", {0, 0, -6});
  Rigidbody& beyond = body("beyond", {12, 0, 0});
  Rigidbody& fixed = body("fixed", {0, 0, 3});
  fixed.isKinematic = true;
  for (Rigidbody* rb : {&close, &further, &beyond, &fixed})
    rb->AddExplosionForce(100.0f, {0, 0, 0}, 10.0f, 0.0f, ForceMode::Impulse);
  // 100 N s at full strength on 2 kg, scaled by 1 - distance / radius.
  EXPECT_NEAR(close.velocity.x, 35.0f, kNear);
  EXPECT_NEAR(further.velocity.z, -20.0f, kNear);
  EXPECT_NEAR(glm::length(close.velocity), 35.0f, kNear);
  EXPECT_EQ(beyond.velocity, glm::vec3(0.0f));
  EXPECT_EQ(fixed.velocity, glm::vec3(0.0f));

  // The upwards modifier throws things up as well as away.
  Rigidbody& lifted = body("lifted", {-3, 0, 0});
  lifted.AddExplosionForce(100.0f, {0, 0, 0}, 10.0f, 1.0f, ForceMode::Impulse);
  EXPECT_LT(lifted.velocity.x, 0.0f);
  EXPECT_NEAR(lifted.velocity.y / -lifted.velocity.x, 1.0f / 3.0f, kNear);

  // Bodies fly with their velocity, losing some to drag; a kinematic one stays put.
  const float before = close.transform().position().x;
  engine.Frame(kStep);
  EXPECT_NEAR(close.transform().position().x - before, 35.0f * kStep, kNear);
  EXPECT_NEAR(close.velocity.x, 35.0f * (1.0f - close.drag * kStep), kNear);
  EXPECT_EQ(fixed.transform().position(), glm::vec3(0, 0, 3));

  // A steady force is spent over the next step; a velocity change ignores the mass.
  beyond.AddForce({0, 0, 60.0f}, ForceMode::Force);
  EXPECT_EQ(beyond.velocity, glm::vec3(0.0f));
  engine.Frame(kStep);
  EXPECT_NEAR(beyond.velocity.z, 30.0f * kStep * (1.0f - beyond.drag * kStep), kNear);
  const float was = further.velocity.z;
  further.AddForce({0, 0, 20.0f}, ForceMode::VelocityChange);
  EXPECT_NEAR(further.velocity.z - was, 20.0f, kNear);
}

}  // namespace

namespace {

// Colliders are posed again only when something moved; every way the game moves one must be seen
// by the next query, without a step in between.
TEST(PhysicsMoves, EveryWayOfMovingAColliderIsSeenByTheNextQuery) {
  struct Case {
    const char* name;
    void (*move)(GameObject& holder, GameObject& ball, GameObject& elsewhere);
    glm::vec3 expected;  // where the ball's centre ends up
  };
  const Case cases[] = {
      {"own position written",
       [](GameObject&, GameObject& b, GameObject&) {
         b.transform().localPosition = {4, 0, 0};
       },
       {4, 0, 0}},
      {"own position added to",
       [](GameObject&, GameObject& b, GameObject&) { b.transform().localPosition += glm::vec3(0, 0, 3); },
       {0, 0, 13}},
      {"holder moved",
       [](GameObject& h, GameObject&, GameObject&) {
         h.transform().SetPosition({-6, 0, 0});
       },
       {-6, 0, 10}},
      {"holder turned a quarter",
       [](GameObject& h, GameObject&, GameObject&) {
         h.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
       },
       {10, 0, 0}},
      {"moved under another holder",
       [](GameObject&, GameObject& b, GameObject& e) {
         b.SetParent(&e);
         e.transform().SetPosition({0, 0, -10});
       },
       {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine fresh;
    GameObject& holder = fresh.CreateObject("holder");
    GameObject& ball = holder.CreateChild("ball");
    ball.transform().localPosition = {0, 0, 10};
    ball.AddComponent<SphereCollider>().radius = 0.5f;
    GameObject& elsewhere = fresh.CreateObject("elsewhere");
    RaycastHit hit;
    ASSERT_TRUE(fresh.physics().Linecast({0, 5, 10}, {0, -5, 10}, hit));  // posed where it was made
    c.move(holder, ball, elsewhere);
    EXPECT_NEAR(glm::length(ball.transform().position() - c.expected), 0.0f, kNear);
    const glm::vec3 above = c.expected + glm::vec3(0, 5, 0);
    const glm::vec3 below = c.expected - glm::vec3(0, 5, 0);
    ASSERT_TRUE(fresh.physics().Linecast(above, below, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, kNear);
    if (glm::length(c.expected - glm::vec3(0, 0, 10)) > 1.0f) {
      EXPECT_FALSE(fresh.physics().Linecast({0, 5, 10}, {0, -5, 10}, hit)) << "still found where it was";
    }
  }
}

TEST_F(PhysicsTest, AResizedColliderIsSeenOnceTheGameSaysSoAndAMovedObjectMayGoAtOnce) {
  GameObject& ball = Ball("ball", {0, 0, 0}, 0.5f);
  RaycastHit hit;
  ASSERT_FALSE(engine.physics().Linecast({2, 5, 0}, {2, -5, 0}, hit));
  auto& sphere = *ball.GetComponent<SphereCollider>();
  sphere.radius = 3.0f;
  engine.physics().Moved(sphere);
  EXPECT_TRUE(engine.physics().Linecast({2, 5, 0}, {2, -5, 0}, hit));

  // Moved and freed before the world poses it again: nothing of it may be read afterwards.
  {
    GameObject& passing = Ball("passing", {0, 0, 20}, 0.5f);
    passing.transform().localPosition = {0, 0, 30};
    engine.Destroy(passing);
  }
  engine.Frame(kStep);
  EXPECT_FALSE(engine.physics().Linecast({0, 5, 30}, {0, -5, 30}, hit));
  EXPECT_TRUE(engine.physics().Linecast({2, 5, 0}, {2, -5, 0}, hit));
}

}  // namespace

// Land: a ridge across the middle of a 9 x 9 grid, 2 m apart, standing 4 m tall.
TEST_F(PhysicsTest, LandStopsRaysWhereItsSurfaceIsAndBlocksLinesOverItsHills) {
  auto field = std::make_shared<engine::Heightfield>();
  field->columns = field->rows = 9;
  field->spacing = 2.0f;
  for (int row = 0; row < 9; ++row)
    for (int column = 0; column < 9; ++column) field->heights.push_back(row == 4 ? 4.0f : 0.5f * column);
  GameObject& land = engine.CreateObject("land");
  land.transform().localPosition = {10, 1, 0};
  land.AddComponent<engine::HeightfieldCollider>().field = field;

  // Straight down anywhere, including inside a cell on either side of its diagonal.
  for (const auto& [x, z] : {std::pair{0.0f, -6.0f}, {1.3f, -3.1f}, {-5.2f, 6.7f}, {7.0f, 3.0f}, {0.0f, 0.0f}}) {
    RaycastHit hit;
    ASSERT_TRUE(engine.physics().Raycast({10 + x, 50, z}, {0, -1, 0}, hit, 100)) << x << ", " << z;
    EXPECT_NEAR(hit.point.y, 1 + field->HeightAt(x, z), 1e-3f) << x << ", " << z;
    EXPECT_EQ(hit.collider, ColliderOf(land));
  }
  EXPECT_NEAR(field->HeightAt(1.0f, -7.0f), 0.5f * 4.5f, 1e-5f);  // half way between two samples
  EXPECT_NEAR(field->HeightAt(-100.0f, -100.0f), 0.0f, 1e-5f);    // past the corner: the corner's

  // Two men on either side of the ridge cannot see each other; above it they can.
  RaycastHit hit;
  EXPECT_TRUE(engine.physics().Linecast({10, 3.5f, -6}, {10, 3.5f, 6}, hit));
  EXPECT_NEAR(hit.point.z, -1.5f, 0.05f);  // on the ridge's near slope, 3 m up to 5 m over 2 m
  EXPECT_FALSE(engine.physics().Linecast({10, 6, -6}, {10, 6, 6}, hit));

  // The land changed whole: the flattened field lets the line through.
  auto flat = std::make_shared<engine::Heightfield>(*field);
  std::fill(flat->heights.begin(), flat->heights.end(), 0.0f);
  land.GetComponent<engine::HeightfieldCollider>()->field = flat;
  engine.physics().Moved(*ColliderOf(land));
  EXPECT_FALSE(engine.physics().Linecast({10, 3.5f, -6}, {10, 3.5f, 6}, hit));
}

// Balls, boxes, drums and land meet a ball where their surfaces are: a box's and a drum's edges
// rounded by the few centimetres the collision engine keeps, a box turned on the spot seen
// turned by the next query.
TEST_F(PhysicsTest, OverlapSphereMeetsEachSolidAtItsSurface) {
  GameObject& crate = Crate("crate", {0, 0, 0}, {2, 2, 2});
  GameObject& drum = Drum("drum", {10, 0, 0}, 0.5f, 2.0f);
  auto field = std::make_shared<engine::Heightfield>();
  field->columns = field->rows = 3;
  field->spacing = 4.0f;
  field->heights.assign(9, 0.0f);
  GameObject& land = engine.CreateObject("land");
  land.transform().localPosition = {-20, 0, 0};
  land.AddComponent<engine::HeightfieldCollider>().field = field;
  GameObject& ball = Ball("ball", {0, 0, 10}, 0.5f);

  const auto touches = [&](glm::vec3 at, float radius, GameObject& what) {
    const auto found = engine.physics().OverlapSphere(at, radius);
    return std::find(found.begin(), found.end(), ColliderOf(what)) != found.end();
  };
  struct Case {
    const char* what;
    glm::vec3 at;
    float radius;
    GameObject* solid;
    bool touching;
  };
  const float diagonal = 0.96f * std::sqrt(2.0f) + 0.04f;  // to the crate's rounded upright edge
  const Case square[] = {
      {"against a face", {1.09f, 0, 0}, 0.1f, &crate, true},
      {"short of a face", {1.12f, 0, 0}, 0.1f, &crate, false},
      {"at the rounded edge",
       {diagonal / std::sqrt(2.0f) + 0.02f, 0, diagonal / std::sqrt(2.0f) + 0.02f},
       0.02f,
       &crate,
       false},
      {"at the round side", {10.69f, 1, 0}, 0.2f, &drum, true},
      {"beside the round side", {10.72f, 1, 0}, 0.2f, &drum, false},
      {"on the top", {10, 2.19f, 0}, 0.2f, &drum, true},
      {"over the top", {10, 2.22f, 0}, 0.2f, &drum, false},
      {"lying on the land", {-20, 0.29f, 0}, 0.3f, &land, true},
      {"over the land", {-20, 0.33f, 0}, 0.3f, &land, false},
      {"meeting a ball", {0, 0, 10.99f}, 0.5f, &ball, true},
      {"short of a ball", {0, 0, 11.02f}, 0.5f, &ball, false},
  };
  for (const Case& c : square) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(touches(c.at, c.radius, *c.solid), c.touching);
  }
  // An eighth of a turn brings the upright edge out to where the face was not.
  crate.transform().localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
  EXPECT_TRUE(touches({diagonal + 0.05f, 0, 0}, 0.1f, crate));
  EXPECT_FALSE(touches({diagonal + 0.12f, 0, 0}, 0.1f, crate));
}

// A line from inside a crate passes out of it to what lies beyond; one that grazes a face is
// stopped by it; a turned crate is met on its turned face.
TEST_F(PhysicsTest, ALineMeetsABoxOnlyOnTheWayIn) {
  GameObject& crate = Crate("crate", {0, 0.5f, 0}, {2, 1, 2});
  GameObject& ball = Ball("ball", {0, 0.5f, 6}, 0.5f);
  RaycastHit hit;
  ASSERT_TRUE(engine.physics().Linecast({0, 0.5f, 0}, {0, 0.5f, 10}, hit));
  EXPECT_EQ(hit.collider, ColliderOf(ball));
  EXPECT_NEAR(hit.distance, 5.5f, kNear);
  ASSERT_TRUE(engine.physics().Linecast({0, 1, -5}, {0, 1, 5}, hit));
  EXPECT_EQ(hit.collider, ColliderOf(crate));
  EXPECT_NEAR(hit.point.z, -1.0f, kNear);

  crate.transform().localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
  ASSERT_TRUE(engine.physics().Linecast({-5, 0.5f, -5}, {0, 0.5f, 0}, hit));
  EXPECT_EQ(hit.collider, ColliderOf(crate));
  EXPECT_NEAR(hit.distance, 5.0f * std::sqrt(2.0f) - 1.0f, kNear);
  EXPECT_NEAR(hit.normal.x, -std::sqrt(0.5f), kNear);
  EXPECT_NEAR(hit.normal.z, -std::sqrt(0.5f), kNear);
}
