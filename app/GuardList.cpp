// The mission probe's list of standing guards: each by his number for the mission, with what
// he knows and where he stands from the player.

#include <cmath>

#include "GameProbes.h"
#include "MissionReach.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/fps/BodyPartDamageReceiver.h"
#include "platform/fps/EnemyAI.h"
#include "platform/fps/Layers.h"
#include "platform/fps/Player.h"

namespace app {
namespace {

// The middle of the guard's head collider, or his eye when he has none.
glm::vec3 HeadOf(const fps::EnemyAI& guard) {
  for (auto* part : guard.gameObject().GetComponentsInChildren<fps::BodyPartDamageReceiver>())
    if (part->isHead && part->isActiveAndEnabled()) {
      if (auto* collider = part->GetComponent<engine::Collider>())
        return collider->transform().position() + collider->transform().rotation() * collider->center;
      return part->transform().position();
    }
  return guard.eye();
}

}  // namespace

std::vector<GuardReport> GameMissionProbe::GuardReports() const {
  std::vector<GuardReport> list;
  if (!reach::Started()) return list;
  auto* player = engine_.FindFirstActive<fps::Player>();
  if (!player) return list;
  const glm::vec3 feet = player->transform().position();
  const glm::vec3 eye = player->view ? player->view->transform().position() : feet + glm::vec3(0, 1.6f, 0);
  for (fps::EnemyAI* guard : reach::StandingGuards()) {
    GuardReport seen;
    seen.number = guard->number();
    seen.state = fps::AwarenessName(guard->awareness());
    const glm::vec3 at = guard->transform().position();
    const glm::vec3 head = HeadOf(*guard);
    seen.x = at.x;
    seen.z = at.z;
    seen.headX = head.x, seen.headY = head.y, seen.headZ = head.z;
    const glm::vec3 to = head - eye;
    seen.range = glm::length(to);
    const float bearing = std::fmod(glm::degrees(std::atan2(to.x, to.z)) + 360.0f, 360.0f);
    seen.bearing = bearing >= 359.5f ? 0.0f : bearing;
    seen.height = at.y - feet.y;
    seen.cover = guard->state() == fps::EnemyAI::State::InCover;
    seen.wounded = guard->wounded();
    engine::RaycastHit hit;
    seen.inSight = !engine_.physics().Linecast(eye, head, hit, fps::kSightMask);
    list.push_back(seen);
  }
  return list;
}

}  // namespace app
