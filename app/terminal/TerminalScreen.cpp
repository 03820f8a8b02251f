/*
 * Turns a scene into characters on a canvas: map, heads-up lines, controls, notices, help and ads.
 * DrawTerminal first adds up the rows that everything but the map needs, gives the map what is
 * left, then draws downwards, so that sum must agree with the lines HudLines really returns. Where
 * two things share a cell the later one wins, which is why the player's mark ends the map and
 * full-screen ads end the frame. The layout, its top row and the map scale go back to the caller.
 */
#include "terminal/TerminalScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "terminal/TerminalMapScale.h"
#include "TextFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"

namespace app {
namespace {

constexpr float kPi = 3.14159265f;

float Wrapped360(float degrees) {
  // The inner fmod leaves a value between -360 and 360, and adding 360 before the second makes it
  // positive: -90 becomes 270. From 359.95 up the result is 0, so one decimal never prints as
  // 360.0.
  const float d = std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
  return d >= 359.95f ? 0.0f : d;
}

std::string Degrees(float degrees, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(degrees));
  std::string out = text;
  // A small negative value rounds to a zero that keeps its sign: -0.04 to one decimal prints
  // "-0.0", and the minus is taken off.
  if (out == "-0" || out == "-0.0" || out == "-0.00") out.erase(0, 1);
  return out;
}

// Fine enough that every aim step at the zoom shows (see the terminal's keys).
int AimDecimals(float magnification) {
  const float step = TerminalAimStep(magnification);
  // The limits sit just under 1 and 0.1 so that float rounding cannot cost a decimal.
  // Magnification 1 steps by 1 degree and needs no decimals, 4 steps by 0.125 and gets one, 9
  // steps by about 0.037 and gets two.
  return step >= 0.999f ? 0 : step >= 0.099f ? 1 : 2;
}

// Draws the map around the player and returns its metres per column, which HudLines prints and the
// caller hands on. Without a player mark the centre is 0, 0.
int DrawMap(TerminalCanvas& canvas, const TerminalScene& scene, int rows) {
  const MissionView& view = *scene.mission;
  const int columns = canvas.Columns();
  float px = 0, pz = 0;
  for (const auto& m : view.marks)
    if (m.kind == MapMark::Kind::Player) px = m.x, pz = m.z;
  const int wanted = ScaleShowingTargets(view.marks, px, pz, rows, columns);
  // Settled before the size check below, so the heads-up lines have a scale to name even when no
  // row is left for the map.
  const int scale = scene.mapScale ? scene.mapScale->Update(wanted, scene.seconds) : scene.metresPerColumn;
  if (rows <= 0 || columns <= 0) return scale;
  const auto cell = [&](float x, float z, int& row, int& column) {
    return MapCell(x, z, px, pz, scale, rows, columns, row, column);
  };
  const std::string ground(static_cast<size_t>(columns), '.');
  for (int r = 0; r < rows; ++r) canvas.Put(r, 0, ground, columns, Ink::Dim);

  // Boxes as footprints, their height in metres at the middle where it fits.
  for (const auto& box : view.boxes) {
    int top = 0, left = 0, bottom = 0, right = 0;
    // One sum tests all four edges: a NaN or an infinity in any of them makes it non-finite, and
    // such a box has no cells to fill.
    if (!std::isfinite(box.minX + box.maxX + box.minZ + box.maxZ)) continue;
    // Larger z lies further up the map, so maxZ gives the top row and minZ the bottom. The results
    // are ignored because a corner may lie off the map while part of the box is on it; the row and
    // column are needed either way.
    cell(box.minX, box.maxZ, top, left);
    cell(box.maxX, box.minZ, bottom, right);
    if (bottom < 0 || top >= rows || right < 0 || left >= columns) continue;  // off the map
    top = std::max(top, 0), left = std::max(left, 0);
    bottom = std::min(bottom, rows - 1), right = std::min(right, columns - 1);
    for (int r = top; r <= bottom; ++r)
      for (int c = left; c <= right; ++c) canvas.Put(r, c, "#", 1, Ink::Box);
    const std::string height = std::to_string(static_cast<int>(std::lround(box.top)));
    const int width = right - left + 1;
    // The number is centred only where it fits: a box over columns 10 to 14 is 5 wide, so "12"
    // starts at column 11.
    if (bottom >= top && width >= static_cast<int>(height.size()))
      canvas.Put((top + bottom) / 2, left + (width - static_cast<int>(height.size())) / 2, height, width, Ink::Box);
  }

  // The line of fire, so a shot can be lined up with a mark.
  const float yaw = view.playerYawDegrees * kPi / 180.0f;
  // Starts one column out from the player and goes half a column at a time, which leaves no gaps.
  // It stops at the map's edge, or at 400 columns' worth of metres at the latest: at scale 2 that
  // is 1 m a step, up to 800 m.
  for (float along = static_cast<float>(scale); along < 400.0f * static_cast<float>(scale);
       along += static_cast<float>(scale) * 0.5f) {
    int row = 0, column = 0;
    // Yaw 0 points along +z, up the map, and 90 along +x, to the right, so x takes the sine and z
    // the cosine.
    if (!cell(px + std::sin(yaw) * along, pz + std::cos(yaw) * along, row, column)) break;
    canvas.Put(row, column, "+", 1, Ink::Fire);
  }

  const auto glyphOf = [](MapMark::Kind kind, Ink& ink) -> const char* {
    switch (kind) {
      case MapMark::Kind::Enemy: ink = Ink::Enemy; return "E";
      case MapMark::Kind::Barrel: ink = Ink::Explosive; return "B";
      case MapMark::Kind::Mine: ink = Ink::Explosive; return "*";
      case MapMark::Kind::Key: ink = Ink::Friendly; return "k";
      case MapMark::Kind::Hostage: ink = Ink::Friendly; return "H";
      case MapMark::Kind::Player: ink = Ink::Player; return "^";
    }
    return "?";
  };
  for (const auto& m : view.marks) {
    if (m.kind == MapMark::Kind::Player) continue;
    if (m.kind == MapMark::Kind::Enemy && !view.guards.empty()) continue;  // drawn by what they know below
    int row = 0, column = 0;
    Ink ink = Ink::Plain;
    const char* glyph = glyphOf(m.kind, ink);
    if (cell(m.x, m.z, row, column)) canvas.Put(row, column, glyph, 1, ink);
  }
  for (const auto& g : view.guards) {
    int row = 0, column = 0;
    if (cell(g.x, g.z, row, column)) canvas.Put(row, column, GuardLetter(g.state), 1, Ink::Enemy);
  }
  if (scene.impact) {
    int row = 0, column = 0;
    if (cell(scene.impact->x, scene.impact->z, row, column)) canvas.Put(row, column, "x", 1, Ink::Impact);
  }
  // The player last: nothing standing in the player's cell may hide where the player is.
  int row = 0, column = 0;
  if (cell(px, pz, row, column)) {
    const float heading = Wrapped360(view.playerYawDegrees);
    // Each arrow covers 45 degrees to either side of its direction: 44 still gives "^", 45 gives
    // ">", and 315 is "^" again.
    const char* glyph = heading < 45 || heading >= 315 ? "^" : heading < 135 ? ">" : heading < 225 ? "v" : "<";
    canvas.Put(row, column, glyph, 1, Ink::Player);
  }
  return scale;
}

// Where the target nearest the aim stands against it, "guard 2 is 2.5 deg above, 0.4 deg left",
// to the tenth of a degree unzoomed and as finely as the aim steps through the scope. The pitch
// comes first: a narrow terminal cuts the line's end.
std::string NearestWords(const MissionView& view, int decimals) {
  std::string words = SanitizeForTerminal(view.nearestTarget) + " is ";
  const std::string up = Degrees(std::abs(view.nearestAboveDegrees), decimals);
  const std::string right = Degrees(std::abs(view.nearestRightDegrees), decimals);
  const std::string none = Degrees(0, decimals);
  // Compares the rounded text, not the numbers, so an offset that would print as zero counts as
  // none: 0.04 degrees at one decimal is on the aim.
  if (up == none && right == none) return words + "on the aim";
  if (up != none) words += up + " deg " + (view.nearestAboveDegrees > 0 ? "above" : "below");
  if (up != none && right != none) words += ", ";
  if (right != none) words += right + " deg " + (view.nearestRightDegrees > 0 ? "right" : "left");
  return words;
}

// "Unseen", "Suspected", "Spotted!": what the guards know together.
std::string AlarmWords(const std::string& alarm) {
  if (alarm == "spotted") return "Spotted!";
  if (alarm == "suspected") return "Suspected";
  // Any other state, not just an unseen one, reads as unseen.
  return "Unseen";
}

// The heads-up lines under the map.
std::vector<std::pair<std::string, Ink>> HudLines(const TerminalScene& scene, int scale, int columns) {
  // Gives four lines, and a fifth when there are guards. DrawTerminal sets aside rows by that
  // count (kHudRows), so a line added here must be added there too.
  const MissionView& view = *scene.mission;
  std::vector<std::pair<std::string, Ink>> lines;
  std::string first = "Health " + ShortestNumber(std::round(view.health));
  if (!view.weapon.empty()) {
    first += "   " + SanitizeForTerminal(view.weapon);
    if (view.spreadDegrees > 0.0f) first += " spread " + Degrees(view.spreadDegrees, 2) + " deg";
  }
  if (view.reloading)
    first += "   Reloading";
  else if (view.chambering > 0.0f)
    first += "   Chambering";
  if (!view.clock.empty()) first += "   Clock " + SanitizeForTerminal(view.clock);
  if (view.crouched) first += "   Crouched";
  if (view.playerFeetHeight > 0.3f)
    first += "   Standing " + std::to_string(static_cast<int>(std::lround(view.playerFeetHeight))) + " m up";
  if (!view.alarm.empty()) first += "   " + AlarmWords(view.alarm);
  lines.emplace_back(first, Ink::Bold);

  const int decimals = AimDecimals(view.magnification);
  const auto aimLine = [&](const std::string& unit, const std::string& gap) {
    std::string aim = "Bearing " + Degrees(Wrapped360(view.playerYawDegrees), decimals) + unit + gap + "Pitch " +
                      Degrees(view.aimPitchDegrees, decimals) + unit;
    if (view.magnification > 1.01f) aim += gap + "Zoom x" + ShortestNumber(std::round(view.magnification * 10) / 10);
    if (!view.nearestTarget.empty()) aim += gap + NearestWords(view, std::max(decimals, 1));
    return aim;
  };
  // A narrow terminal would cut the way to turn to the target off the line's end: the bearing
  // and pitch give up their units and some room first.
  std::string aim = aimLine(" deg", "   ");
  // Tried once only: if the shorter form is still too wide, DrawTerminal cuts its end with an
  // ellipsis.
  if (DisplayWidth(aim) > columns) aim = aimLine("", "  ");
  lines.emplace_back(aim, Ink::Bold);

  // The scale first, so it is never the part cut off.
  std::string third = "Map: 1 column = " + std::to_string(scale) + " m, 1 row = " + std::to_string(2 * scale) + " m";
  const std::string meets = view.lineOfFire.empty() ? "nothing in range" : SanitizeForTerminal(view.lineOfFire);
  lines.emplace_back(third + "   Aim at: " + meets, Ink::Bold);
  if (!view.guards.empty()) lines.emplace_back(GuardListLine(view.guards), Ink::Bold);

  // What the shot must allow for, most needed first: the wind, the breath, the drift of the aim
  // (the line of fire above follows it), then the scope's zero and the holdover by range.
  char wind[64];
  // Below 0.05 the speed would print as 0.0, so it is called calm. Otherwise the bearing is
  // rounded and wrapped once more, since 359.7 rounds to 360 and must read 000; the words in
  // brackets are relative to where the player faces.
  if (view.windSpeed >= 0.05f)
    std::snprintf(wind, sizeof wind, "Wind %.1f m/s from %03d (%s)", static_cast<double>(view.windSpeed),
                  static_cast<int>(std::lround(Wrapped360(view.windFrom))) % 360,
                  BearingWords(view.windFrom - view.playerYawDegrees).c_str());
  else
    std::snprintf(wind, sizeof wind, "Wind calm");
  char drift[64];
  // The sign goes into the word and the number is printed without it: -0.3 across reads "0.3
  // left".
  std::snprintf(drift, sizeof drift, "Drift %.1f %s %.1f %s mil", static_cast<double>(std::abs(view.swayMils.x)),
                view.swayMils.x < 0 ? "left" : "right", static_cast<double>(std::abs(view.swayMils.y)),
                view.swayMils.y < 0 ? "down" : "up");
  std::string fourth = std::string(wind) + "   Breath " + (view.breath.empty() ? "ready" : view.breath) + "   " + drift;
  if (view.zeroMetres > 0) fourth += "   Zero " + ShortestNumber(std::round(view.zeroMetres)) + " m";
  if (!view.holdover.empty()) fourth += "   Hold mil: " + view.holdover;
  lines.emplace_back(fourth, Ink::Plain);
  return lines;
}

void DrawAd(TerminalCanvas& canvas, const ShownAd& ad) {
  // The box is at most 9 by 50 and leaves a margin around it: on 80 columns by 24 rows it starts
  // at row 7, column 15.
  const int height = std::min(canvas.Rows() - 2, 9);
  const int width = std::min(canvas.Columns() - 4, 50);
  if (height <= 0 || width <= 0) {
    // Too small for a box: the words alone, as far as they go.
    canvas.Put(0, 0, "AD [w] watch [s] skip [c] close", canvas.Columns(), Ink::Ad);
    return;
  }
  const int top = (canvas.Rows() - height) / 2;
  const int left = (canvas.Columns() - width) / 2;
  const std::string blank(static_cast<size_t>(width), ' ');
  for (int r = 0; r < height; ++r) canvas.Put(top + r, left, blank, width, Ink::Ad);
  canvas.Put(top + 1, left + 2, "ADVERTISEMENT", width - 4, Ink::Ad);
  canvas.Put(top + 3, left + 2, ad.network + " " + ad.format, width - 4, Ink::Ad);
  canvas.Put(top + 5, left + 2, "[w] watch   [s] skip   [c] close", width - 4, Ink::Ad);
}

bool Contains(const std::vector<const engine::Component*>& list, const engine::Component* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

std::vector<std::string> HelpLines(const std::vector<std::string>& items, int columns, int maxLines) {
  std::vector<std::string> lines;
  if (columns <= 0 || maxLines <= 0) return lines;
  std::string line;
  for (const auto& item : items) {
    std::string joined = line;
    if (!joined.empty()) joined += "  ";
    joined += item;
    // Items are packed in order and never split between lines. At 20 columns, two items of 8 take
    // 18 with the gap; a third would make 28 and starts the next line.
    if (!line.empty() && DisplayWidth(joined) > columns) {
      lines.push_back(line);
      // The items not yet placed are dropped here, so the caller should list the ones that matter
      // most first.
      if (static_cast<int>(lines.size()) == maxLines) return lines;
      line = item;
    } else {
      line = joined;
    }
  }
  if (!line.empty()) lines.push_back(FitWithEllipsis(line, columns));
  return lines;
}

float TerminalAimStep(float magnification) {
  // A NaN, an infinity or anything below 1 counts as no zoom, which keeps the root and the
  // division below well defined.
  const float m = std::max(1.0f, std::isfinite(magnification) ? magnification : 1.0f);
  // The step shrinks faster than the zoom grows: 1 degree at x1, 0.125 at x4. At x25 it would be
  // 0.008, so the floor of 0.01 holds, the finest that two decimals can show.
  return std::max(0.01f, 1.0f / (m * std::sqrt(m)));
}

// The player's mark points the way the player faces.
std::string MapLegend() { return "^>v< you  USAL guard  B barrel  * mine  k key  H hostage  # box  + aim  x shot"; }

const char* GuardLetter(const std::string& state) {
  if (state == "suspicious") return "S";
  if (state == "alerted") return "A";
  if (state == "searching") return "L";  // lost the player
  // A state not named above counts as unaware.
  return "U";
}

std::string GuardListLine(const std::vector<GuardReport>& guards) {
  std::string line = "Guards:";
  for (const auto& g : guards) {
    line += "  " + std::to_string(g.number) + " " + GuardLetter(g.state) + " " +
            std::to_string(static_cast<int>(std::lround(g.range))) + "m " +
            std::to_string(static_cast<int>(std::lround(g.bearing)) % 360) + "deg";
    const int up = static_cast<int>(std::lround(g.height));
    // A negative number brings its own minus, so only a plus has to be added: 3 reads " +3m", -2
    // reads " -2m", and a height that rounds to 0 is left out.
    if (up != 0) line += (up > 0 ? " +" : " ") + std::to_string(up) + "m";
    if (g.cover) line += " cover";
    if (g.wounded) line += " hurt";
  }
  return line + "   (U unaware  S suspicious  A alerted  L searching)";
}

std::string BearingWords(float relativeDegrees) {
  static const char* const words[] = {"ahead",  "ahead right", "right", "behind right",
                                      "behind", "behind left", "left",  "ahead left"};
  // Adding half a sector centres each word on its direction, and the remainder brings the last
  // half sector back to the first: 350 becomes 372.5, sector 8, which is 0, "ahead"; 22.5 becomes
  // 45, sector 1, "ahead right".
  const int sector = static_cast<int>(std::floor((Wrapped360(relativeDegrees) + 22.5f) / 45.0f)) % 8;
  return words[sector];
}

DrawnScreen DrawTerminal(TerminalCanvas& canvas, const TerminalScene& scene) {
  DrawnScreen drawn;
  const int rows = canvas.Rows();
  const int columns = canvas.Columns();
  if (rows <= 0 || columns <= 0) return drawn;

  // Controls the mission view already shows are left out, so they are neither drawn twice nor
  // given a place in the layout.
  std::vector<engine::Component*> widgets;
  for (auto* widget : scene.widgets)
    if (!scene.mission || !Contains(scene.mission->shownByView, widget)) widgets.push_back(widget);
  drawn.layout = LayOut(widgets, columns);
  if (scene.skipAndStart)
    for (auto& w : drawn.layout)
      if (w.widget == scene.skipAndStart) {
        w.lines = {FitWithEllipsis("[ Skip and start ]", columns)};
        // The width must follow the new label, as the pass below places the row's later controls
        // by it.
        w.width = DisplayWidth(w.lines.front());
      }
  // Relabelling may widen a button: flow the row again from its left end.
  for (size_t i = 1; i < drawn.layout.size(); ++i) {
    auto& w = drawn.layout[i];
    const auto& before = drawn.layout[i - 1];
    // Going from left to right, one pass is enough, since each control sees its neighbour's final
    // place. With an 18-column button at column 0, a control at column 10 moves to 19, one blank
    // column after it.
    if (w.row == before.row && w.column <= before.column + before.width) w.column = before.column + before.width + 1;
  }

  const std::vector<std::string> help = HelpLines(scene.help, columns, 2);
  const bool banner = std::any_of(scene.ads.begin(), scene.ads.end(), [](const ShownAd& ad) { return !ad.fullScreen; });
  const int bottomRows = static_cast<int>(help.size()) + (banner ? 1 : 0);

  int row = 0;
  if (scene.mission) {
    std::vector<std::string> messages;
    for (const auto& m : scene.mission->messages) messages.push_back(SanitizedPrefix(m, static_cast<size_t>(columns)));
    const int kHudRows = scene.mission->guards.empty() ? 4 : 5;  // HudLines
    // With 24 rows, no guards, one message, two notices, three rows of controls and two of help,
    // this is 4 + 1 + 1 + 2 + 3 + 2 = 13, and the map gets 11. The lone 1 is the legend.
    const int below = kHudRows + 1 + static_cast<int>(messages.size()) + static_cast<int>(scene.notices.size()) +
                      LaidOutRows(drawn.layout) + bottomRows;
    // When the rest already needs every row, the map vanishes and the heads-up lines start at row
    // 0.
    const int mapRows = std::max(0, rows - below);
    // Must come before HudLines, which prints the scale found here.
    drawn.metresPerColumn = DrawMap(canvas, scene, mapRows);
    row = mapRows;
    const auto hud = HudLines(scene, drawn.metresPerColumn, columns);
    for (const auto& [line, ink] : hud) canvas.Put(row++, 0, FitWithEllipsis(line, columns), columns, ink);
    canvas.Put(row++, 0, FitWithEllipsis(MapLegend(), columns), columns, Ink::Dim);
    for (const auto& m : messages) canvas.Put(row++, 0, FitWithEllipsis(m, columns), columns, Ink::Explosive);
  }
  if (!scene.mission || !scene.notices.empty()) {
    // Notices sit under the mission lines, or above the help bar on the menus.
    int at = scene.mission ? row : rows - bottomRows - static_cast<int>(scene.notices.size());
    for (const auto& notice : scene.notices)
      canvas.Put(at++, 0, FitWithEllipsis(SanitizeForTerminal(notice), columns), columns, Ink::Bold);
    // Only a mission moves the controls below its notices. On the menus row stays 0, as the
    // notices there are placed from the bottom.
    if (scene.mission) row = at;
  }

  // Rows in the layout count from this one, so a caller matching a screen row to a control has to
  // subtract it.
  drawn.widgetTop = row;
  for (const auto& w : drawn.layout) {
    const bool isFocused = w.widget == scene.focused;
    const bool isEditing = scene.editing && w.widget == scene.editing;
    // The focus outranks the other inks; without it, images are filled and buttons that cannot
    // take the focus are dimmed.
    Ink ink = isFocused ? Ink::Focus : Ink::Plain;
    if (!isFocused && dynamic_cast<engine::Image*>(w.widget)) ink = Ink::Fill;
    if (!isFocused && !w.focusable && dynamic_cast<engine::Button*>(w.widget)) ink = Ink::Dim;
    int r = row + w.row;
    if (isEditing) {
      const std::string typing = SanitizedPrefix(scene.editing->label, static_cast<size_t>(columns)) + ": [" +
                                 SanitizeForTerminal(scene.edited) + "_]";
      // The end of what is typed stays in sight.
      std::string shown = typing;
      const int room = columns - w.column;
      if (DisplayWidth(shown) > room) {
        // Keep the last glyphs that fit beside the ellipsis.
        const int keep = room - DisplayWidth(Ellipsis());
        size_t from = shown.size();
        int used = 0;
        while (from > 0) {
          // In UTF-8 the later bytes of a character have the form 10xxxxxx, so stepping back over
          // them finds its first byte and no character is cut in half.
          size_t start = from - 1;
          while (start > 0 && (static_cast<unsigned char>(shown[start]) & 0xC0) == 0x80) --start;
          const int w = DisplayWidth(std::string_view(shown).substr(start, from - start));
          if (used + w > keep) break;
          used += w;
          from = start;
        }
        shown = std::string(Ellipsis()) + shown.substr(from);
      }
      canvas.Put(r, w.column, shown, columns - w.column, ink);
      // The typed line stands in for the control's own lines, so those are not drawn over it.
      continue;
    }
    for (const auto& line : w.lines) canvas.Put(r++, w.column, line, columns - w.column, ink);
  }

  int bottom = rows - bottomRows;
  for (const auto& ad : scene.ads)
    if (!ad.fullScreen) canvas.Put(bottom, 0, "[ad: " + ad.network + " " + ad.format + "]", columns, Ink::Dim);
  // Moves down once however many banners there are, matching the single row counted in bottomRows,
  // so that the help lines end on the last row.
  if (banner) ++bottom;
  for (const auto& line : help) canvas.Put(bottom++, 0, line, columns, Ink::Dim);
  for (const auto& ad : scene.ads)
    if (ad.fullScreen) DrawAd(canvas, ad);
  return drawn;
}

}  // namespace app
