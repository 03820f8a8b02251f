#pragma once
// A renderer: whether it draws, and the material it draws with.

#include <string>

#include "platform/engine/Component.h"

namespace engine {

class Renderer final : public Component {
 public:
  std::string material;
};

}  // namespace engine
