#pragma once
// One frame of terminal play drawn onto a canvas: the panels' widgets, the mission's map and
// heads-up lines, brief notices, an ad on top, and the help bar of the keys that work now.
// Pure drawing: the curses host and the tests feed it the same scene.

#include <optional>
#include <string>
#include <vector>

#include "HostProbes.h"
#include "terminal/TerminalCanvas.h"
#include "terminal/TerminalLayout.h"
#include "terminal/TerminalMapScale.h"

namespace engine {
class InputField;
}

namespace app {

// Where the last shot landed, marked on the map for a moment.
struct ShotImpact {
  float x = 0, z = 0;
};

struct TerminalScene {
  std::vector<engine::Component*> widgets;  // reachable, in scene order
  const engine::Component* focused = nullptr;
  const engine::InputField* editing = nullptr;
  std::string edited;  // the name being typed into `editing`
  // Drawn with another label: a cut-scene's Skip says what it does.
  const engine::Component* skipAndStart = nullptr;
  const MissionView* mission = nullptr;  // null outside a mission
  int metresPerColumn = 1;               // the map's scale, when `mapScale` is null
  MapScale* mapScale = nullptr;          // else chosen here, `seconds` after the last frame
  float seconds = 0;
  std::optional<ShotImpact> impact;
  std::vector<ShownAd> ads;
  std::vector<std::string> notices;  // brief words: the last shot, a key taken, an address opened
  std::vector<std::string> help;     // the keys that work now, one item each
};

struct DrawnScreen {
  std::vector<LaidOutWidget> layout;  // for mouse clicks
  int widgetTop = 0;                  // screen row of the layout's row 0
  int metresPerColumn = 1;            // the map's scale as drawn
};

DrawnScreen DrawTerminal(TerminalCanvas& canvas, const TerminalScene& scene);

// The help items laid into lines of at most `columns`, an item never split across lines.
std::vector<std::string> HelpLines(const std::vector<std::string>& items, int columns, int maxLines);

// The legend of the map's marks.
std::string MapLegend();

// The map's letter for a guard by what he knows: U unaware, S suspicious, A alerted, L lost
// the player (searching).
const char* GuardLetter(const std::string& state);
// The heads-up line of the standing guards by number, "Guards:  1 U 74m 355deg +3m  2 A 75m 6deg cover",
// and what the letters say.
std::string GuardListLine(const std::vector<GuardReport>& guards);

// Compass words for a bearing: 0 ahead of the map's top, clockwise ("ahead", "right", "behind left").
std::string BearingWords(float relativeDegrees);

// Degrees an arrow press turns the aim at the zoom: one unzoomed, finer as the scope closes in
// (by the zoom to the power 1.5, so the middle of the scope stays quick to sweep), never under
// 0.01: a head at 500 m is 0.03 degrees across.
float TerminalAimStep(float magnification);

}  // namespace app
