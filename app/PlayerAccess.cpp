/*
 * Builds the access options from two stored switches, in the struct's member order.
 */
#include "PlayerAccess.h"

#include "profile/PlayerOptions.h"

namespace app {

PlayerAccess StoredAccess() { return {options::On(options::kColourBlindPalette), options::On(options::kCaptions)}; }

}  // namespace app
