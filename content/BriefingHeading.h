#pragma once
// The briefing's heading: the story's name, or "Survival" when the arena is what the player
// chose (it is built into story one's scene, whose name would tell the player the wrong war).

#include <string>

#include "platform/engine/Component.h"

namespace content {

class BriefingHeading final : public engine::Component {
 public:
  std::string storyName;

 protected:
  void OnEnable() override;
};

}  // namespace content
