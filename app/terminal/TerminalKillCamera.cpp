#include "terminal/TerminalKillCamera.h"

#include <ncurses.h>

#include <algorithm>
#include <cmath>

namespace app {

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

bool TerminalKillCamera::Skips(const Key& key) {
  if (!key.Is(' ') && !key.IsEnter() && !key.IsEscape() && !key.IsKey(KEY_MOUSE)) return false;
  cue_.Skip();
  return true;
}

std::string TerminalKillCamera::Line() const {
  // The round flies along the bar to the man at its end, then stays in him while it holds.
  constexpr int kWidth = 20;  // the whole line fits 80 columns
  const int at = std::min(kWidth - 1, static_cast<int>(std::lround(cue_.flown() * (kWidth - 1))));
  std::string bar(static_cast<size_t>(kWidth), ' ');
  for (int i = 0; i < at; ++i) bar[static_cast<size_t>(i)] = '-';
  bar[static_cast<size_t>(at)] = cue_.flown() >= 1.0f ? '*' : '>';
  if (at < kWidth - 1) bar.back() = 'X';
  return "Kill cam: " + cue_.caption() + "  [" + bar + "]  Space skips";
}

}  // namespace app
