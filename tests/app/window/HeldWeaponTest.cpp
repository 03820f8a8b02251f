#include "window/HeldWeapon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "WindowGame.h"
#include "content/WeaponData.h"

namespace app {
namespace {

// Where the hands hold the rifle (the model's grip, a metre over its origin), from the eye.
glm::vec3 Origin(const HeldWeapon& held) { return glm::vec3(held.InEye() * glm::vec4(0, 1, 0, 1)); }

// Sixty frames a second for `seconds`, the eye moving at `speed` metres a second.
void Hold(HeldWeapon& held, double& now, glm::vec3& eye, float speed, double seconds, bool reloading = false) {
  for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
    now += 1.0 / 60;
    eye.z += speed / 60;
    held.Update(eye, now, false, reloading);
  }
}

TEST(HeldWeapon, StepsBobTheRifleAShotKicksItAndAReloadDropsItOutOfView) {
  HeldWeapon held;
  double now = 0;
  glm::vec3 eye(0, 1.7f, 0);
  Hold(held, now, eye, 0, 1);
  const glm::vec3 rest = Origin(held);
  Hold(held, now, eye, 0, 1);
  EXPECT_LT(glm::distance(Origin(held), rest), 1e-5f) << "a rifle held still moves";

  // At a walk it sways by a centimetre or so, never far from where it is held.
  float farthest = 0;
  for (int step = 0; step < 60; ++step) {
    Hold(held, now, eye, 3.0f, 1.0 / 30);
    farthest = std::max(farthest, glm::distance(Origin(held), rest));
  }
  EXPECT_GT(farthest, 0.005f) << "walking does not bob the rifle";
  EXPECT_LT(farthest, 0.05f);
  // A jump of the eye (a respawn) is no step.
  Hold(held, now, eye, 0, 1);
  eye.z += 50;
  held.Update(eye, now + 1.0 / 60, false, false);
  now += 1.0 / 60;
  Hold(held, now, eye, 0, 1);
  EXPECT_LT(glm::distance(Origin(held), rest), 1e-3f);

  // A shot drives it back towards the eye; a moment later it is where it was.
  now += 1.0 / 60;
  held.Update(eye, now, true, false);
  EXPECT_LT(Origin(held).z, rest.z - 0.03f);
  Hold(held, now, eye, 0, 0.5);
  EXPECT_LT(glm::distance(Origin(held), rest), 1e-3f);

  // Reloading takes it down out of view within half a second, and brings it back after.
  Hold(held, now, eye, 0, 0.5, true);
  EXPECT_GT(held.reloadDrop(), 0.98f);
  EXPECT_LT(Origin(held).y, rest.y - 0.25f);
  Hold(held, now, eye, 0, 1);
  EXPECT_LT(held.reloadDrop(), 0.01f);
}

TEST(HeldWeapon, TheMuzzleIsTheFrontOfTheBoreWhateverItsPartsAreTurned) {
  Model model;
  ModelPart receiver;
  receiver.at = {0, 1, 0.05f};
  receiver.size = {0.05f, 0.08f, 0.5f};  // its front at 0.3
  ModelPart barrel;
  barrel.shape = Primitive::Cylinder;
  barrel.at = {0, 1, 0.3f};
  barrel.size = {0.02f, 0.45f, 0.02f};  // standing on its foot, turned to lie along the bore
  barrel.turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  ModelPart bolt = barrel;  // turned out to the side, it reaches no farther forward
  bolt.at = {0.01f, 1, 0.1f};
  bolt.size = {0.012f, 0.3f, 0.012f};
  bolt.turn = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1));
  model.parts = {receiver, barrel, bolt};
  const glm::vec3 muzzle = HeldWeapon::MuzzleOf(model);
  EXPECT_NEAR(muzzle.z, 0.75f, 1e-4f);
  EXPECT_FLOAT_EQ(muzzle.y, 1.0f);
}

// Every weapon is a rifle of its own in hand, with a scope that shows its glass, and none of
// it ever stands over the crosshair (the middle tenth of a 16:9 view at 60 degrees).
TEST(HeldWeapon, EachShippedRifleIsItsOwnAndKeepsClearOfTheCrosshair) {
  const std::filesystem::path data = std::filesystem::path(testing::SourceDir()) / "content" / "data";
  const ModelLibrary models = LoadModels(data / "models.json");
  const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.05f, 100.0f);
  const HeldWeapon held;
  std::set<std::string> shapes;
  for (const auto& weapon : content::LoadWeapons(data / "weapons.json").weapons) {
    const Model* model = models.Find("rifle " + weapon.name);
    ASSERT_TRUE(model) << weapon.name;
    std::string shape;
    bool glass = false;
    for (const ModelPart& part : model->parts) {
      glass = glass || part.material == "scope glass";
      shape += std::to_string(static_cast<int>(part.shape)) + part.material;
      for (const glm::vec3& corner : part.Corners()) {
        const glm::vec4 inEye = held.InEye() * glm::vec4(corner, 1.0f);
        if (inEye.z <= 0.05f) continue;  // behind the eye: at the shoulder
        const glm::vec4 clip = projection * inEye;
        const glm::vec2 onScreen = glm::vec2(clip) / clip.w;
        EXPECT_FALSE(std::abs(onScreen.x) < 0.1f && std::abs(onScreen.y) < 0.1f)
            << weapon.name << " covers the crosshair";
      }
    }
    EXPECT_TRUE(glass) << weapon.name << " has no scope glass";
    EXPECT_GT(HeldWeapon::MuzzleOf(*model).z, 0.45f) << weapon.name;
    EXPECT_TRUE(shapes.insert(shape).second) << weapon.name << " is built as another rifle is";
  }
}

}  // namespace
}  // namespace app
