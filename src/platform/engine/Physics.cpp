/*
 * Screens queries and forces for unusable numbers, moves rigid bodies and turns trigger overlaps
 * into enter events, leaving shapes and intersection tests to the PhysicsWorld. Colliders and
 * bodies join and leave through their enable, disable and destroy hooks. Queries sync the world
 * first, so they see transforms written since the last step. A step moves bodies, syncs, then
 * compares the current trigger pairs with those of the step before. The heightfield sampling at
 * the end stands apart and needs no world.
 */
#include "platform/engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/PhysicsWorld.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;       // metres per second squared
constexpr float kFarthest = 100000.0f;  // metres; an endless ray stops here
constexpr float kLightest = 1e-6f;      // kilograms; a massless body still moves

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Physics::Physics() : world_(std::make_unique<PhysicsWorld>()) {}
Physics::~Physics() = default;

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask, QueryTriggers triggers) {
  // The distance test is written as a negation so that NaN is refused too, while infinity passes
  // and is cut to kFarthest below. On any false return the caller's hit is left untouched.
  if (!Finite(origin) || !Finite(direction) || glm::length(direction) <= 0.0f || !(maxDistance > 0.0f)) return false;
  const float reach = std::min(maxDistance, kFarthest);
  world_->Sync();
  return world_->CastSegment(origin, origin + glm::normalize(direction) * reach, mask, hit,
                             triggers == QueryTriggers::Collide);
}

bool Physics::Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, LayerMask mask) {
  if (!Finite(start) || !Finite(end) || start == end) return false;
  world_->Sync();
  return world_->CastSegment(start, end, mask, hit);
}

std::vector<bool> Physics::LinesClear(std::span<const std::pair<glm::vec3, glm::vec3>> segments, LayerMask mask) {
  std::vector<bool> clear(segments.size(), true);
  if (segments.empty()) return clear;
  world_->Sync();
  RaycastHit hit;
  for (size_t i = 0; i < segments.size(); ++i) {
    const auto& [start, end] = segments[i];
    // A segment with no length or with a non-finite end is not cast and stays reported as clear.
    if (!Finite(start) || !Finite(end) || start == end) continue;
    clear[i] = !world_->CastSegment(start, end, mask, hit);
  }
  return clear;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask) {
  if (!Finite(center)) return {};
  world_->Sync();
  return world_->OverlapSphere(center, radius, mask);
}

void Physics::Step(float deltaSeconds) {
  // Physics stands still while the game is paused, as do the entries it would report.
  if (!(deltaSeconds > 0.0f)) return;
  // Bodies move before the sync, so entries are judged at their new positions.
  MoveBodies(deltaSeconds);
  world_->Sync();
  DeliverEntries();
}

void Physics::MoveBodies(float dt) {
  for (Rigidbody* body : bodies_) {
    if (body->isKinematic) {
      // Dropped rather than kept, so force gathered before the body became kinematic does not
      // burst out when it turns dynamic again.
      body->pendingForce_ = glm::vec3(0.0f);
      continue;
    }
    const float mass = std::max(body->mass, kLightest);
    // 10 newtons on 2 kilograms over 0.02 seconds add 0.1 metres per second.
    body->velocity += body->pendingForce_ / mass * dt;
    body->pendingForce_ = glm::vec3(0.0f);
    if (body->useGravity) body->velocity.y -= kGravity * dt;
    // A body at rest skips the transform write, which would have its colliders posed again for
    // nothing.
    if (body->velocity == glm::vec3(0.0f)) continue;
    Transform& t = body->transform();
    t.SetPosition(t.position() + body->velocity * dt);
    // Drag acts after the move, so it first slows the next step. At drag 0.5 and 0.02 seconds the
    // velocity keeps 0.99 of itself; the floor of zero stops a body on a long step instead of
    // reversing it.
    body->velocity *= std::max(0.0f, 1.0f - body->drag * dt);
  }
}

void Physics::DeliverEntries() {
  const auto pairs = world_->TriggerPairs();
  std::set<std::pair<Collider*, Collider*>> inside(pairs.begin(), pairs.end());
  std::vector<std::pair<Collider*, Collider*>> entries;
  for (const auto& pair : pairs)
    if (!touching_.contains(pair)) entries.push_back(pair);
  // Stored before any handler runs: a handler that disables a collider makes Unregister erase its
  // pairs from touching_, and assigning afterwards would bring them back and swallow the next
  // entry.
  touching_ = std::move(inside);

  for (const auto& [trigger, other] : entries) {
    // An earlier entry's handler may have hidden or disabled either side.
    if (!world_->Contains(trigger) || !world_->Contains(other)) continue;
    GameObject& entering = other->gameObject();
    const TriggerContact contact{other,          &entering,        entering.tag,
                                 entering.layer, other->isTrigger, other->attachedRigidbody()};
    // Handlers may add or destroy components while this runs, so the list is taken first and each
    // reference is checked again just before its call.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : trigger->gameObject().components()) receivers.emplace_back(c.get());
    for (const auto& ref : receivers) {
      Component* c = ref.get();
      if (c && c->isActiveAndEnabled() && !c->IsMarkedForDestroy()) Hooks::TriggerEnter(*c, contact);
    }
  }
}

