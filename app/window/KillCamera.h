#pragma once
// The kill camera: a round that kills a guard at long range, or fells the mission's last one,
// is shown again in slow motion from the flight it already flew, frame by frame, before the game
// takes its next step. It only looks back: while it plays the host steps no frame, so the
// mission's clock, its ending delay, its widgets and every event keep their frames whether it
// is shown or not. It plays in the window's real seconds and starts from what the game's
// unscaled clock says, so the same shots earn the same kill cameras on every run.

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "HostProbes.h"
#include "window/SceneDraws.h"

namespace app {

class KillCamera {
 public:
  // A kill from this far is a long shot worth seeing again; a nearer one only when it ends the hunt.
  static constexpr float kLongShotMetres = 150.0f;
  // Game seconds after one kill camera before another is offered: two guards dropped in quick
  // succession are one moment, not two interruptions.
  static constexpr double kRestSeconds = 5.0;
  // Real seconds at the hit, the camera swinging round the fallen guard.
  static constexpr float kHoldSeconds = 1.0f;

  // Starts the kill camera when the landing earns one: it killed, from far enough or as the last
  // guard down, the player wants kill cameras, and none was shown within kRestSeconds of
  // `gameSeconds` (the engine's unscaled time). Whether it started.
  bool Offer(const ShotSeen& shot, bool lastGuard, bool wanted, double gameSeconds);
  // Plays on by `realSeconds`; it ends by itself after the flight and the hold.
  void Advance(float realSeconds);
  void Skip();
  bool showing() const { return showing_; }

  // Where the camera is now: behind the round and a little above and beside it, then stopped a
  // few metres short of the hit, turning round it.
  ViewCamera Camera() const;
  // The round and the short trail behind it, to draw with the world.
  std::vector<DrawInstance> Draws() const;
  glm::vec3 RoundAt() const;
  // 0 at the muzzle to 1 at the hit.
  float flown() const;
  // "guard 2, head  312 m  0.41 s": what the caption says of the shot.
  const std::string& caption() const { return caption_; }
  int shown() const { return shown_; }  // kill cameras started so far

  static constexpr float kBehindMetres = 1.2f;  // the camera trails the round by this much
  static constexpr float kShortOfHit = 2.5f;    // and stops this far before where it struck

 private:
  // The point and the direction of flight at `metres` along the path.
  glm::vec3 At(float metres, glm::vec3* direction = nullptr) const;
  float FlightRealSeconds() const;

  bool showing_ = false;
  std::vector<glm::vec3> path_;
  std::vector<float> along_;  // metres from the muzzle at each point of the path
  float seconds_ = 0;         // real seconds shown so far
  float flightSeconds_ = 0;   // of game time the round flew
  std::string caption_;
  std::optional<double> lastStartedAt_;
  int shown_ = 0;
};

}  // namespace app
