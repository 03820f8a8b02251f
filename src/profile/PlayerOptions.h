#pragma once
// The player's options beyond the settings panel's: field of view, inverted look and the
// effects and music volumes. Keys of our own, none of the game's; each is written the moment
// it changes and read back on the next launch, and a stored value that is missing, of the
// wrong kind or out of its range reads as the option's default, so a damaged entry never
// stops the game or spoils play.

#include <cstdint>
#include <string_view>

namespace options {

struct Option {
  std::string_view key;
  std::int32_t least, most, fallback;
};

// Degrees seen across the view's height without the scope; the scope's power is set against
// the default, so a wider view does not weaken it.
inline constexpr Option kFieldOfView{"OptionFieldOfView", 50, 100, 60};
// A profile flag (3 on, 0 off): pushing the mouse forward looks down.
inline constexpr Option kInvertLook{"OptionInvertLook", 0, 3, 0};
// Percent of full loudness; the settings' sound and music switches still silence them.
inline constexpr Option kEffectsVolume{"OptionEffectsVolume", 0, 100, 100};
inline constexpr Option kMusicVolume{"OptionMusicVolume", 0, 100, 100};
// A profile flag: the window shows a killing long shot again in slow motion, on by default.
inline constexpr Option kKillCamera{"Setting.KillCamera", 0, 3, 3};

std::int32_t Get(const Option& option);
// Kept within the option's range.
void Set(const Option& option, std::int32_t value);
inline bool On(const Option& flag) { return Get(flag) == 3; }

}  // namespace options
