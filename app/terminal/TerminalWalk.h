#pragma once
// Walking with the terminal's keys. A terminal sends only a key's presses: one for a tap, and
// a fast run of repeats while the key is held. A tap walks one cell of the map the way the key
// points, so every step shows (the map is drawn around the player, and everything on it moves
// by one cell); taps in quick succession add up. A held key walks on at walking pace and stops
// a moment after it is let go.

#include <optional>

namespace app {

// Metres along the player's heading and to its right, as the player's input walks them.
struct WalkStep {
  float forward = 0.0f;
  float right = 0.0f;
};

// Where the player stands as the last frame showed it, and the map's scale then.
struct WalkStance {
  float x = 0.0f, z = 0.0f;  // on the ground plane, metres
  float yawDegrees = 0.0f;   // 0 looks along +z, growing clockwise seen from above
  int metresPerColumn = 1;   // a row is two columns
};

// A tap never walks farther than this (2.5 s at walking pace), even on the widest maps, where
// a cell is worth more: there it takes a few taps to move the map.
inline constexpr float kLongestTapMetres = 10.0f;
// Presses of one key closer together than this are the terminal repeating a held key: a person
// taps more slowly.
inline constexpr double kHeldRepeatSeconds = 0.1;
// How far ahead a held key keeps the walk: enough to carry it to the next repeat at walking
// pace, so it neither stutters nor runs on once the key is let go.
inline constexpr float kHeldLeadMetres = 0.5f;
// Quick taps add up to at most this many cells ahead of the player.
inline constexpr int kMostTapsAhead = 3;

// The distance that moves everything on the map by one cell when walked at `bearingDegrees`
// (clockwise from +z) on a map of that scale, at most kLongestTapMetres.
float MapCellStep(float bearingDegrees, int metresPerColumn);

class TerminalWalk {
 public:
  // A press of a walk key pointing `forward` and `right` (each -1, 0 or 1, relative to the
  // heading) at `seconds` on the wall clock: what the player's input should walk now.
  WalkStep Press(int forward, int right, double seconds, const WalkStance& stance);
  // Leaving a mission: the next one starts with no walk in hand.
  void Reset() { last_.reset(); }

 private:
  struct Last {
    int forward = 0, right = 0;  // the key
    double seconds = 0;          // when it was pressed
    float bearingDegrees = 0;    // the way it walked then
    float targetX = 0, targetZ = 0;
  };
  std::optional<Last> last_;
};

}  // namespace app
