#include "terminal/TerminalKillCamera.h"

#include <ncurses.h>

#include <algorithm>
#include <cmath>

#include "terminal/TerminalKeyNames.h"

namespace app {
namespace {

// The keys that skip it as the help bar names them: the bound ones, then the terminal's own.
std::string SkipKeys(const bindings::Bindings& keys) {
  std::string text;
  for (const auto& key : keys.Keys(bindings::Action::SkipKillCamera)) text += ShortKeyName(key) + "/";
  return text + "Enter/Esc";
}

}  // namespace

void TerminalKillCamera::Hear(const MissionProbe& mission, double gameSeconds) {
  const std::vector<ShotSeen> landed = mission.LandingsSince(heard_);
  if (!landed.empty()) Hear(landed, NoGuardStanding(mission), gameSeconds);
}

void TerminalKillCamera::Hear(const std::vector<ShotSeen>& landed, bool lastGuard, double gameSeconds) {
  for (const ShotSeen& shot : landed)
    if (shot.killed) cue_.Offer(shot, lastGuard, KillCameraCue::Wanted(), gameSeconds);
}

bool TerminalKillCamera::Holds(float realSeconds) {
  cue_.Advance(realSeconds);
  return cue_.showing();
}

bool TerminalKillCamera::Skips(const Key& key, const bindings::Bindings& keys) {
  const bool own = key.IsEnter() || key.IsEscape() || key.IsKey(KEY_MOUSE);
  if (!own && !keys.Is(bindings::Action::SkipKillCamera, TerminalKeyName(key))) return false;
  cue_.Skip();
  return true;
}

std::vector<std::string> TerminalKillCamera::Help(const bindings::Bindings& keys) {
  return {SkipKeys(keys) + " skip the kill cam", "F10 quit"};
}

std::string TerminalKillCamera::Line(const bindings::Bindings& keys) const {
  // The round flies along the bar to the man at its end, then stays in him while it holds.
  constexpr int kWidth = 20;  // the whole line fits 80 columns
  const int at = std::min(kWidth - 1, static_cast<int>(std::lround(cue_.flown() * (kWidth - 1))));
  std::string bar(static_cast<size_t>(kWidth), ' ');
  for (int i = 0; i < at; ++i) bar[static_cast<size_t>(i)] = '-';
  bar[static_cast<size_t>(at)] = cue_.flown() >= 1.0f ? '*' : '>';
  if (at < kWidth - 1) bar.back() = 'X';
  const auto& bound = keys.Keys(bindings::Action::SkipKillCamera);
  const std::string skip = bound.empty() ? std::string("Enter") : ShortKeyName(bound.front());
  return "Kill cam: " + cue_.caption() + "  [" + bar + "]  " + skip + " skips";
}

}  // namespace app
