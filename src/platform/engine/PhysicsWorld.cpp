#include "platform/engine/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SolidQueries.h"

namespace engine {
namespace {

constexpr float kSmallest = 1e-4f;   // metres; a zero-sized shape still has a point to hit
constexpr float kTouching = 1e-4f;   // metres of gap that still count as touching
constexpr float kBoxMargin = 0.04f;  // Bullet's usual collision margin

btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// A collision object's filter group holds its layer's bit (none for a layer out of range), so
// queries sort shapes by layer without reaching for their objects.
int LayerGroup(int layer) { return layer < 0 || layer >= 32 ? 0 : static_cast<int>(LayerBit(layer)); }

bool InMask(int layer, LayerMask mask) {
  if (layer < 0 || layer >= 32) return mask == kAllLayers;
  return (mask & LayerBit(layer)) != 0;
}

// Which layer world holds a collider on `layer`: its own, or the one of all layers out of range.
size_t SlotOf(int layer, size_t otherLayers) {
  return layer < 0 || layer >= 32 ? otherLayers : static_cast<size_t>(layer);
}

}  // namespace

struct PhysicsWorld::Shape {
  Collider* collider = nullptr;
  unsigned long long sequence = 0;
  size_t slot = 0;  // the layer world it is in
  bool inWorld = false;
  enum class Kind { Sphere, Box, Cylinder, Land } kind = Kind::Sphere;
  bool queued = false;                         // waiting in toPose_ for the next Sync
  float radius = -1.0f;                        // as last built
  glm::vec3 size{-1.0f};                       // as last built
  std::shared_ptr<const Heightfield> field;    // as last built: the shape reads its heights in place
  float landMiddle = 0;                        // the shape centres itself between its lowest and highest
  float margin = 0.0f;                         // of a box or a drum, as last built: its edges are rounded by it
  glm::vec3 centre{0.0f};                      // as last posed
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // as last posed
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;
};

namespace {
// Every query and trigger test asks the broadphase tree directly, so no pair of colliders is
// ever kept: a crowd of enemies would otherwise fill the pair cache every frame.
struct KeepNoPairs final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy*, btBroadphaseProxy*) const override { return false; }
};
KeepNoPairs keepNoPairs;
}  // namespace

struct PhysicsWorld::Layer {
  std::unique_ptr<btBroadphaseInterface> broadphase;
  std::unique_ptr<btCollisionWorld> world;
  size_t shapes = 0;
};

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())) {}

PhysicsWorld::~PhysicsWorld() {
  for (GameObject* moved : movedObjects_) moved->transform().moved_ = false;
  for (auto& s : shapes_) Extract(*s);
  shapes_.clear();
  for (auto& layer : layers_) layer.reset();
  dispatcher_.reset();
  configuration_.reset();
}

PhysicsWorld::Layer& PhysicsWorld::LayerOf(size_t slot) {
  auto& layer = layers_[slot];
  if (layer) return *layer;
  layer = std::make_unique<Layer>();
  auto tree = std::make_unique<btDbvtBroadphase>();
  tree->m_deferedcollide = true;  // moving a collider does not look for new pairs at once
  tree->getOverlappingPairCache()->setOverlapFilterCallback(&keepNoPairs);
  layer->broadphase = std::move(tree);
  layer->world = std::make_unique<btCollisionWorld>(dispatcher_.get(), layer->broadphase.get(), configuration_.get());
  // Bounds are pushed shape by shape as things move (Sync); nothing is recomputed wholesale.
  layer->world->setForceUpdateAllAabbs(false);
  return *layer;
}

void PhysicsWorld::Insert(Shape& s) {
  const int layer = s.collider->gameObject().layer;
  s.slot = SlotOf(layer, kOtherLayers);
  Layer& into = LayerOf(s.slot);
  into.world->addCollisionObject(s.object.get(), LayerGroup(layer), -1);
  // Bounds as a move leaves them (with the contact margin), so a shape never moved meets the
  // same queries as one moved and moved back.
  into.world->updateSingleAabb(s.object.get());
  ++into.shapes;
  s.inWorld = true;
}

