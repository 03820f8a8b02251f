#pragma once
// The access options every host reads as it draws: the colour-blind palette and the sound
// captions (the options panel stores them; the window reads its display options itself).

namespace app {

struct PlayerAccess {
  bool colourBlind = false;
  bool captions = true;
};

// The stored choices; needs the game's engine current.
PlayerAccess StoredAccess();

}  // namespace app
