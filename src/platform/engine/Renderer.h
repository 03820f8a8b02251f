#pragma once
// A renderer: whether it draws, the material it draws with and the kind of mesh it shows.

#include <string>

#include "platform/engine/Component.h"

namespace engine {

class Renderer final : public Component {
 public:
  std::string material;
  std::string mesh;    // the mesh kind ("character", "barrel", ...); empty: the object's solid collider
  float scale = 1.0f;  // the mesh drawn this many times its authored size
};

}  // namespace engine