void PhysicsWorld::Extract(Shape& s) {
  if (!s.inWorld) return;
  Layer& from = *layers_[s.slot];
  from.world->removeCollisionObject(s.object.get());
  --from.shapes;
  s.inWorld = false;
}

template <class Visit>
void PhysicsWorld::ForLayers(LayerMask mask, Visit visit) {
  for (size_t slot = 0; slot < kOtherLayers; ++slot)
    if ((mask & LayerBit(static_cast<int>(slot))) != 0 && layers_[slot] && layers_[slot]->shapes > 0)
      visit(*layers_[slot]);
  // Colliders on a layer no mask can name are met only by a query of every layer.
  if (mask == kAllLayers && layers_[kOtherLayers] && layers_[kOtherLayers]->shapes > 0) visit(*layers_[kOtherLayers]);
}

PhysicsWorld::Shape* PhysicsWorld::Find(const Collider* collider) const {
  const auto it = byCollider_.find(collider);
  return it == byCollider_.end() ? nullptr : it->second;
}

bool PhysicsWorld::Contains(const Collider* collider) const { return collider && Find(collider) != nullptr; }

void PhysicsWorld::Add(Collider& collider) {
  if (Find(&collider)) return;
  auto s = std::make_unique<Shape>();
  s->collider = &collider;
  s->sequence = nextSequence_++;
  s->kind = As<SphereCollider>(&collider)        ? Shape::Kind::Sphere
            : As<HeightfieldCollider>(&collider) ? Shape::Kind::Land
            : As<CylinderCollider>(&collider)    ? Shape::Kind::Cylinder
                                                 : Shape::Kind::Box;
  s->object = std::make_unique<btCollisionObject>();
  s->object->setUserPointer(s.get());
  // A collider with no rigid body above it is scenery until the game moves it.
  const int statics = collider.attachedRigidbody() ? 0 : btCollisionObject::CF_STATIC_OBJECT;
  s->object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | statics);
  Pose(*s);
  Insert(*s);
  byObject_[&collider.gameObject()].push_back(s.get());
  byCollider_[&collider] = s.get();
  shapes_.push_back(std::move(s));
}

void PhysicsWorld::Remove(Collider& collider) {
  auto it = std::find_if(shapes_.begin(), shapes_.end(), [&](const auto& s) { return s->collider == &collider; });
  if (it == shapes_.end()) return;
  if ((*it)->queued) std::erase(toPose_, it->get());
  Extract(**it);
  byCollider_.erase(&collider);
  if (auto held = byObject_.find(&collider.gameObject()); held != byObject_.end()) {
    std::erase(held->second, it->get());
    if (held->second.empty()) byObject_.erase(held);
  }
  shapes_.erase(it);
}

void PhysicsWorld::ObjectMoved(GameObject& object) { movedObjects_.push_back(&object); }

void PhysicsWorld::ObjectGone(GameObject& object) { std::erase(movedObjects_, &object); }

void PhysicsWorld::ColliderChanged(Collider& collider) {
  if (Shape* s = Find(&collider)) Queue(*s);
}

void PhysicsWorld::Queue(Shape& s) {
  if (s.queued) return;
  s.queued = true;
  toPose_.push_back(&s);
}

void PhysicsWorld::QueueBelow(GameObject& object) {
  if (const auto held = byObject_.find(&object); held != byObject_.end())
    for (Shape* s : held->second) Queue(*s);
  for (const auto& child : object.children()) QueueBelow(*child);
}

