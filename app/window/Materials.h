#pragma once
// The colours the window draws renderers with, by material name, from the authored table
// (content/data/materials.json). A material the table lacks is drawn in its fallback colour,
// so a new prop shows up (in magenta) instead of vanishing.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace app {

struct Material {
  glm::vec3 colour{1.0f, 0.0f, 1.0f};
  float glow = 0.0f;               // 0 lit by the sun, 1 its own light (lamps, fire)
  bool glowWhileSounding = false;  // glows only while its object's sound plays (a beeping mine)
  int pattern = 0;                 // the surface pattern painted over the colour (window/Patterns.h)
  // A level's box of this material is drawn as this model (models.json), fitted to the box:
  // a house with its roof, windows and door, a wall of sandbags. Empty: a plain box.
  std::string model;
};

struct MaterialTable {
  std::map<std::string, Material> materials;
  Material fallback;
  glm::vec3 sky{0.55f, 0.7f, 0.9f};
  const Material& Find(const std::string& name) const {
    auto at = materials.find(name);
    return at == materials.end() ? fallback : at->second;
  }
};

// Throws ContentError naming the file and the field.
MaterialTable LoadMaterials(const std::filesystem::path& file);
MaterialTable ParseMaterials(std::string_view json, const std::string& fileName);

}  // namespace app
