/*
 * Fills ImGui's style with the menus' palette and paints cards, heading rules and stat bars onto a
 * caller's draw list. Apply changes only the style it is given; the painters keep no state and
 * work from a rectangle in window pixels. A draw list paints in call order, so within each painter
 * the later shapes lie on top, and a caller must draw a card before the widgets that stand on it.
 */
#include "window/MenuTheme.h"

#include <algorithm>

namespace app::theme {

void Apply(ImGuiStyle& style) {
  // Sets the whole colour table, so it must come first: run later it would overwrite the colours
  // below, and those not named here keep its dark values.
  ImGui::StyleColorsDark(&style);
  style.FrameRounding = 4;
  style.GrabRounding = 3;
  style.WindowRounding = 6;
  style.FramePadding = ImVec2(10, 8);
  style.FrameBorderSize = 1;
  ImVec4* c = style.Colors;
  const ImVec4 text(0.93f, 0.91f, 0.86f, 1.0f), accent = ImGui::ColorConvertU32ToFloat4(kAccent);
  const ImVec4 olive(0.19f, 0.25f, 0.18f, 0.94f), oliveLit(0.27f, 0.35f, 0.24f, 1.0f);
  c[ImGuiCol_Text] = text;
  c[ImGuiCol_TextDisabled] = ImVec4(0.56f, 0.56f, 0.52f, 1.0f);
  c[ImGuiCol_WindowBg] = ImGui::ColorConvertU32ToFloat4(kDialogCard);
  c[ImGuiCol_PopupBg] = ImGui::ColorConvertU32ToFloat4(kDialogCard);
  c[ImGuiCol_Border] = ImGui::ColorConvertU32ToFloat4(kCardEdge);
  c[ImGuiCol_Button] = olive;
  c[ImGuiCol_ButtonHovered] = oliveLit;
  // The accent at four fifths of its brightness: its red of 228/255, about 0.89, becomes about
  // 0.72.
  c[ImGuiCol_ButtonActive] = ImVec4(accent.x * 0.8f, accent.y * 0.8f, accent.z * 0.8f, 1.0f);
  c[ImGuiCol_FrameBg] = ImGui::ColorConvertU32ToFloat4(kBarTrack);
  c[ImGuiCol_FrameBgHovered] = ImVec4(0.17f, 0.21f, 0.18f, 0.95f);
  c[ImGuiCol_FrameBgActive] = ImVec4(0.22f, 0.27f, 0.22f, 1.0f);
  c[ImGuiCol_CheckMark] = accent;
  c[ImGuiCol_SliderGrab] = accent;
  c[ImGuiCol_SliderGrabActive] = ImVec4(1.0f, 0.8f, 0.4f, 1.0f);
  c[ImGuiCol_PlotHistogram] = accent;
  c[ImGuiCol_Header] = olive;
  c[ImGuiCol_HeaderHovered] = oliveLit;
  c[ImGuiCol_HeaderActive] = accent;
  c[ImGuiCol_TitleBg] = olive;
  c[ImGuiCol_TitleBgActive] = oliveLit;
}

void DrawCard(ImDrawList& list, const LayoutRect& r, float pad, float scale, bool dialog) {
  const ImVec2 low(r.x - pad, r.y - pad), high(r.x + r.width + pad, r.y + r.height + pad);
  const float round = 8 * scale;
  list.AddRectFilled(low, high, dialog ? kDialogCard : kCard, round);
  list.AddRect(low, high, kCardEdge, round, 0, std::max(1.0f, scale));
  // The accent's rule along the top, inside the corners.
  list.AddRectFilled(ImVec2(low.x + round, low.y), ImVec2(high.x - round, low.y + std::max(2.0f, 3 * scale)), kAccent);
}

void DrawHeadingRule(ImDrawList& list, const LayoutRect& r, float scale) {
  const float y = r.y + r.height + 3 * scale;
  // A 300 pixel heading at scale 1 gets a 120 pixel rule, an 80 pixel one gets 80.
  list.AddRectFilled(ImVec2(r.x, y), ImVec2(r.x + std::min(r.width, 120 * scale), y + std::max(2.0f, 3 * scale)),
                     kAccent);
}

void DrawStatBar(ImDrawList& list, const LayoutRect& r, float fill, const char* name) {
  const ImVec2 low(r.x, r.y), high(r.x + r.width, r.y + r.height);
  list.AddRectFilled(low, high, kBarTrack, 3);
  const float filled = r.width * std::clamp(fill, 0.0f, 1.0f);
  if (filled > 0) list.AddRectFilled(low, ImVec2(r.x + filled, high.y), kAccent, 3);
  for (int tenth = 1; tenth < 10; ++tenth) {
    const float x = r.x + r.width * static_cast<float>(tenth) / 10.0f;
    // Drawn after the fill, so the ticks cut both fill and track; a 200 pixel bar has one every
    // 20.
    list.AddLine(ImVec2(x, low.y + 1), ImVec2(x, high.y - 1), kBarTick, 2);
  }
  list.AddRect(low, high, kCardEdge, 3);
  // The name reads on the fill and on the track alike: dark behind light letters.
  const ImVec2 size = ImGui::CalcTextSize(name);
  const ImVec2 at(r.x + 8, r.y + (r.height - size.y) / 2);
  list.AddText(ImVec2(at.x + 1, at.y + 1), IM_COL32(0, 0, 0, 200), name);
  list.AddText(at, IM_COL32(240, 236, 226, 255), name);
}

}  // namespace app::theme