bool PhysicsWorld::Pose(Shape& s) {
  Collider& c = *s.collider;
  bool rebuilt = false;
  if (s.kind == Shape::Kind::Sphere) {
    const float radius = std::max(std::abs(static_cast<SphereCollider&>(c).radius), kSmallest);
    if (!s.shape || radius != s.radius) {
      s.radius = radius;
      s.shape = std::make_unique<btSphereShape>(radius);
      s.object->setCollisionShape(s.shape.get());
      rebuilt = true;
    }
  } else if (s.kind == Shape::Kind::Cylinder) {
    const auto& drum = static_cast<CylinderCollider&>(c);
    const glm::vec3 size =
        glm::max(glm::abs(glm::vec3(2 * drum.radius, drum.height, 2 * drum.radius)), glm::vec3(2.0f * kSmallest));
    if (!s.shape || size != s.size) {
      s.size = size;
      s.shape = std::make_unique<btCylinderShape>(ToBullet(size * 0.5f));
      s.margin = s.shape->getMargin();
      s.object->setCollisionShape(s.shape.get());
      rebuilt = true;
    }
  } else if (s.kind == Shape::Kind::Land) {
    auto& land = static_cast<HeightfieldCollider&>(c);
    const bool usable =
        land.field && land.field->columns >= 2 && land.field->rows >= 2 &&
        land.field->heights.size() == static_cast<size_t>(land.field->columns) * static_cast<size_t>(land.field->rows);
    // No usable field is a point nothing will hit, like a zero-sized box.
    if (!usable && (!s.shape || s.field)) {
      s.field.reset();
      s.landMiddle = 0;
      s.shape = std::make_unique<btSphereShape>(kSmallest);
      s.object->setCollisionShape(s.shape.get());
      rebuilt = true;
    } else if (usable && land.field != s.field) {
      s.field = land.field;
      const Heightfield& f = *s.field;
      const float low = f.Lowest(), high = std::max(f.Highest(), low + kSmallest);
      s.landMiddle = 0.5f * (low + high);
      auto shape = std::make_unique<btHeightfieldTerrainShape>(f.columns, f.rows, f.heights.data(), 1.0f, low, high, 1,
                                                               PHY_FLOAT, false);
      shape->setLocalScaling(btVector3(f.spacing, 1.0f, f.spacing));
      s.shape = std::move(shape);
      s.object->setCollisionShape(s.shape.get());
      rebuilt = true;
    }
  } else {
    const glm::vec3 size = glm::max(glm::abs(static_cast<BoxCollider&>(c).size), glm::vec3(2.0f * kSmallest));
    if (!s.shape || size != s.size) {
      s.size = size;
      const glm::vec3 half = size * 0.5f;
      auto box = std::make_unique<btBoxShape>(ToBullet(half));
      // The margin sits inside the box; a thin wall keeps a margin thinner than itself.
      box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
      s.margin = box->getMargin();
      s.shape = std::move(box);
      s.object->setCollisionShape(s.shape.get());
      rebuilt = true;
    }
  }
  const Transform& t = c.gameObject().transform();
  const glm::quat rotation = t.rotation();
  const glm::vec3 centre = t.position() + rotation * (c.center + glm::vec3(0.0f, s.landMiddle, 0.0f));
  if (btBroadphaseProxy* proxy = s.object->getBroadphaseHandle())
    proxy->m_collisionFilterGroup = LayerGroup(c.gameObject().layer);
  const bool turned = rotation != s.rotation, shifted = centre != s.centre;
  if (!rebuilt && !turned && !shifted) return false;
  s.rotation = rotation;
  s.centre = centre;
  s.object->setWorldTransform(
      btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(centre)));
  // A ball's bounds do not turn with it: a guard turning on the spot leaves the tree alone.
  return rebuilt || shifted || s.kind != Shape::Kind::Sphere;
}

void PhysicsWorld::Sync() {
  if (movedObjects_.empty() && toPose_.empty()) return;
  for (GameObject* moved : movedObjects_) {
    moved->transform().moved_ = false;
    if (!shapes_.empty()) QueueBelow(*moved);
  }
  movedObjects_.clear();
  for (Shape* s : toPose_) {
    s->queued = false;
    const bool newBounds = Pose(*s);
    if (SlotOf(s->collider->gameObject().layer, kOtherLayers) != s->slot) {
      // Its object changed layer: it moves to that layer's world.
      Extract(*s);
      Insert(*s);
    } else if (newBounds) {
      layers_[s->slot]->world->updateSingleAabb(s->object.get());
    }
  }
  toPose_.clear();
}

