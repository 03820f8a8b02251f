#pragma once
// The menus' one look, over the live level behind them: every panel's widgets stand on a dark
// card with a thin rule of the accent along its top, buttons in the same olive with the accent
// where pressed, headings with the accent's rule under them, and stat bars in the accent in
// tenths. Dialogs use the same card, a shade more solid, over the dimmed screen.

#include <imgui.h>

#include "window/WidgetLayout.h"

namespace app::theme {

inline constexpr ImU32 kCard = IM_COL32(16, 22, 20, 196);
inline constexpr ImU32 kDialogCard = IM_COL32(16, 22, 20, 238);
inline constexpr ImU32 kCardEdge = IM_COL32(150, 144, 104, 110);
inline constexpr ImU32 kAccent = IM_COL32(228, 172, 62, 255);
inline constexpr ImU32 kBarTrack = IM_COL32(30, 36, 32, 235);
inline constexpr ImU32 kBarTick = IM_COL32(16, 22, 20, 200);
inline constexpr ImU32 kStrip = IM_COL32(10, 14, 12, 170);  // the top bar's
inline constexpr ImU32 kDim = IM_COL32(0, 0, 0, 120);       // the screen behind a dialog

// The colours and shapes of ImGui's widgets.
void Apply(ImGuiStyle& style);

// A card behind a panel's widgets (`r` already round them), `pad` pixels out.
void DrawCard(ImDrawList& list, const LayoutRect& r, float pad, float scale, bool dialog);
// The accent's rule under a heading drawn at `r`.
void DrawHeadingRule(ImDrawList& list, const LayoutRect& r, float scale);
// A stat bar: its track, the accent's fill to `fill` (0 to 1), tenths marked, its name in it.
void DrawStatBar(ImDrawList& list, const LayoutRect& r, float fill, const char* name);

}  // namespace app::theme
