#pragma once
// When a kill camera plays, and for how long, in every host that shows one: the window's slow
// motion of the round's flight and the terminal's line. A round that kills a guard at long
// range, or fells the mission's last one, earns it; while it plays the host steps no frame, so
// the mission's clock, its ending delay, its widgets and every event keep their frames whether
// it is shown or not. It is chosen from the game's own clock, so the same shots earn the same
// kill cameras on every run, and it plays in the host's real seconds. Headless play shows none.

#include <optional>
#include <string>

#include "HostProbes.h"

namespace app {

// No guard of the mission is left standing: a kill just heard of was the last (never in
// survival, where more keep coming).
bool NoGuardStanding(const MissionProbe& mission);

class KillCameraCue {
 public:
  // A kill from this far is a long shot worth seeing again; a nearer one only when it ends the hunt.
  static constexpr float kLongShotMetres = 150.0f;
  // Game seconds after one kill camera before another is offered: two guards dropped in quick
  // succession are one moment, not two interruptions.
  static constexpr double kRestSeconds = 5.0;
  // Real seconds at the hit once the round is in.
  static constexpr float kHoldSeconds = 1.0f;

  // The player's setting (Setting.KillCamera): kill cameras are shown, as they are by default.
  static bool Wanted();

  // Starts when the landing earns a kill camera: it killed, from far enough or as the last
  // guard down, the player wants kill cameras (`wanted`), and none started within kRestSeconds
  // of `gameSeconds` (the engine's unscaled time). Whether it started.
  bool Offer(const ShotSeen& shot, bool lastGuard, bool wanted, double gameSeconds);
  // Plays on by `realSeconds`; it ends by itself after the flight and the hold.
  void Advance(float realSeconds);
  void Skip() { showing_ = false; }
  bool showing() const { return showing_; }

  // 0 at the muzzle to 1 at the hit, slowing as the round nears the man.
  float flown() const;
  // Real seconds into the hold at the hit; 0 while the round flies.
  float held() const;
  // "guard 2, head  312 m  0.41 s": what is said of the shot.
  const std::string& caption() const { return caption_; }
  int shown() const { return shown_; }  // kill cameras started so far

 private:
  float FlightRealSeconds() const;

  bool showing_ = false;
  float seconds_ = 0;        // real seconds shown so far
  float flightSeconds_ = 0;  // of game time the round flew
  std::string caption_;
  std::optional<double> lastStartedAt_;
  int shown_ = 0;
};

}  // namespace app
