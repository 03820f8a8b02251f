#pragma once
// A killing round as a host hears of it, fired level along +z from an eye 1.7 m up: the kill
// camera's fixture.

#include "HostProbes.h"

namespace app::testing_support {

// `metres` out in `frames` fixed steps; a round that only wounds when `killed` is false.
inline ShotSeen StraightKill(float metres, int frames = 18, bool killed = true) {
  ShotSeen shot;
  shot.fired = shot.landed = true;
  shot.killed = killed;
  shot.word = killed ? "headshot" : "wounded";
  shot.what = "guard 2, head";
  shot.metres = metres;
  shot.seconds = static_cast<float>(frames) / 60.0f;
  for (int i = 0; i <= frames; ++i)
    shot.path.emplace_back(0.0f, 1.7f, metres * static_cast<float>(i) / static_cast<float>(frames));
  return shot;
}

}  // namespace app::testing_support
