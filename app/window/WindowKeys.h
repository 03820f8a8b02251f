#pragma once
// The window's keys for the mission actions, by the names SDL gives them ("W", "Left Shift",
// "F9") and the mouse's own ("Left Button", "Wheel Up"), so a stored binding reads the same on
// every keyboard layout SDL knows. Esc (pause, the way out), Enter (yes on a dialog), F8, F10,
// F11 and F12 stay the window's own.

#include <optional>
#include <string>

#include <SDL.h>

#include "profile/PlayerBindings.h"

namespace app {

bindings::HostKeys WindowKeys();

// The name a binding holds for what this event pressed or let go: a key, a mouse button or a
// turn of the wheel; none for anything else (motion, a finger, an unnamed key).
std::optional<std::string> PressName(const SDL_Event& event);

// Whether the event ends the kill camera: a press of a key bound to skip it, or whatever is bound,
// Esc or Enter (the window's own way out and yes) or a tap. A key held down repeating does not.
bool PressSkipsKillCamera(const SDL_Event& event, const bindings::Bindings& keys);

}  // namespace app
