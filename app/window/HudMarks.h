#pragma once
// How the heads-up display tells things apart: every mark differs in shape or sign as well as
// in colour, so nothing is said by colour alone, and the colours come from one of two
// palettes: the usual one, or one told apart with every common kind of colour blindness
// (colours after Okabe and Ito's set, a calm guard a darker grey than a wary one's yellow).

#include <string_view>

#include <imgui.h>

#include "HostProbes.h"

namespace app {

struct HudPalette {
  // What a guard knows (his mark, and the alarm line): unaware, suspicious, searching, alerted.
  ImU32 calm, wary, searching, alerted;
  // The minimap's marks.
  ImU32 enemy, barrel, mine, key, hostage, player;
  // The health bar above and below a third, and what a hit shows (the marker, its line, the
  // flash toward incoming fire).
  ImU32 healthy, hurt, hit;
};

const HudPalette& PaletteFor(bool colourBlind);

ImU32 StateColour(const HudPalette& palette, std::string_view state);
// The sign beside a guard's number: none while unaware, "?" when suspicious, "??" while he
// searches, "!" once alerted. An unaware guard's mark is hollow, every other's filled.
std::string_view StateSign(std::string_view state);
bool StateFilled(std::string_view state);

enum class MarkShape { Arrow, Triangle, Square, Diamond, HollowSquare, Ring };
// On the minimap: the player an arrow along his line of fire, a guard a triangle, a barrel a
// square, a mine a diamond, the key a hollow square, the hostage a ring.
MarkShape ShapeOf(MapMark::Kind kind);
ImU32 ColourOf(const HudPalette& palette, MapMark::Kind kind);
// `size` is the shape's half width in pixels; `headingRadians` turns the arrow (clockwise from up).
void DrawShape(ImDrawList& list, MarkShape shape, ImVec2 at, float size, ImU32 colour, float headingRadians = 0);

}  // namespace app
