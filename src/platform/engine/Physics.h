#pragma once
// The physics facade: colliders, rigid bodies, queries and trigger entries, over a real
// collision engine. Layers are those of the colliders' objects; a mask is a bit per layer.

#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace engine {

class Collider;
class Rigidbody;

using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask LayerBit(int layer) { return LayerMask{1} << layer; }

// Whether a query meets trigger volumes or passes through them.
enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
};

// What a trigger on this object sees of the collider that entered it.
struct TriggerContact {
  Collider* other = nullptr;
  GameObject* gameObject = nullptr;  // the entering collider's object
  std::string tag;
  int layer = 0;
  bool isTrigger = false;
  Rigidbody* attachedRigidbody = nullptr;
};

class PhysicsWorld;  // the collision engine behind the facade

class Physics {
 public:
  Physics();
  ~Physics();

  // The first collider hit along the ray, within maxDistance, on the mask's layers.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
               LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
  // The first collider hit on the segment from start to end.
  bool Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, LayerMask mask = kAllLayers);
  // For many segments at once (start, end), whether each is clear of the mask's layers:
  // the colliders are posed once for all of them.
  std::vector<bool> LinesClear(std::span<const std::pair<glm::vec3, glm::vec3>> segments, LayerMask mask = kAllLayers);
  // Every enabled collider overlapping the sphere.
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, LayerMask mask = kAllLayers);

  // Moves rigid bodies by their velocity and delivers trigger entries, once per entry.
  void Step(float deltaSeconds);

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  // A collider's size or centre changed; moves of its transform are seen without being told.
  void Moved(Collider& collider);
  // The object's transform was written (the transform says so, once per step).
  void TransformMoved(GameObject& object);
  void ObjectGone(GameObject& object);  // a moved object is freed before the next step

 private:
  friend class Rigidbody;

  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void MoveBodies(float deltaSeconds);
  void DeliverEntries();

  std::unique_ptr<PhysicsWorld> world_;
  std::vector<Rigidbody*> bodies_;                      // enabled rigid bodies, moved each step
  std::set<std::pair<Collider*, Collider*>> touching_;  // (trigger, other) pairs inside at the last step
};

class Collider : public Component {
 public:
  ~Collider() override;
  bool isTrigger = false;
  glm::vec3 center{0.0f};
  Rigidbody* attachedRigidbody() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;
};

class BoxCollider final : public Collider {
 public:
  glm::vec3 size{1.0f};
};

// Upright along the object's own up axis, its middle at `center` (a drum, a post).
class CylinderCollider final : public Collider {
 public:
  float radius = 0.5f;  // metres
  float height = 1.0f;  // metres, end to end
};

// Land: heights on a square grid centred on the collider's centre. Each cell is two triangles
// split along the diagonal from its (+x, -z) corner to its (-x, +z) corner, the same for what
// is hit and for what a host draws.
struct Heightfield {
  int columns = 0, rows = 0;   // samples along x and along z, at least 2 each
  float spacing = 1.0f;        // metres between neighbouring samples
  std::vector<float> heights;  // metres above the centre, rows along z, each from -x to +x

  float Sample(int column, int row) const {
    return heights[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)];
  }
  // The height of the surface at a point given from the centre (x, z), the edge's beyond it.
  float HeightAt(float x, float z) const;
  float Lowest() const;
  float Highest() const;
};

class HeightfieldCollider final : public Collider {
 public:
  std::shared_ptr<const Heightfield> field;  // shared with whoever draws it; change it whole, then Moved()
};

enum class ForceMode { Force, Impulse, VelocityChange };

class Rigidbody final : public Component {
 public:
  float mass = 1.0f;
  bool isKinematic = false;
  bool useGravity = false;  // levels are flat; bodies roll on the ground plane
  glm::vec3 velocity{0.0f};
  float drag = 0.5f;  // velocity lost per second, as a fraction

  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // A push away from `position`, weaker with distance, none beyond `radius`; the
  // upwards modifier lifts the push as if it came from below the centre.
  void AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier, ForceMode mode);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics;
  glm::vec3 pendingForce_{0.0f};  // newtons added with ForceMode::Force, spent by the next step
};

}  // namespace engine
