/*
 * Reads the scenery JSON into one MissionScenery per mission and looks them up by story and
 * number. LoadScenery passes the file's text to ParseScenery, which reads each story's list
 * through ReadStory; that in turn runs the sun, terrain and scatter readers on every entry. An
 * absent optional field keeps the default of its struct, and a bad value goes to
 * ContentReader::Fail together with its path. The code after a Fail goes on as though the value
 * were good, so it depends on Fail throwing.
 */
#include "content/Scenery.h"

#include <nlohmann/json.hpp>

#include "content/ContentReader.h"
#include "profile/AuthoredJson.h"
#include "profile/ContentError.h"

namespace content {
namespace {

using nlohmann::json;

// The path prefix ends in a dot, so that field names can be appended directly: "storyOne[2]."
// becomes "storyOne[2].sun.height" in a message.
SunData ReadSun(const ContentReader& r, const json& m, const std::string& at) {
  SunData sun;
  if (m.contains("sky")) {
    sun.sky = r.Text(m.at("sky"), at + "sky", AuthoredText::Name);
    if (sun.sky != "day" && sun.sky != "dusk" && sun.sky != "night")
      r.Fail(at + "sky", "must be one of \"day\", \"dusk\", \"night\"");
  }
  if (m.contains("sun")) {
    const json& s = m.at("sun");
    const std::string c = at + "sun.";
    if (!s.is_object()) r.Fail(at + "sun", "must be an object");
    if (s.contains("bearing")) sun.bearing = r.Number(s.at("bearing"), c + "bearing", -360, 360);
    if (s.contains("height")) sun.height = r.Number(s.at("height"), c + "height", 2, 89);
    if (s.contains("colour")) sun.colour = r.Colour(s.at("colour"), c + "colour");
  }
  return sun;
}

TerrainData ReadTerrain(const ContentReader& r, const json& m, const std::string& at) {
  TerrainData terrain;
  if (!m.contains("terrain")) return terrain;
  const json& t = m.at("terrain");
  const std::string c = at + "terrain.";
  if (!t.is_object()) r.Fail(at + "terrain", "must be an object");
  if (t.contains("seed")) terrain.seed = static_cast<unsigned>(r.Whole(t.at("seed"), c + "seed", 0, 1000000));
  if (t.contains("hills")) terrain.hills = r.Number(t.at("hills"), c + "hills", 0, 120);
  // Water is optional as a whole, but once given, its three fields are fetched through Member and
  // have no default to fall back on.
  if (t.contains("water")) {
    const json& w = t.at("water");
    const std::string wc = c + "water.";
    if (!w.is_object()) r.Fail(c + "water", "must be an object");
    WaterData water;
    const std::string along = r.Text(r.Member(w, wc, "along"), wc + "along", AuthoredText::Name);
    if (along != "x" && along != "z") r.Fail(wc + "along", "must be \"x\" or \"z\"");
    water.alongX = along == "x";
    water.from = r.Number(r.Member(w, wc, "from"), wc + "from", -10000, 10000);
    water.to = r.Number(r.Member(w, wc, "to"), wc + "to", -10000, 10000);
    // Equal ends are refused too, since a band from 50 to 50 would have no width.
    if (water.to <= water.from) r.Fail(wc + "to", "must be beyond from");
    terrain.water = water;
  }
  return terrain;
}

std::vector<ScatterData> ReadScatter(const ContentReader& r, const json& m, const std::string& at) {
  std::vector<ScatterData> all;
  if (!m.contains("scatter")) return all;
  const json& list = m.at("scatter");
  if (!list.is_array()) r.Fail(at + "scatter", "must be a list");
  std::size_t total = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string c = at + "scatter[" + std::to_string(i) + "].";
    // The path's trailing dot is cut off, because the entry itself is at fault and not a field in
    // it.
    if (!list[i].is_object()) r.Fail(c.substr(0, c.size() - 1), "must be an object");
    ScatterData s;
    s.model = r.Text(r.Member(list[i], c, "model"), c + "model", AuthoredText::Name);
    s.count = r.Whole(r.Member(list[i], c, "count"), c + "count", 0, static_cast<int>(kMostScattered));
    if (list[i].contains("scale")) s.scale = r.Number(list[i].at("scale"), c + "scale", 0.05, 20);
    if (list[i].contains("within")) s.within = r.Number(list[i].at("within"), c + "within", 1, 500);
    total += static_cast<std::size_t>(s.count);
    // Each count may reach the limit alone, but the sum over the list may not pass it: two entries
    // of 1500 fail at the second, with 3000 against 2000.
    if (total > kMostScattered)
      r.Fail(at + "scatter", "strews more than " + std::to_string(kMostScattered) + " props over one mission");
    all.push_back(std::move(s));
  }
  return all;
}

std::vector<MissionScenery> ReadStory(const ContentReader& r, const json& root, const char* name) {
  std::vector<MissionScenery> missions;
  if (!root.contains(name)) return missions;
  const json& list = root.at(name);
  if (!list.is_array()) r.Fail(name, "must be a list of missions");
  if (list.size() > 100) r.Fail(name, "lists more than 100 missions");
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = std::string(name) + "[" + std::to_string(i) + "].";
    if (!list[i].is_object()) r.Fail(at.substr(0, at.size() - 1), "must be an object");
    MissionScenery m;
    m.sun = ReadSun(r, list[i], at);
    m.terrain = ReadTerrain(r, list[i], at);
    m.scatter = ReadScatter(r, list[i], at);
    missions.push_back(std::move(m));
  }
  return missions;
}

}  // namespace

// Missions count from 1, so mission 3 is read from index 2; 0 or a number past the list gets the
// shared default. A story other than 1 selects the second list. The default is static, so its
// reference stays valid, while a reference to a listed mission lasts only as long as this object
// and its lists stay unchanged.
const MissionScenery& SceneryData::For(int story, int mission) const {
  static const MissionScenery plain;
  const auto& missions = story == 1 ? storyOne : storyTwo;
  if (mission < 1 || mission > static_cast<int>(missions.size())) return plain;
  return missions[static_cast<size_t>(mission - 1)];
}

SceneryData ParseScenery(std::string_view text, const std::string& fileName) {
  ContentReader r(fileName);
  json root;
  // Parser errors are restated through the reader, with an empty field because the text as a whole
  // is at fault.
  try {
    root = ParseAuthoredJson(text, fileName);
  } catch (const json::exception& e) {
    r.Fail("", std::string("is not valid JSON: ") + e.what());
  }
  if (!root.is_object()) r.Fail("", "must hold an object");
  SceneryData scenery;
  scenery.storyOne = ReadStory(r, root, "storyOne");
  scenery.storyTwo = ReadStory(r, root, "storyTwo");
  return scenery;
}

SceneryData LoadScenery(const std::filesystem::path& file) {
  return ParseScenery(ReadAuthoredFile(file, AuthoredKind::Data), file.string());
}

}  // namespace content
