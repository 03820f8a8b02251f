#pragma once
// The terminal's keys inside a mission, as the player bound them, acting through the player's
// own controls, and the help bar that names them.

#include <string>
#include <vector>

#include "HostProbes.h"
#include "profile/PlayerBindings.h"
#include "terminal/TerminalKeys.h"
#include "terminal/TerminalWalk.h"

namespace app {

// What the keys need from the last frame drawn.
struct MissionKeyState {
  bool crouched = false;    // c stands up again
  bool breathHeld = false;  // b lets the breath go again
  WalkStance stance;        // a tap walks one cell of the map as drawn
};

// What a mission key press needs: the last frame, the walk in hand, and when it was pressed.
struct MissionKeyPress {
  const MissionKeyState& last;
  TerminalWalk& walk;
  double seconds = 0;  // on the wall clock, to tell a held key's repeats from taps
};

// Acts on a mission key; false when the key is not one. `said` gets what the player should
// read about it (a refusal, a trigger pulled on nothing), or stays empty.
bool PressMissionKey(MissionProbe& mission, const bindings::Bindings& keys, const Key& key,
                     const MissionKeyPress& press, std::string& said);

// The help bar while a mission takes the keys, naming the keys bound.
std::vector<std::string> MissionKeyHelp(const bindings::Bindings& keys);

}  // namespace app
