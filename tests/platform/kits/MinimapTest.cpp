// The minimap follows its transform and shows enabled markers within range.

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/kits/Minimap.h"

namespace {

// Builds a target and three markers, runs frames so that the canvas centres on the target, and
// checks which blips it lists and at what offsets.
TEST(Minimap, FollowsItsTargetAndShowsOnlyEnabledMarkersInRange) {
  engine::Engine engine;
  auto& canvas = engine.CreateObject("minimap").AddComponent<kits::MinimapCanvas>();
  engine::GameObject& player = engine.CreateObject("player");
  auto place = [&](const char* name, glm::vec3 at, bool enabled) -> kits::MinimapMarker& {
    engine::GameObject& object = engine.CreateObject(name);
    object.transform().SetPosition(at);
    auto& marker = object.AddComponent<kits::MinimapMarker>();
    marker.SetEnabled(enabled);
    return marker;
  };
  kits::MinimapMarker& awake = place("awake", glm::vec3(10.0f, 0.0f, 20.0f), true);
  // Near enough to be shown, so only being disabled can hide it; the far marker is enabled, so
  // only its distance can.
  kits::MinimapMarker& asleep = place("asleep", glm::vec3(5.0f, 0.0f, 0.0f), false);
  place("far", glm::vec3(500.0f, 0.0f, 0.0f), true);

  canvas.SetTarget(player.transform());
  player.transform().SetPosition(glm::vec3(10.0f, 0.0f, 10.0f));
  engine.Frame(1.0f / 60.0f);
  engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(canvas.centre(), glm::vec3(10.0f, 0.0f, 10.0f));

  auto blips = canvas.Blips();
  ASSERT_EQ(blips.size(), 1u);
  EXPECT_EQ(blips[0].marker, &awake);
  // The offset is marker minus centre on x and z: (10 - 10, 20 - 10).
  EXPECT_EQ(blips[0].offset, glm::vec2(0.0f, 10.0f));

  asleep.SetEnabled(true);
  // No frame runs in between, so the list must reflect the enabled state at the time of the call.
  EXPECT_EQ(canvas.Blips().size(), 2u);
}

}  // namespace
