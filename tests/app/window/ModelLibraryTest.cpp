#include "window/ModelLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "WindowGame.h"
#include "content/Scenery.h"
#include "content/WeaponData.h"
#include "profile/ContentError.h"

namespace app {
namespace {

namespace fs = std::filesystem;

fs::path Data() { return fs::path(testing::SourceDir()) / "content" / "data"; }

// What a player sees of each thing is its model: every weapon (in hand and on the weapon
// screen), every part of a guard, every prop the scenery strews, and each of a guard's poses.
TEST(ModelLibrary, TheShippedModelsCoverEveryWeaponGuardPoseAndProp) {
  const ModelLibrary models = LoadModels(Data() / "models.json");
  for (const auto& weapon : content::LoadWeapons(Data() / "weapons.json").weapons)
    EXPECT_TRUE(models.Find("rifle " + weapon.name)) << weapon.name;
  // The head is drawn where its own hit sphere is; the rest of him moves with his bones.
  ASSERT_TRUE(models.Find("character Head"));
  for (const char* part : {"character", "character Legs", "character Torso"}) {
    const Model* model = models.Find(part);
    ASSERT_TRUE(model) << part;
    EXPECT_EQ(model->skeleton, "figure") << part;
  }
  for (const char* pose : {"idle", "walk", "run", "aim", "fire", "flinch", "fall"})
    EXPECT_TRUE(models.FindPose("figure", pose)) << pose;
  const content::SceneryData scenery = content::LoadScenery(Data() / "scenery.json");
  for (const auto* story : {&scenery.storyOne, &scenery.storyTwo})
    for (const auto& mission : *story)
      for (const auto& scatter : mission.scatter) EXPECT_TRUE(models.Find(scatter.model)) << scatter.model;
}

// The lowest point of a model's parts over a stretch of its length (z from `from` to `to`).
float LowestBetween(const Model& model, float from, float to) {
  float lowest = 1e9f;
  for (const ModelPart& part : model.parts) {
    glm::vec3 low(1e9f), high(-1e9f);
    for (const glm::vec3& corner : part.Corners()) {
      low = glm::min(low, corner);
      high = glm::max(high, corner);
    }
    if (high.z >= from && low.z <= to) lowest = std::min(lowest, low.y);
  }
  return lowest;
}

// On the weapon screen every rifle lies on the bench's two rests, sunk into them a little and
// never floating over them, and a bipod's or a monopod's feet stand on the bench.
TEST(ModelLibrary, EveryRifleLiesOnTheBenchsRests) {
  const ModelLibrary models = LoadModels(Data() / "models.json");
  const Model* bench = models.Find("rifle bench");
  ASSERT_TRUE(bench);
  std::vector<glm::vec2> rests;  // each rest's place along the rifle and the height of its top
  float benchTop = 0;
  for (const ModelPart& part : bench->parts) {
    if (part.material == "rest bag") rests.emplace_back(part.at.z, part.at.y + part.size.y / 2);
    if (part.material == "bench wood") benchTop = std::max(benchTop, part.at.y + part.size.y / 2);
  }
  ASSERT_EQ(rests.size(), 2u);
  for (const auto& weapon : content::LoadWeapons(Data() / "weapons.json").weapons) {
    const Model& rifle = *models.Find("rifle " + weapon.name);
    for (const glm::vec2& rest : rests) {
      const float lowest = LowestBetween(rifle, rest.x - 0.03f, rest.x + 0.03f);
      EXPECT_LT(lowest, rest.y + 0.012f) << weapon.name << " floats over the rest at z " << rest.x;
      EXPECT_GT(lowest, rest.y - 0.045f) << weapon.name << " sinks through the rest at z " << rest.x;
    }
    EXPECT_GT(LowestBetween(rifle, -10, 10), benchTop - 0.01f) << weapon.name << " goes through the bench";
  }
}

TEST(ModelLibrary, ABadModelSkeletonOrPoseNamesItsField) {
  const std::string skeleton = R"("skeletons": {"s": [{"name": "root", "joint": [0, 1, 0]},
                                                       {"name": "arm", "parent": "root", "joint": [0, 2, 0]}]})";
  const std::string part = R"({"shape": "box", "at": [0, 0, 0], "size": [1, 1, 1]})";
  struct Case {
    std::string json;
    const char* field;
  } cases[] = {
      {R"({"models": {"m": {"parts": [{"shape": "torus", "at": [0, 0, 0], "size": [1, 1, 1]}]}}})",
       "models.m.parts[0].shape"},
      {R"({"models": {"m": {"parts": [{"shape": "box", "at": [0, 0], "size": [1, 1, 1]}]}}})", "models.m.parts[0].at"},
      {R"({"models": {"m": {"parts": [{"shape": "box", "at": [0, 0, 0], "size": [1, -1, 1]}]}}})",
       "models.m.parts[0].size[1]"},
      {R"({"models": {"m": {"parts": []}}})", "models.m.parts"},
      {R"({"models": {"m": {"parts": [{"shape": "box", "at": [0, 0, 0], "size": [1, 1, 1], "bone": "arm"}]}}})",
       "models.m.parts[0].bone"},
      {"{" + skeleton + R"(, "models": {"m": {"skeleton": "s", "parts": [{"shape": "box", "at": [0, 0, 0],
                                          "size": [1, 1, 1], "bone": "leg"}]}}})",
       "models.m.parts[0].bone"},
      {R"({"models": {"m": {"skeleton": "none", "parts": [)" + part + "]}}}", "models.m.skeleton"},
      {R"({"skeletons": {"s": [{"name": "root", "joint": [0, 1, 0]}, {"name": "arm", "parent": "leg",
                                "joint": [0, 2, 0]}]}, "models": {}})",
       "skeletons.s[1].parent"},
      {R"({"skeletons": {"s": [{"name": "root", "joint": [0, 1, 0]}, {"name": "arm", "joint": [0, 2, 0]}]},
           "models": {}})",
       "skeletons.s[1].parent"},
      {"{" + skeleton + R"(, "models": {}, "poses": {"s": {"wave": {"seconds": 1, "keys": [
                          {"at": 0.5}, {"at": 0.2}]}}}})",
       "poses.s.wave.keys[1].at"},
      {"{" + skeleton + R"(, "models": {}, "poses": {"s": {"wave": {"seconds": 1, "keys": [
                          {"at": 0, "bones": {"tail": [0, 0, 0]}}]}}}})",
       "poses.s.wave.keys[0].bones.tail"},
      {"{" + skeleton + R"(, "models": {}, "poses": {"s": {"wave": {"seconds": 0, "keys": [{"at": 0}]}}}})",
       "poses.s.wave.seconds"},
      {R"({"models": {}, "poses": {"nobody": {}}})", "poses.nobody"},
  };
  for (const auto& c : cases) {
    try {
      ParseModels(c.json, "models.json");
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.field(), c.field) << e.what();
    }
  }
}

