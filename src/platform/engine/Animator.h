#pragma once
// An animator: the triggers it was given, in order (its animation is the host's to draw).

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

class Animator final : public Component {
 public:
  void SetTrigger(std::string name) { triggers.push_back(std::move(name)); }
  std::vector<std::string> triggers;
};

}  // namespace engine
