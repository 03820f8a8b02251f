#include "content/MenuBackdrop.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "content/LevelGeometry.h"
#include "content/LevelScenery.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace content {

void Flyover::Place() {
  const double seconds = engine().time().unscaledTime;
  const float turn = static_cast<float>(std::fmod(seconds / static_cast<double>(secondsPerTurn), 1.0));
  const float angle = glm::radians(startDegrees) + turn * 6.2831853f;
  const glm::vec3 at = centre + glm::vec3(std::cos(angle) * radius, height, std::sin(angle) * radius);
  transform().localPosition = at;
  // Looking a little above the centre, so it stands low in the picture, under the menus.
  const glm::vec3 towards = glm::normalize(centre - at);
  const float pitch = std::asin(towards.y) + glm::radians(lookAboveDegrees);
  const glm::vec3 level = glm::normalize(glm::vec3(towards.x, 0.0f, towards.z));
  const glm::vec3 look = level * std::cos(pitch) + glm::vec3(0, std::sin(pitch), 0);
  transform().localRotation = glm::quatLookAtLH(look, glm::vec3(0, 1, 0));
}

namespace {

const MissionData* BackdropMission(const GameContent& content) {
  const auto& missions = kBackdropStory == 1 ? content.storyOne.missions : content.storyTwo.missions;
  if (missions.empty()) return nullptr;
  const int mission = std::clamp(kBackdropMission, 1, static_cast<int>(missions.size()));
  return &missions[static_cast<std::size_t>(mission - 1)];
}

}  // namespace

float ShowcaseFacing(const GameContent& content) {
  const MissionData* data = BackdropMission(content);
  if (!data) return 0.0f;
  const glm::vec3 sun = TowardsSun(content.scenery.For(kBackdropStory, data->mission).sun);
  // The camera stands on the showcase's -z side; the light comes 30 degrees off its shoulder.
  constexpr float kOffShoulder = 30.0f;
  return glm::degrees(std::atan2(sun.x, sun.z)) + kOffShoulder + 180.0f;
}

void BuildMenuBackdrop(engine::Scene& scene, const GameContent& content) {
  const MissionData* found = BackdropMission(content);
  if (!found) return;
  const MissionData& data = *found;

  auto& backdrop = scene.CreateObject("Backdrop");
  backdrop.transform().localPosition = kBackdropOffset;
  BuildLevelGeometry(backdrop, data);
  BuildLevelScenery(backdrop, data, content.scenery.For(kBackdropStory, data.mission));

  // The camera circles the mission's landmark, its biggest building (a keep, a house, a
  // factory), close enough to stand clear of the haze at any draw distance.
  const BoxData* landmark = nullptr;
  for (const BoxData& box : data.boxes)
    if (!landmark || box.size.x * box.size.y * box.size.z > landmark->size.x * landmark->size.y * landmark->size.z)
      landmark = &box;
  const glm::vec3 base = landmark ? landmark->base : glm::vec3(0.0f);
  const glm::vec3 size = landmark ? landmark->size : glm::vec3(10.0f);
  auto& camera = scene.CreateObject("BackdropCamera");
  camera.AddComponent<engine::Camera>();
  auto& flyover = camera.AddComponent<Flyover>();
  flyover.centre = kBackdropOffset + base + glm::vec3(0.0f, size.y * 0.5f, 0.0f);
  flyover.radius = std::clamp(std::max(size.x, size.z) * 2.2f, 40.0f, 75.0f);  // well inside the shortest draw distance
  flyover.height = std::max(6.0f, size.y * 0.8f) + flyover.radius * 0.12f;
}

}  // namespace content
