/*
 * Turns a guard's state word or a kind of minimap mark into a colour, a sign and a shape, and
 * draws the shape into an ImGui draw list. The caller picks a palette with PaletteFor and passes
 * it to the colour lookups; signs and shapes do not depend on it. Colour and sign sort the state
 * words through the same two helpers, so they agree on every word. Nothing is remembered between
 * calls.
 */
#include "window/HudMarks.h"

#include <cmath>

namespace app {
namespace {

// Filled by position in HudPalette's field order: four guard states, six minimap marks, then
// healthy, hurt and hit. Every field is an ImU32, so reordering them in the struct would swap
// colours here without a compile error.
constexpr HudPalette kUsual{IM_COL32(225, 230, 225, 235), IM_COL32(250, 200, 50, 255), IM_COL32(255, 130, 30, 255),
                            IM_COL32(240, 50, 40, 255),   IM_COL32(240, 60, 50, 255),  IM_COL32(255, 160, 40, 255),
                            IM_COL32(255, 230, 60, 255),  IM_COL32(80, 200, 255, 255), IM_COL32(80, 255, 120, 255),
                            IM_COL32(255, 255, 255, 255), IM_COL32(80, 200, 90, 230),  IM_COL32(220, 60, 50, 230),
                            IM_COL32(255, 60, 40, 255)};

// Some colours serve twice here: alerted, enemy and hit are one orange, wary and mine one yellow.
// Shape, sign and place tell those apart.
constexpr HudPalette kColourBlind{IM_COL32(155, 155, 155, 240), IM_COL32(240, 228, 66, 255), IM_COL32(0, 114, 178, 255),
                                  IM_COL32(213, 94, 0, 255),    IM_COL32(213, 94, 0, 255),   IM_COL32(230, 159, 0, 255),
                                  IM_COL32(240, 228, 66, 255),  IM_COL32(86, 180, 233, 255), IM_COL32(0, 158, 115, 255),
                                  IM_COL32(255, 255, 255, 255), IM_COL32(0, 114, 178, 235),  IM_COL32(230, 159, 0, 235),
                                  IM_COL32(213, 94, 0, 255)};

// Both a guard's own state and the shared alarm word are matched here, exactly and in lower case,
// so the alarm must be passed before it is put in capitals for display.
bool Alerted(std::string_view state) { return state == "alerted" || state == "spotted"; }
bool Wary(std::string_view state) { return state == "suspicious" || state == "suspected"; }

}  // namespace

const HudPalette& PaletteFor(bool colourBlind) { return colourBlind ? kColourBlind : kUsual; }

ImU32 StateColour(const HudPalette& palette, std::string_view state) {
  if (Alerted(state)) return palette.alerted;
  if (Wary(state)) return palette.wary;
  if (state == "searching") return palette.searching;
  // Any other word, an empty one included, counts as calm.
  return palette.calm;
}

// The views point at string literals, so a caller may keep them.
std::string_view StateSign(std::string_view state) {
  if (Alerted(state)) return "!";
  if (Wary(state)) return "?";
  if (state == "searching") return "??";
  return "";
}

bool StateFilled(std::string_view state) { return !StateSign(state).empty(); }

MarkShape ShapeOf(MapMark::Kind kind) {
  switch (kind) {
    case MapMark::Kind::Player: return MarkShape::Arrow;
    case MapMark::Kind::Enemy: return MarkShape::Triangle;
    case MapMark::Kind::Barrel: return MarkShape::Square;
    case MapMark::Kind::Mine: return MarkShape::Diamond;
    case MapMark::Kind::Key: return MarkShape::HollowSquare;
    case MapMark::Kind::Hostage: return MarkShape::Ring;
  }
  // Reached only by a value outside the enumerators; without a default case the compiler can warn
  // when a new kind is not handled.
  return MarkShape::Ring;
}

ImU32 ColourOf(const HudPalette& palette, MapMark::Kind kind) {
  switch (kind) {
    case MapMark::Kind::Player: return palette.player;
    case MapMark::Kind::Enemy: return palette.enemy;
    case MapMark::Kind::Barrel: return palette.barrel;
    case MapMark::Kind::Mine: return palette.mine;
    case MapMark::Kind::Key: return palette.key;
    case MapMark::Kind::Hostage: return palette.hostage;
  }
  return palette.player;
}

void DrawShape(ImDrawList& list, MarkShape shape, ImVec2 at, float size, ImU32 colour, float headingRadians) {
  // Turns an offset about the mark's centre. Screen y grows downward, so a positive angle goes
  // clockwise: at a quarter turn the arrow's tip (0, -1.4 size) lands at (1.4 size, 0), pointing
  // right.
  const auto turned = [&](float x, float y) {
    const float c = std::cos(headingRadians), s = std::sin(headingRadians);
    return ImVec2(at.x + x * c - y * s, at.y + x * s + y * c);
  };
  const ImU32 edge = IM_COL32(0, 0, 0, 200);  // a dark rim keeps a pale mark clear of a pale ground
  switch (shape) {
    case MarkShape::Arrow:
      list.AddTriangleFilled(turned(0, -size * 1.4f), turned(size, size), turned(-size, size), colour);
      list.AddTriangle(turned(0, -size * 1.4f), turned(size, size), turned(-size, size), edge, 1.0f);
      break;
    case MarkShape::Triangle:
      list.AddTriangleFilled(ImVec2(at.x, at.y - size), ImVec2(at.x + size, at.y + size * 0.8f),
                             ImVec2(at.x - size, at.y + size * 0.8f), colour);
      list.AddTriangle(ImVec2(at.x, at.y - size), ImVec2(at.x + size, at.y + size * 0.8f),
                       ImVec2(at.x - size, at.y + size * 0.8f), edge, 1.0f);
      break;
    case MarkShape::Square:
      list.AddRectFilled(ImVec2(at.x - size * 0.8f, at.y - size * 0.8f), ImVec2(at.x + size * 0.8f, at.y + size * 0.8f),
                         colour);
      list.AddRect(ImVec2(at.x - size * 0.8f, at.y - size * 0.8f), ImVec2(at.x + size * 0.8f, at.y + size * 0.8f),
                   edge);
      break;
    case MarkShape::Diamond:
      list.AddQuadFilled(ImVec2(at.x, at.y - size), ImVec2(at.x + size, at.y), ImVec2(at.x, at.y + size),
                         ImVec2(at.x - size, at.y), colour);
      list.AddQuad(ImVec2(at.x, at.y - size), ImVec2(at.x + size, at.y), ImVec2(at.x, at.y + size),
                   ImVec2(at.x - size, at.y), edge, 1.0f);
      break;
    // The outline itself carries the colour, two pixels thick and without the dark rim, so the
    // ground shows through the middle.
    case MarkShape::HollowSquare:
      list.AddRect(ImVec2(at.x - size * 0.8f, at.y - size * 0.8f), ImVec2(at.x + size * 0.8f, at.y + size * 0.8f),
                   colour, 0, 0, 2.0f);
      break;
    case MarkShape::Ring: list.AddCircle(at, size, colour, 16, 2.0f); break;
  }
}

}  // namespace app
