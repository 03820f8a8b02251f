#pragma once
// The authored missions of one story, as the gameplay scene builds them: clock, cut-scene,
// minimap, spawn point, game type, where the enemies, barrels, mines, hostage and key stand,
// the solid boxes of the level, the guards' cover and the walking routes. Loading checks
// every field and names the file, the field and the problem.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace content {

// The most of each thing one mission may place: past these a level takes minutes to build,
// so the loader refuses it, naming the field and the limit.
inline constexpr std::size_t kMostEnemies = 200;
inline constexpr std::size_t kMostBarrels = 200;
inline constexpr std::size_t kMostMines = 200;
inline constexpr int kMostSurvivalEnemies = 200;  // survival's maxEnemies

struct CutSceneData {
  bool mustWatch = false;
  int skipTime = 4;             // whole seconds before the skip control shows
  std::vector<glm::vec3> path;  // the camera's path, at least two points
  float speed = 5.0f;           // metres per second of game time
};

struct HostageData {
  glm::vec3 position{0.0f};
  glm::vec3 key{0.0f};  // where the key lies once every guard is down
};

// A solid block of the level: a building, a wall, cover or a raised perch. It stands on
// `base` (the middle of its underside) and turns about the vertical axis by `yaw`.
struct BoxData {
  glm::vec3 base{0.0f};
  glm::vec3 size{1.0f};  // metres: width (x), height (y), depth (z) before turning
  float yaw = 0;         // degrees, clockwise seen from above
  std::string material = "concrete";
  bool prop = false;  // scenery standing on the flat (a tree, a rock): solid, but the flat is not widened for it
};

// A sloped walkway from a foot point up to a top point, `width` metres across; its surface
// runs through both points. Counts as a box.
struct RampData {
  glm::vec3 foot{0.0f};
  glm::vec3 top{0.0f};
  float width = 2.0f;
};

// A guard's post and, for a patrolling guard, the points it walks between (from the post
// to the last point and back, along straight clear lines).
struct GuardData {
  glm::vec3 post{0.0f};
  float yaw = 180;  // degrees the guard faces at its post; 0 looks along +z
  std::vector<glm::vec3> patrol;
  // Where the guard runs and holds once alerted, in a straight clear line from its post (a
  // hostage's warden keeps beside the hostage); without one it takes the squad's cover.
  std::optional<glm::vec3> alarmPost;
};

// What a guard is made of. Ranges in metres, times in seconds of game time, the view angle
// in degrees across the whole cone.
struct GuardStats {
  float health = 100;
  float damage = 6;           // per hit on the player
  float reactionTime = 1.0f;  // from noticing the player to acting
  float sightRange = 110;
  float viewAngle = 120;
  float hearingRange = 1000;  // the farthest a shot is heard; each weapon's report carries less
  float alertRange = 40;      // an alerted guard's shout reaches this far
  float fireRange = 160;
  float fireInterval = 2.0f;
  float accuracy = 0.4f;  // chance to hit a still player at close range
};

// Walking routes for a player (or a script) to follow: each a list of points along straight
// clear lines, the last one at its goal.
struct RouteData {
  std::vector<glm::vec3> key;      // from the spawn to the key
  std::vector<glm::vec3> hostage;  // from the key to the hostage
};

// A bonus goal of a story mission: each met earns a star beyond the one for completing it.
struct GoalData {
  enum class Kind {
    Headshots,  // every kill by a round a headshot (and at least one)
    Unseen,     // no guard ever knew where the player was
    Time,       // won within `amount` seconds of play
    NoMiss,     // every round fired struck something (and at least one fired)
    LongShot,   // a kill by a round over `amount` metres
  };
  Kind kind = Kind::Headshots;
  float amount = 0;
};
inline constexpr std::size_t kMostGoals = 2;  // with completing, three stars

// The hour a mission is played at. The window's sky follows it (content/data/scenery.json
// names the same sky per mission) and the briefing says it.
enum class MissionLight { Day, Dusk, Night };
const char* LightName(MissionLight light);  // "day", "dusk", "night": the sky's own name

// The mission's wind: a steady speed from a bearing, and gusts that come and go on top.
struct WindData {
  float speed = 0;     // m/s
  float from = 0;      // degrees clockwise from north (+z) it blows from
  float gusts = 0;     // m/s a gust adds at its strongest
  float gustVeer = 0;  // degrees a gust may turn the wind either way
};

struct MissionData {
  int mission = 0;  // from 1
  MissionLight light = MissionLight::Day;
  bool useTime = false;
  float minutes = 0, seconds = 59;
  std::optional<CutSceneData> cutScene;
  bool minimap = false;
  glm::vec3 spawn{0.0f};
  float spawnYaw = 0;              // degrees; 0 looks along +z
  int mode = 0;                    // 0 Normal, 1 Survival
  int gameType = 0;                // 0 Killing, 1 Hostage
  int killing = 0;                 // 0 enemies, 1 explosives, 2 both
  std::vector<glm::vec3> enemies;  // each guard's post (guards[i].post)
  std::vector<GuardData> guards;   // one per enemy, in the same order
  GuardStats guardStats;
  int maxAdvancing = 1;  // guards that may close in on the player at once
  // Ways round to the player that advancing guards take, each from its first point to its
  // last (along straight clear lines) before closing in straight.
  std::vector<std::vector<glm::vec3>> flankRoutes;
  std::vector<glm::vec3> cover;  // where alerted guards take cover
  std::vector<BoxData> boxes;
  std::vector<RampData> ramps;
  RouteData routes;
  std::vector<glm::vec3> barrels;
  std::vector<glm::vec3> mines;
  std::optional<HostageData> hostage;
  WindData wind;                       // calm unless the level says otherwise
  int maxEnemies = 0;                  // survival population
  std::vector<glm::vec3> spawnPoints;  // survival spawn points
  std::vector<GoalData> goals;         // a story mission's bonus goals
};

struct StoryData {
  std::vector<MissionData> missions;  // mission n at n - 1
};

constexpr int kMaxBoxes = 2000;  // boxes and ramps together, per mission

// Throws ContentError (profile/ContentError.h). `expectedMissions` is how many the story needs.
StoryData LoadStory(const std::filesystem::path& file, int expectedMissions);
StoryData ParseStory(std::string_view json, const std::string& fileName, int expectedMissions);

}  // namespace content
