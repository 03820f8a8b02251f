#pragma once
// Marks its object on the minimap while enabled (enemies, barrels, the hostage).

#include <string>

#include "platform/engine/Component.h"

namespace kits {

class MinimapMarker final : public engine::Component {
 public:
  std::string icon = "enemy";  // what the minimap draws for it
};

}  // namespace kits
