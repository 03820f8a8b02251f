#pragma once
// The surface patterns the world shader paints over a material's colour, by name in
// content/data/materials.json; no texture files: each is worked out from the world position.

#include <optional>
#include <string_view>

namespace app {

enum class Pattern { Plain, Grass, Sand, Concrete, Brick, Metal, Wood, Water, Cloth, Rock };

// Set over a pattern on every part of a man: the scope's night glass lifts it out of the dark.
constexpr int kWarmBit = 256;

inline std::optional<Pattern> PatternNamed(std::string_view name) {
  constexpr std::pair<std::string_view, Pattern> kNames[] = {
      {"plain", Pattern::Plain}, {"grass", Pattern::Grass}, {"sand", Pattern::Sand}, {"concrete", Pattern::Concrete},
      {"brick", Pattern::Brick}, {"metal", Pattern::Metal}, {"wood", Pattern::Wood}, {"water", Pattern::Water},
      {"cloth", Pattern::Cloth}, {"rock", Pattern::Rock}};
  for (const auto& [n, p] : kNames)
    if (n == name) return p;
  return std::nullopt;
}

}  // namespace app
