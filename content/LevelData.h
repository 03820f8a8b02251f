#pragma once
// The authored missions of one story, as the gameplay scene builds them: clock, cut-scene,
// minimap, spawn point, game type, and where the enemies, barrels, mines, hostage and key
// stand. Loading checks every field and names the file, the field and the problem.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace content {

struct CutSceneData {
  bool mustWatch = false;
  int skipTime = 4;                // whole seconds before the skip control shows
  std::vector<glm::vec3> path;     // the camera's path, at least two points
  float speed = 5.0f;              // metres per second of game time
};

struct HostageData {
  glm::vec3 position{0.0f};
  glm::vec3 key{0.0f};             // where the key lies once every guard is down
};

struct MissionData {
  int mission = 0;                 // from 1
  bool useTime = false;
  float minutes = 0, seconds = 59;
  std::optional<CutSceneData> cutScene;
  bool minimap = false;
  glm::vec3 spawn{0.0f};
  float spawnYaw = 0;              // degrees; 0 looks along +z
  int mode = 0;                    // 0 Normal, 1 Survival
  int gameType = 0;                // 0 Killing, 1 Hostage
  int killing = 0;                 // 0 enemies, 1 explosives, 2 both
  std::vector<glm::vec3> enemies;
  std::vector<glm::vec3> barrels;
  std::vector<glm::vec3> mines;
  std::optional<HostageData> hostage;
  int maxEnemies = 0;              // survival population
  std::vector<glm::vec3> spawnPoints;  // survival spawn points
};

struct StoryData {
  std::vector<MissionData> missions;  // mission n at n - 1
};

// Throws ContentError (profile/ContentError.h). `expectedMissions` is how many the story needs.
StoryData LoadStory(const std::filesystem::path& file, int expectedMissions);
StoryData ParseStory(std::string_view json, const std::string& fileName, int expectedMissions);

}  // namespace content