void Physics::Register(Collider& collider) { world_->Add(collider); }

// Disabling, destroying and freeing a collider all lead here, so repeats are expected; removing
// one the world does not hold does nothing.
void Physics::Unregister(Collider& collider) {
  world_->Remove(collider);
  // Leaving counts: coming back (re-enabled, shown again) is a new entry.
  std::erase_if(touching_, [&](const auto& pair) { return pair.first == &collider || pair.second == &collider; });
}

// Only queues the shape; its new size or centre takes effect at the next Sync.
void Physics::Moved(Collider& collider) { world_->ColliderChanged(collider); }

void Physics::TransformMoved(GameObject& object) { world_->ObjectMoved(object); }

void Physics::ObjectGone(GameObject& object) { world_->ObjectGone(object); }

void Physics::AddBody(Rigidbody& body) {
  // A body listed twice would be moved twice in each step.
  if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
}

void Physics::RemoveBody(Rigidbody& body) { std::erase(bodies_, &body); }

// Freed without its disabled hook (a whole object dropped): the world must not keep it.
Collider::~Collider() { engine().physics().Unregister(*this); }

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }
void Collider::OnEnable() { engine().physics().Register(*this); }
void Collider::OnDisable() { engine().physics().Unregister(*this); }
void Collider::OnDestroy() { engine().physics().Unregister(*this); }

void Rigidbody::OnEnable() { engine().physics().AddBody(*this); }
void Rigidbody::OnDisable() { engine().physics().RemoveBody(*this); }
void Rigidbody::OnDestroy() { engine().physics().RemoveBody(*this); }

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (isKinematic || !Finite(force)) return;  // a kinematic body moves only where it is put
  // Force waits for the next step and is scaled by its duration, while the other two change
  // velocity at once. An impulse of 10 on 2 kilograms adds 5 metres per second; VelocityChange
  // ignores mass.
  switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    case ForceMode::Impulse: velocity += force / std::max(mass, kLightest); break;
    case ForceMode::VelocityChange: velocity += force; break;
  }
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (isKinematic) return;
  const glm::vec3 at = transform().position();
  // Measured from the real blast position, not the lowered one, so the modifier tilts the push
  // without weakening it. With radius 4 and distance 1 the falloff is 0.75.
  const float distance = glm::length(at - position);
  if (radius > 0.0f && distance > radius) return;
  // Full push at the blast, none at its edge; a radius of 0 pushes everything fully.
  const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  // The push comes from below the blast by the modifier, which lifts what it throws.
  glm::vec3 away = at - (position - glm::vec3(0.0f, upwardsModifier, 0.0f));
  // A body right at the push's source has no direction to normalize, so it goes straight up.
  away = glm::length(away) > 1e-6f ? glm::normalize(away) : glm::vec3(0.0f, 1.0f, 0.0f);
  AddForce(away * (force * falloff), mode);
}

}  // namespace engine

namespace engine {

float Heightfield::HeightAt(float x, float z) const {
  if (columns < 2 || rows < 2 || heights.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows))
    return 0.0f;
  // Converts metres from the centre into a fractional column. With 5 columns 2 metres apart, x =
  // -4 gives 0, x = 0 gives 2 and x = 3 gives 3.5; the clamp extends the edge height outwards.
  const float gx =
      std::clamp(x / spacing + 0.5f * static_cast<float>(columns - 1), 0.0f, static_cast<float>(columns - 1));
  const float gz = std::clamp(z / spacing + 0.5f * static_cast<float>(rows - 1), 0.0f, static_cast<float>(rows - 1));
  // The last sample belongs to the cell before it: with 5 columns, gx = 4 gives i = 3 and fx = 1,
  // so i + 1 stays inside the grid.
  const int i = std::min(static_cast<int>(gx), columns - 2), j = std::min(static_cast<int>(gz), rows - 2);
  const float fx = gx - static_cast<float>(i), fz = gz - static_cast<float>(j);
  // The cell's two triangles meet along the diagonal from (i + 1, j) to (i, j + 1).
  if (fx + fz <= 1.0f)
    return Sample(i, j) + fx * (Sample(i + 1, j) - Sample(i, j)) + fz * (Sample(i, j + 1) - Sample(i, j));
  // The far triangle is measured back from its (i + 1, j + 1) corner: fx = fz = 1 gives exactly
  // that sample, and on the diagonal both formulas agree, so the surface has no step.
  return Sample(i + 1, j + 1) + (1.0f - fx) * (Sample(i, j + 1) - Sample(i + 1, j + 1)) +
         (1.0f - fz) * (Sample(i + 1, j) - Sample(i + 1, j + 1));
}

float Heightfield::Lowest() const { return heights.empty() ? 0.0f : *std::min_element(heights.begin(), heights.end()); }

float Heightfield::Highest() const {
  return heights.empty() ? 0.0f : *std::max_element(heights.begin(), heights.end());
}

}  // namespace engine
