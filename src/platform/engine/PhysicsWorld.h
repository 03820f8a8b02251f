#pragma once
// The collision engine behind the physics facade: a Bullet collision world per layer in use,
// holding a shape per enabled collider on that layer, so a query reads only the layers its
// mask asks for (a line of sight over the scenery never walks the crowd of guards). A shape
// is posed when it is added and again, at the next Sync, after its object (or one above it)
// moved or its collider said it changed; a collider that stays put costs nothing, however
// often the world is asked, and a ball that only turns leaves its tree alone. Queries walk a
// layer's tree themselves and answer balls and boxes exactly, drums too for an overlap
// (SolidQueries.h); the rest goes to the collision engine's general solvers.

#include <array>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Physics.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;

namespace engine {

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Add(Collider& collider);     // nothing when it is already in
  void Remove(Collider& collider);  // nothing when it is not in
  bool Contains(const Collider* collider) const;

  // The object's transform was written: its colliders and those below it are posed again.
  void ObjectMoved(GameObject& object);
  void ObjectGone(GameObject& object);
  // The collider's pose or size changed in a way its transform does not show.
  void ColliderChanged(Collider& collider);
  // Poses and sizes the shapes of everything that moved or changed since the last Sync.
  void Sync();

  // The nearest collider on the segment whose layer is in the mask; triggers only when asked.
  bool CastSegment(const glm::vec3& from, const glm::vec3& to, LayerMask mask, RaycastHit& hit,
                   bool withTriggers = true);
  // Colliders on the mask's layers touching the sphere, nearest centre first.
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, LayerMask mask);
  // Every (trigger, other) pair that overlaps and reports an entry, in the order the
  // colliders were added.
  std::vector<std::pair<Collider*, Collider*>> TriggerPairs();

 private:
  struct Shape;
  struct Layer;                               // one layer's broadphase tree and collision world
  static constexpr size_t kOtherLayers = 32;  // the slot of layers out of a mask's range

  Shape* Find(const Collider* collider) const;
  // Poses the shape as its collider stands; true when its bounds in the tree may have changed.
  bool Pose(Shape& shape);
  void Queue(Shape& shape);
  void QueueBelow(GameObject& object);
  Layer& LayerOf(size_t slot);  // made on first use
  void Insert(Shape& shape);    // into the world of its collider's layer
  void Extract(Shape& shape);   // out of the world it is in
  // Every layer the mask reads, in layer order.
  template <class Visit>
  void ForLayers(LayerMask mask, Visit visit);
  // Colliders on the mask's layers touching `probe`, in the order they were added.
  std::vector<Collider*> Touching(btCollisionObject& probe, const Collider* self, LayerMask mask = kAllLayers);
  // The colliders of `found` once each, in the order they were added, `self` left out.
  static std::vector<Collider*> InAddedOrder(std::vector<Shape*> found, const Collider* self);

  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::array<std::unique_ptr<Layer>, kOtherLayers + 1> layers_;
  std::vector<std::unique_ptr<Shape>> shapes_;  // in the order they were added
  std::unordered_map<const Collider*, Shape*> byCollider_;
  std::unordered_map<const GameObject*, std::vector<Shape*>> byObject_;  // the shapes on each object
  std::vector<GameObject*> movedObjects_;                                // each with its transform's moved mark set
  std::vector<Shape*> toPose_;                                           // each with its queued mark set
  unsigned long long nextSequence_ = 0;
};

}  // namespace engine
