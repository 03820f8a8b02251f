// Nothing on the heads-up display is told by colour alone, and the colour-blind palette's
// colours stay apart under each common kind of colour blindness.

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "window/HudMarks.h"

namespace app {
namespace {

using Colour = std::array<float, 3>;  // linear RGB

Colour Linear(ImU32 c) {
  const auto channel = [](ImU32 byte) {
    const float v = static_cast<float>(byte & 0xFF) / 255.0f;
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return {channel(c >> IM_COL32_R_SHIFT), channel(c >> IM_COL32_G_SHIFT), channel(c >> IM_COL32_B_SHIFT)};
}

// How a colour looks with no red cones, no green cones or no blue cones (Machado, Oliveira and
// Fernandes, 2009, at full severity, on linear RGB).
using Vision = std::array<Colour, 3>;
const std::pair<const char*, Vision> kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}}}},
    {"deuteranopia",
     {{{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}}}},
    {"tritanopia",
     {{{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f}, {0.004733f, 0.691367f, 0.303900f}}}},
};

Colour Lab(const Colour& rgb) {
  const float x = (0.4124f * rgb[0] + 0.3576f * rgb[1] + 0.1805f * rgb[2]) / 0.95047f;
  const float y = 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
  const float z = (0.0193f * rgb[0] + 0.1192f * rgb[1] + 0.9505f * rgb[2]) / 1.08883f;
  const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// The distance in CIELAB between two colours as that eye sees them.
float Apart(ImU32 a, ImU32 b, const Vision& eye) {
  const auto seen = [&eye](ImU32 c) {
    const Colour l = Linear(c);
    Colour out{};
    for (int i = 0; i < 3; ++i) out[i] = std::clamp(eye[i][0] * l[0] + eye[i][1] * l[1] + eye[i][2] * l[2], 0.0f, 1.0f);
    return Lab(out);
  };
  const Colour p = seen(a), q = seen(b);
  return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// Colours that must read apart: what a guard knows, and health above or below a third.
std::vector<std::vector<ImU32>> MustDiffer(const HudPalette& p) {
  return {{p.calm, p.wary, p.searching, p.alerted}, {p.healthy, p.hurt}};
}

// The least distance between two colours that must differ, over every eye.
float Closest(const HudPalette& palette, std::string& where) {
  float closest = 1e9f;
  for (const auto& group : MustDiffer(palette))
    for (std::size_t i = 0; i < group.size(); ++i)
      for (std::size_t j = i + 1; j < group.size(); ++j)
        for (const auto& [name, eye] : kVisions)
          if (const float d = Apart(group[i], group[j], eye); d < closest) {
            closest = d;
            where = std::string(name) + ", colours " + std::to_string(i) + " and " + std::to_string(j);
          }
  return closest;
}

TEST(HudMarks, TheColourBlindPaletteStaysApartForEveryEyeWhereTheUsualOneDoesNot) {
  constexpr float kClearlyApart = 25.0f;  // CIELAB units: a glance tells them apart
  std::string where;
  EXPECT_GT(Closest(PaletteFor(true), where), kClearlyApart) << where;
  // The usual palette's reds, ambers and greens run together for a red- or green-blind eye:
  // the reason there is a second one.
  EXPECT_LT(Closest(PaletteFor(false), where), kClearlyApart);
}

TEST(HudMarks, EveryGuardStateAndMapKindHasAShapeOfItsOwn) {
  std::set<std::pair<std::string, bool>> states;
  for (const char* state : {"unaware", "suspicious", "searching", "alerted"})
    states.emplace(std::string(StateSign(state)), StateFilled(state));
  EXPECT_EQ(states.size(), 4u);
  // The squad's words for the same knowledge read the same.
  EXPECT_EQ(StateSign("spotted"), StateSign("alerted"));
  EXPECT_EQ(StateSign("suspected"), StateSign("suspicious"));

  std::set<MarkShape> shapes;
  for (auto kind : {MapMark::Kind::Player, MapMark::Kind::Enemy, MapMark::Kind::Barrel, MapMark::Kind::Mine,
                    MapMark::Kind::Key, MapMark::Kind::Hostage})
    shapes.insert(ShapeOf(kind));
  EXPECT_EQ(shapes.size(), 6u);
}

}  // namespace
}  // namespace app
