#pragma once
// The player's options beyond the settings panel's: field of view, inverted look, the effects
// and music volumes, how the window shows the game and what helps a player who cannot tell
// colours apart, hear the game or read small text. Keys of our own, none of the game's; each
// is written the moment it changes and read back on the next launch, and a stored value that
// is missing, of the wrong kind, out of its range or not one of its steps reads as the
// option's default, so a damaged entry never stops the game or spoils play.

#include <cstdint>
#include <span>
#include <string_view>

namespace options {

struct Option {
  std::string_view key;
  std::int32_t least, most, fallback;
  // When not empty, the only values the option takes, in the order a player steps through them.
  std::span<const std::int32_t> steps{};
};

// A profile flag as the game keeps them: 3 on, 0 off.
inline constexpr std::int32_t kFlagSteps[] = {0, 3};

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
// Percent of the look speed the zoom leaves: at 100 a pixel of mouse turns the view by the same
// share of what the scope shows at every zoom (the ratio of tan(fov/2)); lower is steadier.
inline constexpr Option kZoomedLook{"Binding.ZoomedLook", 25, 200, 100};
// A gamepad stick's dead zone, percent of its full tilt: a stick resting a little off its centre
// moves nothing.
inline constexpr Option kStickDeadZone{"Setting.StickDeadZone", 0, 40, 15};
// How a stick's push past the dead zone grows into speed, as a power in percent: 100 straight,
// 200 (the square) lets a small push aim finely while a full one still turns fast.
inline constexpr Option kStickCurve{"Setting.StickCurve", 100, 300, 200};

// How the window stands on the desktop: a window, a borderless one covering the screen, or
// the screen's own full-screen mode.
inline constexpr std::int32_t kWindowed = 0, kBorderless = 1, kFullScreen = 2;
inline constexpr Option kWindowMode{"Setting.WindowMode", kWindowed, kFullScreen, kWindowed};
// Frames wait for the display's refresh (no tearing).
inline constexpr Option kVsync{"Setting.Vsync", 0, 3, 3, kFlagSteps};
// The most frames drawn a second; 0: as many as the display takes. The default keeps a
// display that does not wait (vsync off) from spinning a core on frames nobody sees.
inline constexpr std::int32_t kFrameCapSteps[] = {30, 60, 120, 144, 240, 0};
inline constexpr Option kFrameCap{"Setting.FrameCap", 0, 240, 240, kFrameCapSteps};
// Percent of the chosen resolution the world is drawn at before it is scaled onto the window.
inline constexpr std::int32_t kRenderScaleSteps[] = {50, 75, 100};
inline constexpr Option kRenderScale{"Setting.RenderScale", 50, 100, 100, kRenderScaleSteps};

// Marks, bars and the map in colours told apart with every common kind of colour blindness.
inline constexpr Option kColourBlindPalette{"Setting.ColourBlindPalette", 0, 3, 0, kFlagSteps};
// Sounds of the mission written on screen with where they came from ("shot, behind left").
// On by default: the terminal plays no sound at all, and in the window a shot from behind is
// worth knowing however loud the speakers are.
inline constexpr Option kCaptions{"Setting.Captions", 0, 3, 3, kFlagSteps};
// Percent of the normal size of every text in the window.
inline constexpr std::int32_t kTextSizeSteps[] = {85, 100, 125, 150};
inline constexpr Option kTextSize{"Setting.TextSize", 85, 150, 100, kTextSizeSteps};

std::int32_t Get(const Option& option);
// Kept within the option's range; an option with steps takes the nearest one.
void Set(const Option& option, std::int32_t value);
inline bool On(const Option& flag) { return Get(flag) == 3; }

// Where a value stands among the option's steps (0 for one that is not among them).
int StepIndex(const Option& option, std::int32_t value);

}  // namespace options
