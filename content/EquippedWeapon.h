#pragma once
// The weapon screen's line naming the rifle the player carries into missions, so browsing
// the others never hides which one is chosen.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Ui.h"

namespace content {

class EquippedWeapon final : public engine::Component {
 public:
  engine::Ref<engine::Text> text;
  std::vector<std::string> names;  // by weapon index

 protected:
  void Update() override;
};

}  // namespace content
