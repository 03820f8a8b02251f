#include "KillCameraCue.h"

#include <algorithm>
#include <cstdio>

#include <glm/glm.hpp>

#include "profile/PlayerOptions.h"

namespace app {

bool NoGuardStanding(const MissionProbe& mission) {
  // Survival refills its guards: the last of a wave is not the mission's last.
  if (mission.Status().find(" mode=Survival") != std::string::npos) return false;
  MissionView view;
  if (!mission.View(view)) return false;
  return std::none_of(view.marks.begin(), view.marks.end(),
                      [](const MapMark& mark) { return mark.kind == MapMark::Kind::Enemy; });
}

bool KillCameraCue::Wanted() { return options::On(options::kKillCamera); }

bool KillCameraCue::Offer(const ShotSeen& shot, bool lastGuard, bool wanted, double gameSeconds) {
  if (showing_ || !wanted || !shot.killed || shot.path.size() < 2) return false;
  if (shot.metres < kLongShotMetres && !lastGuard) return false;
  if (lastStartedAt_ && gameSeconds - *lastStartedAt_ < kRestSeconds) return false;
  float flown = 0;
  for (size_t i = 1; i < shot.path.size(); ++i) flown += glm::distance(shot.path[i - 1], shot.path[i]);
  if (flown < 1.0f) return false;  // nothing of a flight to show
  seconds_ = 0;
  flightSeconds_ = shot.seconds;
  char line[160];
  std::snprintf(line, sizeof line, "%s  %.0f m  %.2f s", shot.what.empty() ? "target" : shot.what.c_str(),
                static_cast<double>(shot.metres), static_cast<double>(shot.seconds));
  caption_ = line;
  lastStartedAt_ = gameSeconds;
  showing_ = true;
  ++shown_;
  return true;
}

float KillCameraCue::FlightRealSeconds() const {
  // Slow enough to follow the round, never so slow that a player waits on it: a 300 m shot's
  // 0.4 s of flight plays over about two and a half seconds, a short last kill over one.
  return std::clamp(flightSeconds_ * 6.0f, 1.2f, 2.6f);
}

void KillCameraCue::Advance(float realSeconds) {
  if (!showing_) return;
  seconds_ += std::max(0.0f, realSeconds);
  if (seconds_ >= FlightRealSeconds() + kHoldSeconds) showing_ = false;
}

float KillCameraCue::flown() const {
  const float u = std::clamp(seconds_ / FlightRealSeconds(), 0.0f, 1.0f);
  return 1.0f - (1.0f - u) * (1.0f - u);  // fast from the muzzle, slowing as it nears the man
}

float KillCameraCue::held() const { return std::max(0.0f, seconds_ - FlightRealSeconds()); }

}  // namespace app
