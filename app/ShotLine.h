#pragma once
// The words every host that prints lines uses for a landed round (a script's and a replay's
// `shot:` lines), after the prefix: "headshot Head at 312.4 m after 0.41 s",
// "miss Ground at 312 m after 0.41 s, 0.9 m low 0.2 m right".

#include <string>

#include "HostProbes.h"

namespace app {

std::string ShotLine(const ShotSeen& shot);

}  // namespace app
