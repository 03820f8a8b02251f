#include "ShotLine.h"

#include <cmath>

#include "TextFormat.h"

namespace app {

std::string ShotLine(const ShotSeen& shot) {
  auto tenths = [](float value) { return ShortestNumber(std::round(value * 10.0f) / 10.0f); };
  std::string line = shot.word;
  if (!shot.objectName.empty()) line += " " + shot.objectName;
  line +=
      " at " + tenths(shot.metres) + " m after " + ShortestNumber(std::round(shot.seconds * 100.0f) / 100.0f) + " s";
  // A miss says how far off it went, so the next round can be held over.
  if (shot.word == "miss")
    line += ", " + tenths(std::abs(shot.aboveAim)) + (shot.aboveAim < 0 ? " m low " : " m high ") +
            tenths(std::abs(shot.rightOfAim)) + (shot.rightOfAim < 0 ? " m left" : " m right");
  return line;
}

}  // namespace app
