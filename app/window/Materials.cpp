/*
 * Reads the authored material table from JSON into a MaterialTable, checking fields as it goes.
 * LoadMaterials reads the file and hands its text to ParseMaterials, which runs Entry over each
 * named material and over the fallback. The field path grows on the way down, as in
 * "materials.lamp.glow", so an error points at the exact value. The first bad value throws, and no
 * partly filled table is returned.
 */
#include "window/Materials.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "content/ContentReader.h"

#include "profile/AuthoredJson.h"
#include "profile/ContentError.h"
#include "window/Patterns.h"

namespace app {
namespace {

using nlohmann::json;

glm::vec3 Colour(const json& v, const std::string& file, const std::string& field) {
  return content::ContentReader(file).Colour(v, field);
}

// A bare string is the short form: it sets the colour and leaves glow, pattern and model at their
// defaults.
Material Entry(const json& v, const std::string& file, const std::string& field) {
  Material m;
  if (v.is_string()) {
    m.colour = Colour(v, file, field);
    return m;
  }
  if (!v.is_object() || !v.contains("colour"))
    throw ContentError(file, field, "must be a colour or an object with a colour");
  m.colour = Colour(v.at("colour"), file, field + ".colour");
  if (v.contains("glow")) {
    const json& glow = v.at("glow");
    // The type test must come first, because get<double> throws the JSON library's own error on a
    // non-number. NaN would slip past both comparisons, hence the finite test.
    if (!glow.is_number() || !std::isfinite(glow.get<double>()) || glow.get<double>() < 0 || glow.get<double>() > 1)
      throw ContentError(file, field + ".glow", "must be from 0 to 1");
    m.glow = glow.get<float>();
  }
  if (v.contains("glowWhileSounding")) {
    if (!v.at("glowWhileSounding").is_boolean())
      throw ContentError(file, field + ".glowWhileSounding", "must be true or false");
    m.glowWhileSounding = v.at("glowWhileSounding").get<bool>();
  }
  if (v.contains("pattern")) {
    // A value that is not a string and a name that is not known both end as nullopt, so they share
    // one error.
    const auto pattern = v.at("pattern").is_string() ? PatternNamed(v.at("pattern").get<std::string>()) : std::nullopt;
    if (!pattern)
      throw ContentError(file, field + ".pattern",
                         "must be one of plain, grass, sand, concrete, brick, metal, wood, water, cloth, rock");
    m.pattern = static_cast<int>(*pattern);
  }
  if (v.contains("model")) {
    if (!v.at("model").is_string() || v.at("model").get<std::string>().empty())
      throw ContentError(file, field + ".model", "must name a model");
    m.model = v.at("model").get<std::string>();
    CheckAuthoredText(m.model, AuthoredText::Name, file, field + ".model");
  }
  return m;
}

}  // namespace

MaterialTable ParseMaterials(std::string_view text, const std::string& fileName) {
  const json document = ParseAuthoredJson(text, fileName);
  if (!document.is_object() || !document.contains("materials") || !document.at("materials").is_object())
    throw ContentError(fileName, "materials", "must be an object of materials by name");
  MaterialTable table;
  for (const auto& [name, entry] : document.at("materials").items())
    table.materials[name] = Entry(entry, fileName, "materials." + name);
  // Both keys are optional: without them the table keeps the magenta fallback and the sky colour
  // set in MaterialTable.
  if (document.contains("fallback")) table.fallback = Entry(document.at("fallback"), fileName, "fallback");
  if (document.contains("sky")) table.sky = Colour(document.at("sky"), fileName, "sky");
  return table;
}

MaterialTable LoadMaterials(const std::filesystem::path& file) {
  return ParseMaterials(ReadAuthoredFile(file, AuthoredKind::Data), file.string());
}

}  // namespace app
