#include "window/HudOverlay.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include <epoxy/gl.h>
#include <imgui.h>

#include "platform/engine/GameObject.h"
#include "platform/fps/Hud.h"
#include "platform/fps/Player.h"
#include "window/HudMarks.h"
#include "window/StackedLabels.h"
#include "window/WorldRenderer.h"

namespace app {
namespace {

constexpr ImU32 kInk = IM_COL32(240, 240, 235, 255);
constexpr ImU32 kShadow = IM_COL32(0, 0, 0, 170);

void Label(ImDrawList& list, ImVec2 at, const std::string& text, float size, ImU32 colour = kInk) {
  ImFont* font = ImGui::GetFont();
  list.AddText(font, size, ImVec2(at.x + 1.5f, at.y + 1.5f), kShadow, text.c_str());
  list.AddText(font, size, at, colour, text.c_str());
}

float TextWidth(const char* text, float size) { return ImGui::GetFont()->CalcTextSizeA(size, FLT_MAX, 0, text).x; }

// A label, and where it stands.
LayoutRect PlacedLabel(ImDrawList& list, ImVec2 at, const std::string& text, float size, ImU32 colour = kInk) {
  Label(list, at, text, size, colour);
  return {at.x, at.y, TextWidth(text.c_str(), size), size};
}

bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

// Opaque shapes between this and the next ImDrawCallback_ResetRenderState are drawn without
// blending: the rasteriser writes their pixels without reading back what lies under them.
void OpaqueFromHere(const ImDrawList*, const ImDrawCmd*) { glDisable(GL_BLEND); }
// An arrow the way the wind blows, seen from above with the player looking up the screen,
// and its speed: a player reads from it which way to hold off. `text` is the labels' size unit.
LayoutRect DrawWind(ImDrawList& list, const MissionView& view, ImVec2 at, float unit, float text) {
  char line[48];
  const float r = unit * 1.1f;
  list.AddCircleFilled(at, r * 1.25f, IM_COL32(0, 0, 0, 120), 24);
  if (view.windSpeed >= 0.05f) {
    const float towards = glm::radians(view.windFrom + 180.0f - view.playerYawDegrees);
    const ImVec2 tip(at.x + std::sin(towards) * r, at.y - std::cos(towards) * r);
    const ImVec2 tail(at.x - std::sin(towards) * r, at.y + std::cos(towards) * r);
    const ImU32 ink = IM_COL32(180, 230, 255, 255);
    list.AddLine(tail, tip, ink, 2.5f);
    const float side = unit * 0.45f;
    const ImVec2 back(std::sin(towards) * side, -std::cos(towards) * side);
    const ImVec2 across(-back.y * 0.6f, back.x * 0.6f);
    list.AddTriangleFilled(tip, ImVec2(tip.x - back.x + across.x, tip.y - back.y + across.y),
                           ImVec2(tip.x - back.x - across.x, tip.y - back.y - across.y), ink);
    std::snprintf(line, sizeof line, "%.1f m/s", static_cast<double>(view.windSpeed));
  } else {
    std::snprintf(line, sizeof line, "calm");
  }
  const LayoutRect dial{at.x - r * 1.25f, at.y - r * 1.25f, r * 2.5f, r * 2.5f};
  return Round(dial, PlacedLabel(list, ImVec2(at.x + r * 1.5f, at.y - text * 0.4f), line, text * 0.8f));
}

}  // namespace

std::string ShotFeedback(const ShotSeen& shot, bool lastGuard) {
  if (shot.killed) return lastGuard ? "Target down" : shot.word == "headshot" ? "Headshot" : "Kill";
  if (shot.word == "boom") return "Boom";
  if (shot.word == "wounded" || shot.word == "hit") return "Hit";
  char line[96];
  std::snprintf(line, sizeof line, "Miss: %.1f m %s, %.1f m %s", static_cast<double>(std::abs(shot.aboveAim)),
                shot.aboveAim < 0 ? "low" : "high", static_cast<double>(std::abs(shot.rightOfAim)),
                shot.rightOfAim < 0 ? "left" : "right");
  return line;
}

float HudOverlay::PixelsPerMil(float height, float magnification) {
  const float halfView =
      std::tan(glm::radians(WorldFrame::kReferenceFieldOfView) / 2.0f) / std::max(1.0f, magnification);
  return height / 2.0f / halfView * 0.001f;
}

void HudOverlay::Draw(engine::Engine& engine, ImDrawList& list, const HudFrame& frame) {
  const float w = frame.width, h = frame.height;
  const float unit = std::max(10.0f, h / 36.0f);
  // Every word of the display follows the player's text size; shapes and places keep to the unit.
  const float text = unit * frame.textScale;
  const HudPalette& palette = PaletteFor(frame.colourBlind);
  char line[128];
  places_ = {};
  // In the top right corner, clear of the top bar's name and coins; drawn last, over the scope.
  // None when the frame time is negative (a steady clock draws the same picture every run).
  const auto frameTime = [&] {
    if (frame.frameMilliseconds < 0) return;
    char time[32];
    std::snprintf(time, sizeof time, "%.1f ms", frame.frameMilliseconds);
    const float size = text * 0.7f, width = TextWidth(time, size);
    Label(list, ImVec2(w - width - 8, 4), time, size, IM_COL32(200, 230, 200, 220));
    places_.frameTime = {w - width - 8, 4, width, size};
  };

  MissionView view;
  messageWidget_ = nullptr;
  if (frame.fieldView || !mission_ || !mission_->View(view)) {
    lastHealth_ = -1;
    frameTime();
    return;
  }
  // Messages stand large in the top middle, over the scope too; the game's own line for them
  // would only repeat them among the weapon's controls.
  messageWidget_ = view.messageWidget;
  const ImVec2 centre(w / 2, h / 2);
  const bool scoped = frame.magnification >= kScopeFrom;
  if (frame.shotLanded) hitAt_ = frame.now;
  if (!frame.shotWords.empty()) {
    shotWords_ = frame.shotWords;
    shotAt_ = frame.now;
  }
  if (lastHealth_ >= 0 && view.health < lastHealth_ - 0.01f) {
    hurtAt_ = frame.now;
    // The flash points where the fire came from, as the game reports it.
    if (view.incomingFromDegrees) hurtAngle_ = *view.incomingFromDegrees - view.playerYawDegrees;
  }
  lastHealth_ = view.health;

  // The scope stands clear of the clock at the top and of a banner along the foot (7 % of the
  // height); its magnification is on the zoom slider.
  const float radius = h * kScopeGlass;
  if (scoped) {
    // The scope: a dark surround, a thin ring and a reticle with range marks.
    places_.scopeRadius = radius;
    const int segments = 96;
    // The dark round the glass: drawn with the world where there is one (ScopeGlass), which
    // then shades nothing there; otherwise here, opaque, seamless (no wedge may show its edge
    // as a thin line), over the whole screen.
    if (!frame.worldShown) {
      const ImDrawListFlags flags = list.Flags;
      list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
      list.AddCallback(OpaqueFromHere, nullptr);
      const float far = std::max(w, h);
      for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * glm::pi<float>() * static_cast<float>(i) / segments;
        const float a1 = 2 * glm::pi<float>() * static_cast<float>(i + 1) / segments;
        const ImVec2 p0(centre.x + std::cos(a0) * radius, centre.y + std::sin(a0) * radius);
        const ImVec2 p1(centre.x + std::cos(a1) * radius, centre.y + std::sin(a1) * radius);
        const ImVec2 q0(centre.x + std::cos(a0) * far, centre.y + std::sin(a0) * far);
        const ImVec2 q1(centre.x + std::cos(a1) * far, centre.y + std::sin(a1) * far);
        list.AddQuadFilled(p0, q0, q1, p1, IM_COL32(5, 5, 5, 255));
      }
      list.AddCallback(ImDrawCallback_ResetRenderState, nullptr);
      list.Flags = flags;
    }
    list.AddCircle(centre, radius, IM_COL32(20, 20, 20, 255), segments, 6.0f);
    const ImU32 reticle = IM_COL32(10, 10, 10, 235);
    list.AddLine(ImVec2(centre.x - radius, centre.y), ImVec2(centre.x - 14, centre.y), reticle, 2.0f);
    list.AddLine(ImVec2(centre.x + 14, centre.y), ImVec2(centre.x + radius, centre.y), reticle, 2.0f);
    list.AddLine(ImVec2(centre.x, centre.y - radius), ImVec2(centre.x, centre.y - 14), reticle, 2.0f);
    list.AddLine(ImVec2(centre.x, centre.y + 14), ImVec2(centre.x, centre.y + radius), reticle, 2.0f);
    // Holdover marks a mil apart below the centre (longer and numbered every fifth), and
    // windage marks a mil apart either side: a mil is a metre at a thousand metres, so a drop
    // of 0.6 m at 300 m is two marks down.
    const float perMil = PixelsPerMil(h, frame.magnification);
    // At a low power (or a large text) the marks stand closer than a number is tall: a number
    // is left out where it would lie on the cross or on the one above it.
    float numbersFrom = centre.y + 5;
    for (int mil = 1; perMil * static_cast<float>(mil) < radius * 0.9f && mil <= 20; ++mil) {
      const float d = perMil * static_cast<float>(mil);
      const float half = mil % 5 == 0 ? 11.0f : 6.0f;
      list.AddLine(ImVec2(centre.x - half, centre.y + d), ImVec2(centre.x + half, centre.y + d), reticle, 2.0f);
      if (const float top = centre.y + d - text * 0.35f; mil % 5 == 0 && top >= numbersFrom) {
        std::snprintf(line, sizeof line, "%d", mil);
        places_.milNumbers.push_back(PlacedLabel(list, ImVec2(centre.x + half + 3, top), line, text * 0.6f, reticle));
        numbersFrom = top + text * 0.6f;
      }
      if (mil <= 10) {
        list.AddLine(ImVec2(centre.x + d, centre.y - 4), ImVec2(centre.x + d, centre.y + 4), reticle, 1.5f);
        list.AddLine(ImVec2(centre.x - d, centre.y - 4), ImVec2(centre.x - d, centre.y + 4), reticle, 1.5f);
      }
    }
    list.AddCircleFilled(centre, 1.6f, IM_COL32(200, 20, 20, 255));
    // How far the line of fire meets something, under the reticle.
    if (view.rangeMetres >= 0) {
      std::snprintf(line, sizeof line, "%.0f m", static_cast<double>(view.rangeMetres));
      places_.range = PlacedLabel(
          list, ImVec2(centre.x - radius * 0.45f - TextWidth(line, text), centre.y + unit * 0.6f), line, text);
    }
    // The zero's line at the foot of the glass, its gap on the post, and low as its width lets
    // it stand inside the glass.
    std::snprintf(line, sizeof line, "zero %.0f m   1 mark = 1 mil", static_cast<double>(view.zeroMetres));
    const float zeroSize = text * 0.6f, zeroWidth = TextWidth(line, zeroSize);
    const float inside = radius * 0.96f;
    const float zeroY =
        std::min(radius * 0.86f, std::sqrt(std::max(0.0f, inside * inside - zeroWidth * zeroWidth / 4)) - zeroSize);
    places_.zero = PlacedLabel(list, ImVec2(centre.x - zeroWidth / 2, centre.y + zeroY), line, zeroSize);
    if (!view.breath.empty() && view.breath != "ready") {
      // Low left in the glass, ending short of the post however large the words are.
      const std::string said = "Breath " + view.breath;
      const float size = text * 0.8f;
      const float x = std::min(centre.x - radius * 0.7f, centre.x - unit * 0.5f - TextWidth(said.c_str(), size));
      places_.breath =
          PlacedLabel(list, ImVec2(x, centre.y + radius * 0.7f), said, size,
                      view.breath == "recovering" ? IM_COL32(255, 140, 110, 255) : IM_COL32(160, 220, 255, 255));
    }
  } else {
    // A small open cross: the enemy under it shows in the gap and just outside.
    const float inner = 4.0f, outer = kCrosshairReach;
    const ImU32 colour = IM_COL32(255, 255, 255, 230);
    list.AddLine(ImVec2(centre.x - outer, centre.y), ImVec2(centre.x - inner, centre.y), colour, 2.0f);
    list.AddLine(ImVec2(centre.x + inner, centre.y), ImVec2(centre.x + outer, centre.y), colour, 2.0f);
    list.AddLine(ImVec2(centre.x, centre.y - outer), ImVec2(centre.x, centre.y - inner), colour, 2.0f);
    list.AddLine(ImVec2(centre.x, centre.y + inner), ImVec2(centre.x, centre.y + outer), colour, 2.0f);
  }