// An arm turned at its shoulder: its hand swings about the shoulder, which stays put; a part
// authored from the model's origin keeps its place at rest.
TEST(ModelLibrary, BonesTurnTheirPartsAboutTheirJointsAndPosesBlendBetweenKeys) {
  const ModelLibrary models = ParseModels(R"({
    "skeletons": {"s": [{"name": "root", "joint": [0, 1, 0]}, {"name": "arm", "parent": "root", "joint": [0, 2, 0]}]},
    "models": {"m": {"skeleton": "s", "parts": [{"shape": "box", "at": [0, 1, 0], "size": [1, 1, 1], "bone": "arm"}]}},
    "poses": {"s": {"swing": {"seconds": 2, "keys": [{"at": 0}, {"at": 0.5, "bones": {"arm": [90, 0, 0]}, "drop": 0.4}]},
                    "once": {"seconds": 1, "loop": false, "keys": [{"at": 0}, {"at": 1, "bones": {"arm": [40, 0, 0]}}]}}}
  })",
                                          "models.json");
  const Skeleton& skeleton = models.skeletons.at("s");
  const ModelPart& hand = models.Find("m")->parts.front();
  const Pose& swing = *models.FindPose("s", "swing");
  const auto placed = [&](const Pose::Key& key, glm::vec3 point) {
    return glm::vec3(ModelLibrary::Bones(skeleton, key)[1] * glm::vec4(point, 1.0f));
  };

  const Pose::Key rest = ModelLibrary::Sample(swing, 0.0f);
  EXPECT_NEAR(glm::distance(placed(rest, hand.at), glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
  // Half-way through the loop the arm is turned a quarter round about x at its joint, and the
  // whole figure has dropped by the key's drop.
  const Pose::Key up = ModelLibrary::Sample(swing, 1.0f);
  EXPECT_NEAR(up.turns[1].x, 90.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(placed(up, glm::vec3(0)), glm::vec3(0, 1.6f, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(placed(up, hand.at), glm::vec3(0, 1.6f, -1)), 0.0f, 1e-5f);
  // A loop eases from its last key back into its first; a pose played once stays at its end.
  EXPECT_NEAR(ModelLibrary::Sample(swing, 1.5f).turns[1].x, 45.0f, 1e-3f);
  EXPECT_NEAR(ModelLibrary::Sample(swing, 2.0f).turns[1].x, 0.0f, 1e-3f);
  EXPECT_NEAR(ModelLibrary::Sample(*models.FindPose("s", "once"), 5.0f).turns[1].x, 40.0f, 1e-4f);
  EXPECT_NEAR(ModelLibrary::Blend(rest, up, 0.25f).turns[1].x, 22.5f, 1e-4f);
}

}  // namespace
}  // namespace app