bool PhysicsWorld::CastSegment(const glm::vec3& from, const glm::vec3& to, LayerMask mask, RaycastHit& hit,
                               bool withTriggers) {
  // The collision engine's answer for land and drums.
  struct Solver : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    // A segment that starts inside a shape (a blast from within its own mine) passes out of it.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
      if (result.m_hitFraction <= 0) return m_closestHitFraction;
      return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
  };
  // The shapes whose bounds the segment crosses, nearest hit kept: balls and boxes answered
  // exactly, the rest by the solver.
  struct Nearest final : btBroadphaseRayCallback {
    Nearest(const glm::vec3& a, const glm::vec3& b, LayerMask m, bool t)
        : from(a), to(b), mask(m), triggers(t), solver(ToBullet(a), ToBullet(b)) {
      // The default cast misses long thin boxes crossed at a slant: a guard would see through a wall.
      solver.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
      const btVector3 along = solver.m_rayToWorld - solver.m_rayFromWorld, direction = along.normalized();
      for (int axis = 0; axis < 3; ++axis) {
        m_rayDirectionInverse[axis] = direction[axis] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[axis];
        m_signs[axis] = m_rayDirectionInverse[axis] < 0 ? 1 : 0;
      }
      m_lambda_max = direction.dot(along);
    }
    bool process(const btBroadphaseProxy* proxy) override {
      if (mask != kAllLayers && (static_cast<LayerMask>(proxy->m_collisionFilterGroup) & mask) == 0) return true;
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      const auto* s = static_cast<const Shape*>(object->getUserPointer());
      if (!s || (!triggers && s->collider->isTrigger)) return true;
      std::optional<SegmentEntry> entry;
      if (s->kind == Shape::Kind::Sphere) {
        entry = SegmentIntoBall(from, to, s->centre, s->radius);
      } else if (s->kind == Shape::Kind::Box) {
        // A line that grazes a face counts, as a touching ball does.
        entry = SegmentIntoBox(from, to, {s->centre, s->rotation, s->size * 0.5f + kTouching});
      } else {
        const btTransform start(btQuaternion::getIdentity(), solver.m_rayFromWorld),
            end(btQuaternion::getIdentity(), solver.m_rayToWorld);
        btCollisionWorld::rayTestSingle(start, end, object, object->getCollisionShape(), object->getWorldTransform(),
                                        solver);
        return true;
      }
      if (!entry || !(entry->fraction < solver.m_closestHitFraction)) return true;
      solver.m_closestHitFraction = entry->fraction;
      solver.m_collisionObject = object;
      solver.m_hitNormalWorld = ToBullet(entry->normal);
      solver.m_hitPointWorld = ToBullet(from + (to - from) * entry->fraction);
      return true;
    }
    glm::vec3 from, to;
    LayerMask mask;
    bool triggers;
    Solver solver;
  };
  // The nearest hit over every layer the mask reads; between equally near ones, the lower layer.
  bool found = false;
  ForLayers(mask, [&](Layer& layer) {
    Nearest nearest(from, to, mask, withTriggers);
    layer.broadphase->rayTest(nearest.solver.m_rayFromWorld, nearest.solver.m_rayToWorld, nearest);
    const Solver& result = nearest.solver;
    if (!result.hasHit()) return;
    const float distance = result.m_closestHitFraction * glm::length(to - from);
    if (found && !(distance < hit.distance)) return;
    found = true;
    const auto* s = static_cast<const Shape*>(result.m_collisionObject->getUserPointer());
    hit.collider = s->collider;
    hit.point = ToGlm(result.m_hitPointWorld);
    const btVector3 normal = result.m_hitNormalWorld;
    hit.normal = normal.length2() > 0 ? ToGlm(normal.normalized()) : glm::vec3(0.0f, 1.0f, 0.0f);
    hit.distance = distance;
  });
  return found;
}

std::vector<Collider*> PhysicsWorld::Touching(btCollisionObject& probe, const Collider* self, LayerMask mask) {
  struct Collect : btCollisionWorld::ContactResultCallback {
    explicit Collect(const btCollisionObject* p) : probe(p) {}
    // Every shape is a candidate; the caller sorts them by layer.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
      if (point.getDistance() > kTouching) return 0;
      const btCollisionObject* other =
          a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
      if (auto* s = static_cast<Shape*>(other->getUserPointer())) found.push_back(s);
      return 0;
    }
    const btCollisionObject* probe;
    std::vector<Shape*> found;
  };
  Collect collect(&probe);
  ForLayers(mask, [&](Layer& layer) { layer.world->contactTest(&probe, collect); });
  return InAddedOrder(std::move(collect.found), self);
}

