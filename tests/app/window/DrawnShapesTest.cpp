// What a round meets is what the player sees: on every shipped level, each drawn object that
// can be hit has the bounds of its colliders, and aiming at a barrel or a mine aims at the
// middle of what is drawn. Read from the draw list alone; no window is opened.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>

#include "GameProbes.h"
#include "WindowGame.h"
#include "content/InstallGame.h"
#include "mission/EnemyManager.h"
#include "mission/GameStateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/fps/Player.h"
#include "profile/PlayerRecordsManager.h"
#include "window/ModelLibrary.h"
#include "window/SceneDraws.h"

namespace app {
namespace {

constexpr float kFewCentimetres = 0.03f;

struct Bounds {
  glm::vec3 low{1e9f}, high{-1e9f};
  void Add(const glm::vec3& p) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  // The corners of a unit shape (centred, or standing on y = 0 for a cylinder or a cone) under `model`.
  void AddUnit(const glm::mat4& model, bool standing) {
    for (float x : {-0.5f, 0.5f})
      for (float y : {standing ? 0.0f : -0.5f, standing ? 1.0f : 0.5f})
        for (float z : {-0.5f, 0.5f}) Add(glm::vec3(model * glm::vec4(x, y, z, 1)));
  }
  bool empty() const { return low.x > high.x; }
  glm::vec3 middle() const { return (low + high) * 0.5f; }
};

glm::mat4 Pose(const engine::Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
}

// Bounds are taken in the object's own axes, so a turned guard is measured as he stands.
// The solid colliders on the object itself, as boxes about their shapes.
Bounds ColliderBounds(engine::GameObject& object) {
  Bounds b;
  const glm::mat4 pose(1.0f);
  for (auto* c : object.GetComponents<engine::Collider>()) {
    if (c->isTrigger || !c->isActiveAndEnabled()) continue;
    // Land is drawn from the very field a round meets; what stands on it is measured here.
    if (dynamic_cast<engine::HeightfieldCollider*>(c)) continue;
    glm::vec3 size(0);
    if (auto* box = dynamic_cast<engine::BoxCollider*>(c)) size = box->size;
    if (auto* ball = dynamic_cast<engine::SphereCollider*>(c)) size = glm::vec3(2 * ball->radius);
    if (auto* drum = dynamic_cast<engine::CylinderCollider*>(c))
      size = {2 * drum->radius, drum->height, 2 * drum->radius};
    b.AddUnit(glm::scale(glm::translate(pose, c->center), size), false);
  }
  return b;
}

std::map<engine::GameObject*, Bounds> DrawnBounds(const SceneDraws& draws) {
  std::map<engine::GameObject*, Bounds> drawn;
  for (const DrawInstance& part : draws.instances) {
    if (part.id == 0) continue;
    engine::GameObject* object = draws.objects[part.id - 1].get();
    if (object)
      drawn[object].AddUnit(glm::inverse(Pose(object->transform())) * part.model,
                            part.primitive == Primitive::Cylinder || part.primitive == Primitive::Cone);
  }
  return drawn;
}

std::string Describe(const Bounds& b) {
  std::ostringstream out;
  out << "(" << b.low.x << ", " << b.low.y << ", " << b.low.z << ") to (" << b.high.x << ", " << b.high.y << ", "
      << b.high.z << ")";
  return out.str();
}

class ShippedScenes : public ::testing::Test {
 protected:
  engine::Engine e;
  GameMissionProbe probe{e};
  std::shared_ptr<const content::GameContent> content = content::InstallGame(e, content::Options{});
  MaterialTable materials = LoadMaterials(testing::SourceDir() + "/content/data/materials.json");

  // A story mission just after its Play: guards, barrels and mines are out.
  void Enter(int story, int mission) {
    probe.SetContent(content);
    PlayerRecordsManager::SetSMap(story);
    PlayerRecordsManager::SetGameMode(mission == 11 ? 1 : 0);
    if (story == 1)
      PlayerRecordsManager::SetCurrentLevelOfStoryOne(mission);
    else
      PlayerRecordsManager::SetCurrentLevelOfStoryTwo(mission);
    e.LoadScene(story == 1 ? "StoryOne_Levels" : "StoryTwo_Levels");
    for (int i = 0; i < 3; ++i) e.Frame(1.0f / 60.0f);
    ASSERT_NE(GameStateManager::instance, nullptr);
    GameStateManager::instance->OkButton();
    for (int i = 0; i < 3; ++i) e.Frame(1.0f / 60.0f);
  }

  ModelLibrary models = LoadModels(testing::SourceDir() + "/content/data/models.json");
  SceneCollector collector;

  SceneDraws Draws() {
    DrawOptions options;
    options.drawDistance = 1e6f;
    return collector.Collect(e, materials, models, options);
  }

