/*
 * Turns the skies' JSON into looks held by name. Loading reads the file and hands its text to the
 * parser, which checks the outer shape, reads each entry and then insists on the three named
 * skies. Lookups afterwards fall back rather than fail.
 */
#include "window/SkyLooks.h"

#include <nlohmann/json.hpp>

#include "content/ContentReader.h"
#include "profile/AuthoredJson.h"
#include "profile/ContentError.h"

namespace app {
namespace {

using nlohmann::json;

// A field left out keeps SkyLook's default, so an entry need only give what differs. The path
// passed on lets an error name its field, such as skies.night.stars.
SkyLook ReadSky(const content::ContentReader& r, const json& v, const std::string& at) {
  if (!v.is_object()) r.Fail(at, "must be an object");
  SkyLook sky;
  const std::string c = at + ".";
  const auto colour = [&](const char* name, glm::vec3& into) {
    if (v.contains(name)) into = r.Colour(v.at(name), c + name);
  };
  const auto number = [&](const char* name, float& into, double least, double most) {
    if (v.contains(name)) into = r.Number(v.at(name), c + name, least, most);
  };
  colour("zenith", sky.zenith);
  colour("horizon", sky.horizon);
  colour("sun", sky.sun);
  colour("glow", sky.glow);
  colour("skyLight", sky.skyLight);
  colour("groundLight", sky.groundLight);
  colour("clouds", sky.clouds);
  number("cloudCover", sky.cloudCover, 0, 1);
  // A cosine, so larger means smaller: 0.99 is a radius of about 8 degrees, 1 is none.
  number("sunSize", sky.sunSize, 0.99, 1);
  number("stars", sky.stars, 0, 1);
  number("exposure", sky.exposure, 0.1, 8);
  number("scopeGain", sky.scopeGain, 1, 8);
  number("scopeWarmth", sky.scopeWarmth, 0, 1);
  return sky;
}

}  // namespace

const SkyLook& SkyLooks::Find(const std::string& name) const {
  // Static because a reference to it is returned; it serves looks that were filled without a day.
  static const SkyLook plain;
  if (auto at = skies.find(name); at != skies.end()) return at->second;
  if (auto day = skies.find("day"); day != skies.end()) return day->second;
  return plain;
}

SkyLooks ParseSkyLooks(std::string_view text, const std::string& fileName) {
  content::ContentReader r(fileName);
  json root;
  try {
    root = ParseAuthoredJson(text, fileName);
  } catch (const json::exception& e) {
    // A JSON library error is reported through the reader, like the other content errors.
    r.Fail("", std::string("is not valid JSON: ") + e.what());
  }
  if (!root.is_object()) r.Fail("", "must hold an object");
  const json& skies = r.Member(root, "", "skies");
  if (!skies.is_object()) r.Fail("skies", "must be an object of skies by name");
  SkyLooks looks;
  for (const auto& [name, entry] : skies.items()) looks.skies[name] = ReadSky(r, entry, "skies." + name);
  // Requiring day here means Find's first fallback is there for any parsed looks.
  for (const char* needed : {"day", "dusk", "night"})
    if (!looks.skies.count(needed)) r.Fail(std::string("skies.") + needed, "is missing");
  return looks;
}

SkyLooks LoadSkyLooks(const std::filesystem::path& file) {
  return ParseSkyLooks(ReadAuthoredFile(file, AuthoredKind::Data), file.string());
}

}  // namespace app