  DrawGuardMarks(list, view, frame, unit, text, palette);

  // The hit marker: the rig's own, or a shot of ours that landed.
  auto* player = engine.FindFirstActive<fps::Player>();
  const bool rigMarker = player && player->hud && Active(player->hud->hitmarkerUiObj);
  if (rigMarker || frame.now - hitAt_ < 0.25) {
    for (const auto& [sx, sy] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
      list.AddLine(ImVec2(centre.x + sx * 7.0f, centre.y + sy * 7.0f),
                   ImVec2(centre.x + sx * 15.0f, centre.y + sy * 15.0f), palette.hit, 3.0f);
  }

  // What the last round did, under the crosshair for a moment, red for a hit, pale for a miss.
  if (const float age = static_cast<float>(frame.now - shotAt_); age < 2.0f && !shotWords_.empty()) {
    const int alpha = static_cast<int>(255 * std::min(1.0f, (2.0f - age) / 0.5f));
    const bool missed = shotWords_.rfind("Miss", 0) == 0;
    const float size = text * (missed ? 0.8f : 1.1f);
    Label(list, ImVec2(centre.x - TextWidth(shotWords_.c_str(), size) / 2, centre.y + h * 0.24f), shotWords_, size,
          missed ? IM_COL32(230, 230, 230, alpha) : (palette.hit & ~IM_COL32_A_MASK) | IM_COL32(0, 0, 0, alpha));
  }

  // Incoming fire: a red arc at the edge, toward the shooter, fading.
  if (const float age = static_cast<float>(frame.now - hurtAt_); age < 0.8f) {
    const int alpha = static_cast<int>(200 * (1.0f - age / 0.8f));
    const float at = glm::radians(hurtAngle_ - 90.0f);
    const float radius = h * 0.38f;
    list.PathArcTo(centre, radius, at - 0.45f, at + 0.45f, 24);
    list.PathStroke((palette.hit & ~IM_COL32_A_MASK) | IM_COL32(0, 0, 0, alpha), 0, 10.0f);
  }

  // Health, bottom left.
  const float barWidth = unit * 9;
  const ImVec2 bar(unit, h - unit * 4.2f);  // above the banner strip
  list.AddRectFilled(bar, ImVec2(bar.x + barWidth, bar.y + unit * 0.8f), IM_COL32(0, 0, 0, 150), 3);
  const float health = std::clamp(view.health / 100.0f, 0.0f, 1.0f);
  list.AddRectFilled(bar, ImVec2(bar.x + barWidth * health, bar.y + unit * 0.8f),
                     health > 0.3f ? palette.healthy : palette.hurt, 3);
  std::snprintf(line, sizeof line, "Health %d", static_cast<int>(std::lround(view.health)));
  // The words stack up from the bar, each as tall as the text size makes it.
  const float healthY = bar.y - unit * 0.1f - text;
  places_.health = Round(PlacedLabel(list, ImVec2(bar.x, healthY), line, text), {bar.x, bar.y, barWidth, unit * 0.8f});
  const float alarmY = healthY - unit * 0.4f - text * 0.9f;
  if (!view.alarm.empty()) {
    // What the guards know together, above the health: unseen, suspected or spotted.
    std::string alarm = view.alarm;
    for (auto& c : alarm) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    places_.alarm = PlacedLabel(list, ImVec2(bar.x, alarmY), alarm, text * 0.9f, StateColour(palette, view.alarm));
  }

  places_.wind = DrawWind(list, view, ImVec2(unit * 2.2f, unit * 8.0f), unit, text);
  // The weapon between shots: re-chambering, or a reload under way.
  if (view.reloading || view.chambering > 0.0f) {
    // Over the guards' word when it shows, never across it.
    const float size = text * 0.8f;
    const ImVec2 at(bar.x, (view.alarm.empty() ? healthY - unit * 0.5f : alarmY - unit * 0.3f) - size);
    const char* what = view.reloading ? "Reloading" : "Chambering";
    Label(list, at, what, size, IM_COL32(255, 220, 120, 255));
    float width = TextWidth(what, size);
    if (!view.reloading) {
      const float done = 1.0f - std::clamp(view.chambering, 0.0f, 1.0f);
      const ImVec2 from(at.x + width + unit * 0.5f, at.y + text * 0.3f);
      list.AddRectFilled(from, ImVec2(from.x + unit * 4, from.y + unit * 0.35f), IM_COL32(0, 0, 0, 150));
      list.AddRectFilled(from, ImVec2(from.x + unit * 4 * done, from.y + unit * 0.35f), IM_COL32(255, 220, 120, 230));
      width += unit * 4.5f;
    }
    places_.betweenShots = {at.x, at.y, width, size};
  }
  // Messages: under the clock over the open view; through the scope, in the dark beside it,
  // so no word lies across the reticle.
  const float besideScope = centre.x - radius;  // the width of the dark left of the scope
  float y = scoped ? centre.y - radius * 0.5f : h * 0.1f;
  const float messageSize = text;
  for (const auto& message : view.messages) {
    ImFont* font = ImGui::GetFont();
    const float wrap = scoped ? std::max(besideScope - 2 * unit, unit * 6) : w - 2 * unit;
    const ImVec2 size = font->CalcTextSizeA(messageSize, FLT_MAX, wrap, message.c_str());
    const ImVec2 at(scoped ? std::max(unit * 0.5f, (besideScope - size.x) / 2) : centre.x - size.x / 2, y);
    const ImU32 ink = IM_COL32(255, 230, 140, 255);
    list.AddText(font, messageSize, ImVec2(at.x + 1.5f, at.y + 1.5f), kShadow, message.c_str(), nullptr, wrap);
    list.AddText(font, messageSize, at, ink, message.c_str(), nullptr, wrap);
    places_.messages.push_back({at.x, at.y, size.x, size.y});
    y += size.y + unit * 0.3f;
  }

  DrawCaptions(list, frame, unit, text, scoped);

  // The minimap, when the level shows one: north up, the player in the middle with the line
  // of fire, and wide enough for every guard still standing (it is there to find them), in
  // 50 m steps so it does not breathe with every step a guard takes.
  bool minimap = false;
  engine.Walk([&](engine::GameObject& o) {
    if (o.name == "MiniMap") minimap = true;
    return !minimap;
  });
  if (minimap) {
    const float r = unit * 4;
    // Under the Pause button in the top right corner, beside the scope too.
    const ImVec2 at(w - r - unit, unit * 6 + r);
    places_.minimap = {at.x - r, at.y - r, 2 * r, 2 * r + unit * 0.2f + text * 0.7f};
    list.AddCircleFilled(at, r, IM_COL32(20, 30, 20, 170), 48);
    list.AddCircle(at, r, IM_COL32(200, 220, 200, 200), 48, 2);
    const MapMark* self = nullptr;
    for (const auto& m : view.marks)
      if (m.kind == MapMark::Kind::Player) self = &m;
    float metres = 50.0f;
    for (const auto& m : view.marks)
      if (self && m.kind == MapMark::Kind::Enemy)
        metres = std::max(metres, std::ceil(std::hypot(m.x - self->x, m.z - self->z) * 1.1f / 50.0f) * 50.0f);
    metres = std::min(metres, 400.0f);
    const float yaw = glm::radians(view.playerYawDegrees);
    list.AddLine(at, ImVec2(at.x + std::sin(yaw) * r, at.y - std::cos(yaw) * r), IM_COL32(255, 255, 255, 120), 1.5f);
    std::snprintf(line, sizeof line, "%.0f m", metres);
    Label(list, ImVec2(at.x - TextWidth(line, text * 0.7f) / 2, at.y + r + unit * 0.2f), line, text * 0.7f);
    for (const auto& m : view.marks) {
      if (!self) break;
      const float dx = (m.x - self->x) / metres, dz = (m.z - self->z) / metres;
      if (dx * dx + dz * dz > 1) continue;
      // Each kind by its shape as well as its colour; the player's arrow along his line of fire.
      const bool self = m.kind == MapMark::Kind::Player;
      DrawShape(list, ShapeOf(m.kind), ImVec2(at.x + dx * r, at.y - dz * r), unit * (self ? 0.3f : 0.25f),
                ColourOf(palette, m.kind), self ? yaw : 0.0f);
    }
  }
  frameTime();
}

// The sounds in words, low in the middle of the open view, between the line a landed round
// leaves and the banner; through the scope in the dark right of the glass, clear of the reticle.
void HudOverlay::DrawCaptions(ImDrawList& list, const HudFrame& frame, float unit, float text, bool scoped) {
  const float size = text * 0.85f;
  const float radius = frame.height * kScopeGlass;
  const float leftOfDark = frame.width / 2 + radius + unit * 0.5f;
  float y = scoped ? frame.height * 0.58f : frame.height * 0.8f;
  for (const std::string& caption : frame.captions) {
    const std::string said = "[" + caption + "]";
    const float width = TextWidth(said.c_str(), size);
    const float x = scoped ? leftOfDark : (frame.width - width) / 2;
    list.AddRectFilled(ImVec2(x - unit * 0.3f, y - unit * 0.1f),
                       ImVec2(x + width + unit * 0.3f, y + size + unit * 0.1f), IM_COL32(0, 0, 0, 150), 4.0f);
    Label(list, ImVec2(x, y), said, size);
    places_.captions.push_back({x, y, width, size});
    y += size + unit * 0.3f;
  }
}

// Over each guard in plain view (nothing solid between the eye and his head), a small
// downward wedge in the colour of what he knows, hollow while he knows nothing, and his number
// with the sign of what he knows; through the scope it stays inside the glass.
void HudOverlay::DrawGuardMarks(ImDrawList& list, const MissionView& view, const HudFrame& frame, float unit,
                                float text, const HudPalette& palette) {
  if (!frame.worldShown) return;
  const bool scoped = frame.magnification >= kScopeFrom;
  const ImVec2 centre(frame.width / 2, frame.height / 2);
  const float glass = frame.height * kScopeGlass;
  const float size = unit * 0.45f, numberSize = text * 0.7f;
  struct Mark {
    const GuardReport* guard;
    ImVec2 at;  // the wedge's tip, over his head
    std::string number;
  };
  std::vector<Mark> marks;
  for (const GuardReport& guard : view.guards) {
    if (!guard.inSight) continue;
    const glm::vec4 clip = frame.viewProjection * glm::vec4(guard.headX, guard.headY + kMarkAbove, guard.headZ, 1.0f);
    if (clip.w <= 0.05f) continue;  // behind the eye
    const glm::vec2 ndc(clip.x / clip.w, clip.y / clip.w);
    if (std::abs(ndc.x) > 1.0f || std::abs(ndc.y) > 1.0f) continue;
    const ImVec2 at((ndc.x + 1.0f) * 0.5f * frame.width, (1.0f - ndc.y) * 0.5f * frame.height);
    if (scoped && std::hypot(at.x - centre.x, at.y - centre.y) > glass) continue;
    marks.push_back({&guard, at, std::to_string(guard.number) + std::string(StateSign(guard.state))});
  }
  // The nearest guard's number keeps its place over him; farther ones standing close by on
  // screen stack above it, each with a thin line down to its wedge.
  std::stable_sort(marks.begin(), marks.end(),
                   [](const Mark& a, const Mark& b) { return a.guard->range < b.guard->range; });
  std::vector<LayoutRect> wanted;
  for (const Mark& m : marks) {
    const float width = TextWidth(m.number.c_str(), numberSize);
    wanted.push_back({m.at.x - width / 2, m.at.y - size * 1.6f - unit * 0.1f - numberSize, width, numberSize});
  }
  const std::vector<LayoutRect> placed = StackLabels(wanted, unit * 0.15f);
  for (size_t i = 0; i < marks.size(); ++i) {
    const ImVec2 at = marks[i].at;
    const std::string& state = marks[i].guard->state;
    const ImU32 colour = StateColour(palette, state);
    list.AddTriangleFilled(ImVec2(at.x - size, at.y - size * 1.6f), ImVec2(at.x + size, at.y - size * 1.6f), at,
                           IM_COL32(0, 0, 0, 160));
    const ImVec2 left(at.x - size * 0.75f, at.y - size * 1.4f), right(at.x + size * 0.75f, at.y - size * 1.4f);
    const ImVec2 tip(at.x, at.y - size * 0.2f);
    if (StateFilled(state))
      list.AddTriangleFilled(left, right, tip, colour);
    else
      list.AddTriangle(left, right, tip, colour, 2.0f);
    const LayoutRect& label = placed[i];
    const bool lifted = label.y < wanted[i].y;
    // Through the scope a number lifted out of the glass is left out: the wedge still shows him.
    if (lifted && scoped &&
        std::hypot(std::max(std::abs(label.x - centre.x), std::abs(label.x + label.width - centre.x)),
                   std::max(std::abs(label.y - centre.y), std::abs(label.y + label.height - centre.y))) > glass)
      continue;
    if (lifted)
      list.AddLine(ImVec2(at.x, label.y + label.height), ImVec2(at.x, at.y - size * 1.6f),
                   (colour & ~IM_COL32_A_MASK) | IM_COL32(0, 0, 0, 150), 1.0f);
    places_.guardMarks.push_back(PlacedLabel(list, ImVec2(label.x, label.y), marks[i].number, numberSize, colour));
  }
}

}  // namespace app
