#pragma once
// The skies a mission's sun can stand in (day, dusk, night), from content/data/skies.json: the
// colours of the sky's dome, of the sun and its glow, of the light the sky and the ground give
// back, the clouds, and how much the scope's glass brightens a dark scene.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace app {

struct SkyLook {
  glm::vec3 zenith{0.25f, 0.45f, 0.8f};      // straight up
  glm::vec3 horizon{0.7f, 0.8f, 0.9f};       // at the horizon; distant haze takes this colour
  glm::vec3 sun{1.0f, 0.95f, 0.85f};         // the sunlight on a face turned to it
  glm::vec3 glow{1.0f, 0.9f, 0.7f};          // the haze round the sun
  glm::vec3 skyLight{0.45f, 0.55f, 0.7f};    // light from above on a face in shade
  glm::vec3 groundLight{0.3f, 0.27f, 0.2f};  // light bounced from the ground onto faces turned down
  glm::vec3 clouds{1.0f};
  float cloudCover = 0.4f;  // 0 a clear sky, 1 overcast
  float sunSize = 0.9994f;  // the cosine of the sun disc's radius
  float stars = 0.0f;       // how bright the stars are
  float exposure = 1.0f;    // the whole picture's brightness
  float scopeGain = 1.0f;   // the brightness through the scope, over the eye's
  // How far a man seen through the scope is lifted out of the dark, 0 to 1: at night the
  // glass shows a guard as a pale shape a player can find, where the bare eye sees little.
  float scopeWarmth = 0.0f;
};

struct SkyLooks {
  std::map<std::string, SkyLook> skies;
  const SkyLook& Find(const std::string& name) const;  // day where the name is unknown
};

// Throws ContentError naming the file and the field.
SkyLooks LoadSkyLooks(const std::filesystem::path& file);
SkyLooks ParseSkyLooks(std::string_view json, const std::string& fileName);

}  // namespace app
