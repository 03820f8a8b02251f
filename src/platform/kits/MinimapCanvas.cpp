/*
 * Lists the markers in a circle around the map's centre. Blips measures from the stored centre_,
 * which only Follow refreshes, so the offsets are as old as the last Follow.
 */
#include "platform/kits/MinimapCanvas.h"

#include <glm/geometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/kits/MinimapMarker.h"

namespace kits {

void MinimapCanvas::SetTarget(engine::Transform& target) {
  followed = target.gameObject();
  Follow();
}

void MinimapCanvas::Follow() {
  if (followed) centre_ = followed->transform().position();
}

std::vector<MinimapBlip> MinimapCanvas::Blips() const {
  std::vector<MinimapBlip> blips;
  for (auto* marker : engine().FindAllActive<MinimapMarker>()) {
    if (!marker->isActiveAndEnabled()) continue;
    const glm::vec3 at = marker->transform().position() - centre_;
    // Height is dropped, so a marker far overhead still counts as near.
    const glm::vec2 offset(at.x, at.z);
    if (glm::length(offset) > range) continue;
    blips.push_back({marker, marker->icon, offset});
  }
  return blips;
}

}  // namespace kits
