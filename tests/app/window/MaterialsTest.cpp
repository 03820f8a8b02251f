/*
 * Checks that every material name the content uses has an entry in the colour table, and that a
 * bad table is refused with the path of the field at fault. The first test walks the level and
 * model JSON for names, adds a fixed list and the guards' materials, and looks each one up in the
 * loaded table. The second feeds short JSON texts to the parser and reads a few good entries back.
 */
#include "window/Materials.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "WindowGame.h"
#include "content/GameContent.h"
#include "profile/ContentError.h"
#include "window/Patterns.h"

namespace app {
namespace {

// Walks the JSON to any depth. A "material" whose value is not a string adds no name itself but is
// still searched inside, and the set drops repeats.
void Collect(const nlohmann::json& v, std::set<std::string>& names) {
  if (v.is_object()) {
    for (const auto& [key, value] : v.items()) {
      if (key == "material" && value.is_string()) names.insert(value.get<std::string>());
      Collect(value, names);
    }
  } else if (v.is_array()) {
    for (const auto& item : v) Collect(item, names);
  }
}

// A material missing from the table is drawn in the fallback magenta: every one the levels
// and the scene builders name must be there.
TEST(Materials, EveryMaterialTheContentNamesHasAColour) {
  namespace fs = std::filesystem;
  const fs::path content = fs::path(testing::SourceDir()) / "content" / "data";
  const MaterialTable table = LoadMaterials(content / "materials.json");
  // These are listed by hand because Collect only finds names that stand under a "material" key in
  // the files read below.
  std::set<std::string> names = {"ground",         "stone",      "ramp",        "red barrel",
                                 "mine casing",    "mine light", "key",         "bullet hole",
                                 "cut-scene prop", "rifle",      "rifle stock", content::kHostageMaterial};
  for (const char* guard : content::kGuardMaterials) names.insert(guard);
  // Each entry in the folder is parsed as a level, so a file there that is not JSON throws and
  // fails the test.
  for (const auto& entry : fs::directory_iterator(content / "levels")) {
    std::ifstream in(entry.path());
    Collect(nlohmann::json::parse(in), names);
  }
  std::ifstream models(content / "models.json");
  Collect(nlohmann::json::parse(models), names);
  for (const auto& name : names) EXPECT_TRUE(table.materials.count(name)) << "no colour for \"" << name << "\"";
}

TEST(Materials, ABadEntryNamesItsField) {
  struct Case {
    const char* json;
    const char* field;
  } cases[] = {
      {R"({"materials": {"stone": "grey"}})", "materials.stone"},
      {R"({"materials": {"stone": "#12345g"}})", "materials.stone"},
      {R"({"materials": {"lamp": {"colour": "#ffffff", "glow": 2}}})", "materials.lamp.glow"},
      {R"({"materials": []})", "materials"},
      {R"({"materials": {}, "sky": "#fff"})", "sky"},
      {R"({"materials": {"wall": {"colour": "#ffffff", "pattern": "tartan"}}})", "materials.wall.pattern"},
      {R"({"materials": {"wall": {"colour": "#ffffff", "model": ""}}})", "materials.wall.model"},
  };
  for (const auto& c : cases) {
    try {
      ParseMaterials(c.json, "materials.json");
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.field(), c.field) << e.what();
    }
  }
  const MaterialTable table = ParseMaterials(R"({"materials": {"lamp": {"colour": "#ff8000", "glow": 1}}})", "m.json");
  // The green byte is hex 80, which is 128, so the colour is stored as 128 / 255, about 0.502.
  EXPECT_FLOAT_EQ(table.Find("lamp").colour.g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(table.Find("lamp").glow, 1.0f);
  EXPECT_EQ(table.Find("nothing").colour, table.fallback.colour);
  EXPECT_EQ(ParseMaterials(R"({"materials": {"wall": {"colour": "#ffffff", "pattern": "brick"}}})", "m.json")
                .Find("wall")
                .pattern,
            static_cast<int>(Pattern::Brick));
}

}  // namespace
}  // namespace app
