#pragma once
// The level the menus stand over in a window: one mission's buildings, props, sun and land,
// seen from a camera that circles it slowly and never stops. It stands far off to the side
// of the loadout showcase, past any draw distance, so a preview shows its model alone, lit by
// the same sun and sky. Built only for a host that draws it (Options::menuBackdrop): the
// terminal and a script pay nothing for it.

#include <glm/glm.hpp>

#include "content/GameContent.h"
#include "platform/engine/Component.h"

namespace engine {
class Scene;
}

namespace content {

inline constexpr glm::vec3 kBackdropOffset{4000.0f, 0.0f, 0.0f};  // from the showcase at the origin
inline constexpr float kFlyoverSecondsPerTurn = 150.0f;           // slow enough to read the menus over

// Keeps its object on a circle about `centre`, facing it, a turn every
// `secondsPerTurn` of the unscaled clock (the menus' time scale is never 0, but a dialog
// might set it).
class Flyover final : public engine::Component {
 public:
  glm::vec3 centre{0.0f};
  float radius = 120.0f;  // metres out from the centre
  float height = 40.0f;   // metres above it
  float secondsPerTurn = kFlyoverSecondsPerTurn;
  float startDegrees = 35.0f;      // where on the circle the first frame stands
  float lookAboveDegrees = 18.0f;  // the centre stands this far below the middle of the view

  void Place();

 protected:
  void Start() override { Place(); }
  void Update() override { Place(); }
};

// The fortress of story one's last mission at dusk: its walls and keep against a low sun
// are a promise of what the campaign holds.
inline constexpr int kBackdropStory = 1;
inline constexpr int kBackdropMission = 10;

void BuildMenuBackdrop(engine::Scene& scene, const GameContent& content);

// Degrees to turn the loadout showcase so the backdrop's sun stands behind the preview camera,
// a little to one side: a model is seen in its light, never against it.
float ShowcaseFacing(const GameContent& content);

}  // namespace content
