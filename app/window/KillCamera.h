#pragma once
// The window's kill camera (KillCameraCue.h says when it plays): the round's own flight shown
// again in slow motion, frame by frame as it flew, from just behind it, then a moment at the
// hit with the camera turning round the man it struck.

#include <vector>

#include <glm/glm.hpp>

#include "HostProbes.h"
#include "KillCameraCue.h"
#include "window/SceneDraws.h"

namespace app {

class KillCamera {
 public:
  // Starts on a landing that earns a kill camera (KillCameraCue::Offer); whether it started.
  bool Offer(const ShotSeen& shot, bool lastGuard, bool wanted, double gameSeconds);
  void Advance(float realSeconds) { cue_.Advance(realSeconds); }
  void Skip() { cue_.Skip(); }
  bool showing() const { return cue_.showing(); }
  const KillCameraCue& cue() const { return cue_; }

  // Where the camera is now: behind the round and a little above and beside it, looking at
  // the man, then stopped a few metres short of the hit, turning round it.
  ViewCamera Camera() const;
  // The round and the short trail behind it, then the puff at the hit, to draw with the world.
  std::vector<DrawInstance> Draws() const;
  glm::vec3 RoundAt() const;

  static constexpr float kBehindMetres = 1.2f;  // the camera trails the round by this much
  static constexpr float kShortOfHit = 2.5f;    // and stops this far before where it struck

 private:
  // The point and the direction of flight at `metres` along the path.
  glm::vec3 At(float metres, glm::vec3* direction = nullptr) const;

  KillCameraCue cue_;
  std::vector<glm::vec3> path_;
  std::vector<float> along_;  // metres from the muzzle at each point of the path
};

}  // namespace app
