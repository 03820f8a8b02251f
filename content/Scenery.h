#pragma once
// How each mission looks, apart from what is played on: its sky and sun, the land round the
// arena and its water, and the props scattered over that land. Kept in a file of its own
// (content/data/scenery.json) so that the look of a level is edited without touching its play.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace content {

struct SunData {
  std::string sky = "day";  // day, dusk or night: the sky the window draws around the sun
  float bearing = 140;      // degrees where the sun stands, clockwise from +z seen from above
  float height = 50;        // degrees above the horizon (the moon's, at night)
  glm::vec3 colour{1.0f};   // tints the sky's own sun colour
};

// A band of water across the land: where x (or z) runs from `from` to `to`.
struct WaterData {
  bool alongX = false;  // the band's edges are lines of constant x; else of constant z
  float from = 0, to = 0;
};

struct TerrainData {
  unsigned seed = 1;  // which hills
  float hills = 24;   // metres the highest hills rise
  std::optional<WaterData> water;
};

// Props strewn over the land outside the arena's play: `count` of a model at random spots.
struct ScatterData {
  std::string model;
  int count = 0;
  float scale = 1;   // the largest size; each copy is 0.7 to 1 of it
  float within = 0;  // metres past the flat round the play the props keep to (a valley's sides); 0: anywhere
};

struct MissionScenery {
  SunData sun;
  TerrainData terrain;
  std::vector<ScatterData> scatter;
};

struct SceneryData {
  std::vector<MissionScenery> storyOne, storyTwo;  // mission n at n - 1; absent ones look as by default
  const MissionScenery& For(int story, int mission) const;
};

inline constexpr std::size_t kMostScattered = 2000;  // props strewn over one mission's land

// Throws ContentError (profile/ContentError.h) naming the file and the field.
SceneryData LoadScenery(const std::filesystem::path& file);
SceneryData ParseScenery(std::string_view json, const std::string& fileName);

}  // namespace content
