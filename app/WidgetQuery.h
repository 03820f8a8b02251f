#pragma once
// The widgets a player can see and reach right now, and how the host names them.

#include <string>
#include <vector>

#include "HostProbes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"

namespace app {

// Active widgets in scene order, without the images that are a button's face; none while a
// full-screen ad covers the game.
std::vector<engine::Component*> ReachableWidgets(engine::Engine& engine, const AdScreen* ads);

// A widget's stable id: the names of its object and of the objects above it, from the scene's
// root ("Canvas/MainMenu/Play"). A label is what the player reads and may change with the
// screen's state; the id stays, and tells apart buttons of one label on different panels.
std::string WidgetId(const engine::Component& widget);

// Whether `word` names a widget with this id and label: "@TAIL" names it by the end of its id,
// at a name boundary ("@MainMenu/Play", "@Play"); any other word by its whole label.
bool Names(const std::string& word, const std::string& id, const std::string& label);

// The first reachable button named by the first word that names one (interactable ones only
// when asked), or null.
engine::Button* FindButton(engine::Engine& engine, const AdScreen* ads, const std::vector<std::string>& labels,
                           bool interactableOnly);

// The buttons a host's own keys press, named by id so that they hold whatever their labels
// read: the mission's Pause and its pause menu's Resume.
inline const std::string kPauseId = "@Canvas/Pause";
inline const std::string kResumeId = "@PauseMenu/Resume";
// A dialog's or a panel's ways out, in the order Esc tries them (Cancel before OK, so a dialog
// is left as it was; Close before Back, so a panel over a page closes alone), and its ways on,
// in the order Enter tries them.
extern const std::vector<std::string> kWayOutIds;
extern const std::vector<std::string> kWayOnIds;

// The button Esc presses: the first reachable, interactable way out, or null.
engine::Button* EscapeButton(engine::Engine& engine, const AdScreen* ads);

// A player's press of a control, taken at the engine's next frame as posted input: a button
// pressed, a toggle flipped; any other widget is left alone.
void PostPress(engine::Engine& engine, engine::Component* widget);
// A player's step of a slider at the next frame: one whole number, or a twentieth of its range.
void PostNudge(engine::Engine& engine, engine::Slider& slider, int direction);

// Whether a dialog (a modal panel) is up.
bool ModalShown(engine::Engine& engine);

template <class T>
T* FindLabelled(engine::Engine& engine, const AdScreen* ads, const std::string& label) {
  for (auto* widget : ReachableWidgets(engine, ads))
    if (auto* hit = engine::As<T>(widget); hit && Names(label, WidgetId(*hit), hit->label)) return hit;
  return nullptr;
}

// One line per reachable widget, as the `screen` command prints them, then the ads.
std::vector<std::string> ScreenLines(engine::Engine& engine, const AdScreen* ads);
// The reachable widgets' lines, each after its id ("@Canvas/MainMenu/Play button: Play").
std::vector<std::string> IdLines(engine::Engine& engine, const AdScreen* ads);

// Every reachable text (widgets, then labels of the immediate-mode GUI).
std::vector<std::string> ReachableTexts(engine::Engine& engine, const AdScreen* ads);

}  // namespace app