  void ExpectDrawnAsHit(const std::string& where) {
    int checked = 0;
    for (auto& [object, drawn] : DrawnBounds(Draws())) {
      const Bounds hit = ColliderBounds(*object);
      if (hit.empty()) continue;  // nothing to hit (a cut-scene prop, the hostage's picture)
      ++checked;
      const float apart = std::max(glm::length(drawn.low - hit.low), glm::length(drawn.high - hit.high));
      EXPECT_LE(apart, kFewCentimetres) << where << ": " << object->name << " drawn " << Describe(drawn) << ", hit "
                                        << Describe(hit);
    }
    EXPECT_GT(checked, 0) << where;
  }
};

TEST_F(ShippedScenes, EveryObjectThatCanBeHitIsDrawnAsTheShapeARoundMeets) {
  for (int story : {1, 2})
    for (int mission = 1; mission <= (story == 1 ? 11 : 10); ++mission) {
      Enter(story, mission);
      ExpectDrawnAsHit("story " + std::to_string(story) + " mission " + std::to_string(mission));
    }
  e.LoadScene("Menus");
  for (int i = 0; i < 3; ++i) e.Frame(1.0f / 60.0f);
  for (auto& [object, drawn] : DrawnBounds(Draws())) {
    const Bounds hit = ColliderBounds(*object);
    if (!hit.empty()) {
      EXPECT_LE(std::max(glm::length(drawn.low - hit.low), glm::length(drawn.high - hit.high)), kFewCentimetres)
          << "menus: " << object->name;
    }
  }
}

// A dead guard falls backwards over his heels and lies on the ground: none of him sinks into
// it, as his back and legs did by a quarter of a metre when he turned about the middle of his
// feet.
TEST_F(ShippedScenes, AFallenGuardLiesOnTheGroundNotInIt) {
  Enter(1, 1);
  const std::vector<GuardSeen> before = probe.Guards();
  ASSERT_FALSE(before.empty());
  const engine::GameObject* body = before.front().body;
  const float ground = body->transform().position().y;
  ASSERT_EQ(probe.Kill(1), "");
  DrawOptions options;
  options.drawDistance = 1e6f;
  Bounds lying;
  for (int frame = 0; frame < 90; ++frame) {  // a second and a half: the fall and its pose are over
    e.Frame(1.0f / 60.0f);
    options.guards = probe.Guards();
    const SceneDraws draws = collector.Collect(e, materials, models, options);
    if (frame < 89) continue;
    for (const DrawInstance& part : draws.instances) {
      const engine::GameObject* object = part.id ? draws.objects[part.id - 1].get() : nullptr;
      if (object && (object == body || object->parent() == body))
        lying.AddUnit(part.model, part.primitive == Primitive::Cylinder || part.primitive == Primitive::Cone);
    }
  }
  ASSERT_FALSE(lying.empty());
  EXPECT_GE(lying.low.y, ground - 0.1f) << Describe(lying);  // a boot's toe, no more
  EXPECT_LE(lying.high.y, ground + 0.75f) << Describe(lying);
}

// Story one's eighth mission is all barrels and mines.
TEST_F(ShippedScenes, AimingAtABarrelOrAMineAimsAtTheMiddleOfWhatIsDrawn) {
  Enter(1, 8);
  auto* enemies = EnemyManager::instance.get();
  ASSERT_NE(enemies, nullptr);
  int barrels = 0, mines = 0;
  e.Walk([&](engine::GameObject& o) {
    if (o.activeInHierarchy() && o.name.rfind("Barrel ", 0) == 0) ++barrels;
    if (o.activeInHierarchy() && o.name.rfind("Mine ", 0) == 0) ++mines;
    return true;
  });
  ASSERT_GT(barrels + mines, 0);
  for (auto [target, count, prefix] : {std::tuple{Target::Barrel, barrels, "Barrel "}, {Target::Mine, mines, "Mine "}})
    for (int n = 1; n <= count; ++n) {
      SCOPED_TRACE(prefix + std::to_string(n));
      ASSERT_EQ(probe.AimAt(target, n, false), "");
      e.Frame(1.0f / 60.0f);
      auto* player = e.FindFirstActive<fps::Player>();
      ASSERT_NE(player, nullptr);
      const glm::vec3 eye = player->view->transform().position();
      const glm::vec3 look = player->view->transform().forward();
      // The nearest drawn object of that kind to the line of fire is the one aimed at.
      float nearest = 1e9f;
      for (auto& [object, drawn] : DrawnBounds(Draws())) {
        if (object->name.rfind(prefix, 0) != 0) continue;
        const glm::vec3 middle = glm::vec3(Pose(object->transform()) * glm::vec4(drawn.middle(), 1));
        const glm::vec3 toMiddle = middle - eye;
        nearest = std::min(nearest, glm::length(toMiddle - look * glm::dot(toMiddle, look)));
      }
      EXPECT_LE(nearest, kFewCentimetres);
    }
}

}  // namespace
}  // namespace app
