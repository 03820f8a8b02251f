#pragma once
// How a replay is watched in the window or the terminal: paused or running, one step at a
// time, at a quarter of the speed up to four times it. The hosts ask it, once a real frame,
// how many steps of the mission to play; the mission itself only ever steps 1/60 s at a
// time, so every speed plays the same mission.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/PlayerBindings.h"

namespace app {

class ReplayControls {
 public:
  static constexpr float kSpeeds[] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
  static constexpr int kSpeedCount = 5;

  void TogglePause() { paused_ = !paused_; }
  // Paused: one more step on the next frame. Running: pauses first (a step is for looking closely).
  void StepOnce();
  void Faster();
  void Slower();
  bool paused() const { return paused_; }
  float speed() const { return kSpeeds[speed_]; }

  // The steps due for a real frame of `seconds`: at x0.25 one every fourth frame, at x4 four
  // a frame, none while paused (bar a step asked for). A slow frame does not try to catch up
  // beyond four frames' worth, so a stall never fast-forwards the mission.
  int StepsFor(double seconds);

  // "x1", "x0.25", with "paused" when it is.
  std::string Describe() const;

  // A key pressed while watching, by its binding's name: pauses, steps or changes the speed as
  // the player bound it. Which replay action the key is bound to (the camera and leaving are
  // the host's to do), or none.
  std::optional<bindings::Action> Press(const bindings::Bindings& keys, std::string_view key);
  // The help line's items for the replay keys this host has: "Space pause", "+/- speed".
  static std::vector<std::string> Help(const bindings::Bindings& keys);

 private:
  bool paused_ = false;
  int stepsWanted_ = 0;     // presses of the step key not yet played
  int speed_ = 2;           // x1
  double owedSteps_ = 0.0;  // fractions of a step carried over between frames
};

}  // namespace app
