/*
 * Turns the result of a trigger pull or of a landed round into fixed text, one switch for each
 * enum.
 */
#include "platform/fps/ShotOutcome.h"

namespace fps {

const char* ShotOutcomeName(ShotOutcome outcome) {
  switch (outcome) {
    case ShotOutcome::Miss: return "miss";
    case ShotOutcome::Hit: return "hit";
    case ShotOutcome::Wounded: return "wounded";
    case ShotOutcome::Kill: return "kill";
    case ShotOutcome::Headshot: return "headshot";
    case ShotOutcome::Boom: return "boom";
  }
  // Reached only by a value outside the enumerators; leaving out a default label lets compilers
  // warn when a new outcome has no word.
  return "miss";
}

const char* TriggerOutcomeName(TriggerOutcome outcome) {
  switch (outcome) {
    case TriggerOutcome::Fired: return "";
    case TriggerOutcome::NotCounting: return "not now";
    case TriggerOutcome::NoWeapon: return "no weapon in hand";
    case TriggerOutcome::Reloading: return "reloading";
    case TriggerOutcome::Empty: return "empty";
    case TriggerOutcome::NotReady: return "not ready";
  }
  return "";
}

}  // namespace fps
