/*
 * Turns key presses and real time into a number of mission steps. Press looks a key up in the
 * bindings and changes the pause, step or speed state. StepsFor then reads that state once a
 * frame, and whatever it returns counts as played.
 */
#include "playback/ReplayControls.h"

#include <algorithm>
#include <cmath>

#include "HostProbes.h"

namespace app {

void ReplayControls::StepOnce() {
  // Drops presses left from an earlier pause that ended before StepsFor collected them.
  if (!paused_) stepsWanted_ = 0;
  paused_ = true;
  ++stepsWanted_;
}

void ReplayControls::Faster() { speed_ = std::min(speed_ + 1, kSpeedCount - 1); }

void ReplayControls::Slower() { speed_ = std::max(speed_ - 1, 0); }

int ReplayControls::StepsFor(double seconds) {
  if (paused_) {
    // Forgetting the fraction makes play resume from a whole step.
    owedSteps_ = 0.0;
    const int steps = stepsWanted_;
    stepsWanted_ = 0;
    return steps;
  }
  const double frame = static_cast<double>(kFrameSeconds);
  // At x0.25 a 1/60 s frame adds 0.25, so the fourth yields a step. A one-second stall at x4
  // counts as four frames and yields 16.
  owedSteps_ += std::min(seconds, 4.0 * frame) / frame * static_cast<double>(speed());
  // A hair of slack: sixty frames of 1/60 s at x1 are sixty steps, not fifty-nine.
  const int due = static_cast<int>(std::floor(owedSteps_ + 1e-6));
  // The slack can round 0.9999995 up to 1, which would otherwise leave a small negative debt.
  owedSteps_ = std::max(0.0, owedSteps_ - due);
  return due;
}

std::string ReplayControls::Describe() const {
  const float value = speed();
  // Exact comparison works because the value comes straight from kSpeeds, and both fractions are
  // exact in binary.
  std::string text = value == 0.25f ? "x0.25" : value == 0.5f ? "x0.5" : "x" + std::to_string(static_cast<int>(value));
  if (paused_) text += " paused";
  return text;
}

std::optional<bindings::Action> ReplayControls::Press(const bindings::Bindings& keys, std::string_view key) {
  using bindings::Action;
  const auto action = keys.ActionOf(key, bindings::Moment::Replay);
  if (!action) return std::nullopt;
  switch (*action) {
    case Action::ReplayPause: TogglePause(); break;
    case Action::ReplayStep: StepOnce(); break;
    case Action::ReplayFaster: Faster(); break;
    case Action::ReplaySlower: Slower(); break;
    default: break;
  }
  return action;
}

std::vector<std::string> ReplayControls::Help(const bindings::Bindings& keys) {
  using bindings::Action;
  const auto first = [&keys](Action action) {
    const auto& bound = keys.Keys(action);
    return bound.empty() ? std::string() : bound.front();
  };
  std::vector<std::string> help;
  const auto add = [&help](const std::string& key, const char* does) {
    if (!key.empty()) help.push_back(key + " " + does);
  };
  add(first(Action::ReplayPause), "pause");
  add(first(Action::ReplayStep), "step");
  const std::string faster = first(Action::ReplayFaster), slower = first(Action::ReplaySlower);
  // With one key unbound, joining the two gives just the bound one; with neither, add drops the
  // item.
  add(faster.empty() || slower.empty() ? faster + slower : faster + " " + slower, "speed");
  add(first(Action::ReplayCamera), "camera");
  add(first(Action::ReplayLeave), "leave");
  return help;
}

}  // namespace app
