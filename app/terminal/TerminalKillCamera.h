#pragma once
// The terminal's kill camera (KillCameraCue.h says when it plays): one line over the map while
// the game waits, the round's flight drawn as it closes on the man, and a key that skips it.

#include <string>
#include <vector>

#include "HostProbes.h"
#include "KillCameraCue.h"
#include "profile/PlayerBindings.h"
#include "terminal/TerminalKeys.h"

namespace app {

class TerminalKillCamera {
 public:
  // Hears the rounds that landed in the frame just stepped; a kill that earns it starts it.
  void Hear(const MissionProbe& mission, double gameSeconds);
  // The same for landings already read, `lastGuard` when no guard is left standing.
  void Hear(const std::vector<ShotSeen>& landed, bool lastGuard, double gameSeconds);
  // Plays on by `realSeconds`; whether it holds the game (the host then steps no frame).
  bool Holds(float realSeconds);
  // A key bound to skip it (Space unless rebound), Enter, Esc or a click end it; true when the
  // key was one of them.
  bool Skips(const Key& key, const bindings::Bindings& keys);
  bool showing() const { return cue_.showing(); }
  const KillCameraCue& cue() const { return cue_; }

  // "Kill cam: guard 2, head  312 m  0.41 s  [======>      ]  Space skips"
  std::string Line(const bindings::Bindings& keys) const;
  static std::vector<std::string> Help(const bindings::Bindings& keys);

 private:
  KillCameraCue cue_;
  long long heard_ = 0;  // rounds whose landing it has heard of
};

}  // namespace app