std::vector<Collider*> PhysicsWorld::InAddedOrder(std::vector<Shape*> found, const Collider* self) {
  std::sort(found.begin(), found.end(), [](const Shape* x, const Shape* y) { return x->sequence < y->sequence; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  std::vector<Collider*> colliders;
  colliders.reserve(found.size());
  for (Shape* s : found)
    if (s->collider != self) colliders.push_back(s->collider);
  return colliders;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask) {
  if (!(radius >= 0.0f)) return {};
  const float reach = std::max(radius, kSmallest);
  // The shapes whose bounds the ball reaches: balls, boxes and drums answered exactly, land by
  // the collision engine against a probe made the first time one is met.
  struct Collect final : btBroadphaseAabbCallback {
    Collect(const glm::vec3& c, float r) : centre(c), radius(r) {}
    bool process(const btBroadphaseProxy* proxy) override {
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      auto* s = static_cast<Shape*>(object->getUserPointer());
      if (!s) return true;
      const PosedSolid posed{s->centre, s->rotation, s->size * 0.5f};
      switch (s->kind) {
        case Shape::Kind::Sphere:
          if (GapToBall(centre, radius, s->centre, s->radius) <= kTouching) found.push_back(s);
          break;
        case Shape::Kind::Box:
          if (GapToBox(centre, radius, posed, s->margin) <= kTouching) found.push_back(s);
          break;
        case Shape::Kind::Cylinder:
          if (GapToDrum(centre, radius, posed, s->margin) <= kTouching) found.push_back(s);
          break;
        case Shape::Kind::Land: land.push_back(s); break;
      }
      return true;
    }
    glm::vec3 centre;
    float radius;
    std::vector<Shape*> found, land;
  };
  Collect collect(center, reach);
  const btVector3 lowest = ToBullet(center - glm::vec3(reach + kTouching)),
                  highest = ToBullet(center + glm::vec3(reach + kTouching));
  ForLayers(mask, [&](Layer& layer) {
    collect.land.clear();
    layer.broadphase->aabbTest(lowest, highest, collect);
    if (collect.land.empty()) return;
    btSphereShape sphere(reach);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    struct Touch : btCollisionWorld::ContactResultCallback {
      btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                               const btCollisionObjectWrapper*, int, int) override {
        touching = touching || point.getDistance() <= kTouching;
        return 0;
      }
      bool touching = false;
    };
    for (Shape* s : collect.land) {
      Touch touch;
      layer.world->contactPairTest(&probe, s->object.get(), touch);
      if (touch.touching) collect.found.push_back(s);
    }
  });
  std::vector<Collider*> found = InAddedOrder(std::move(collect.found), nullptr);
  std::erase_if(found, [&](Collider* c) { return !InMask(c->gameObject().layer, mask); });
  auto distance = [&](Collider* c) {
    const Transform& t = c->gameObject().transform();
    return glm::length(t.position() + t.rotation() * c->center - center);
  };
  std::stable_sort(found.begin(), found.end(), [&](Collider* x, Collider* y) { return distance(x) < distance(y); });
  return found;
}

std::vector<std::pair<Collider*, Collider*>> PhysicsWorld::TriggerPairs() {
  std::vector<std::pair<Collider*, Collider*>> pairs;
  for (const auto& s : shapes_) {
    Collider* trigger = s->collider;
    if (!trigger->isTrigger) continue;
    Rigidbody* triggerBody = trigger->attachedRigidbody();
    for (Collider* other : Touching(*s->object, trigger)) {
      // Parts of one object or of one body never enter each other.
      if (&other->gameObject() == &trigger->gameObject()) continue;
      Rigidbody* otherBody = other->attachedRigidbody();
      if (triggerBody && triggerBody == otherBody) continue;
      // A trigger reports any collider entering it; two triggers report each other only when
      // at least one of them has a rigid body.
      if (other->isTrigger && !triggerBody && !otherBody) continue;
      pairs.emplace_back(trigger, other);
    }
  }
  return pairs;
}

}  // namespace engine
