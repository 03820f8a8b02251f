#include "platform/engine/Physics.h"

#include "platform/engine/Engine.h"

namespace engine {

class PhysicsWorld {};

Physics::Physics(Engine& engine) : engine_(engine), world_(std::make_unique<PhysicsWorld>()) {}
Physics::~Physics() = default;

bool Physics::Raycast(const glm::vec3&, const glm::vec3&, RaycastHit&, float, LayerMask) { return false; }
bool Physics::Linecast(const glm::vec3&, const glm::vec3&, RaycastHit&, LayerMask) { return false; }
std::vector<Collider*> Physics::OverlapSphere(const glm::vec3&, float, LayerMask) { return {}; }
void Physics::Step(float) {}
void Physics::Register(Collider&) {}
void Physics::Unregister(Collider&) {}
void Physics::Moved(Collider&) {}

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }
void Collider::OnEnable() { engine().physics().Register(*this); }
void Collider::OnDisable() { engine().physics().Unregister(*this); }
void Collider::OnDestroy() { engine().physics().Unregister(*this); }

void Rigidbody::AddForce(const glm::vec3&, ForceMode) {}
void Rigidbody::AddExplosionForce(float, const glm::vec3&, float, float, ForceMode) {}

}  // namespace engine
