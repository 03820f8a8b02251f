#include "window/SceneDraws.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Audio.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/fps/CameraControl.h"
#include "platform/fps/CharacterDamageReceiver.h"

namespace app {
namespace {

struct Part {
  Primitive primitive;
  glm::vec3 offset;  // from the object's origin, in its own axes
  glm::vec3 size;    // metres along each axis
  float shade = 1.0f;
};

// The mesh kinds: a few primitives each, standing on the object's origin.
const std::vector<Part>* MeshParts(const std::string& kind) {
  static const std::map<std::string, std::vector<Part>> kinds = {
      // A figure 2.1 m tall: legs to 0.9 m, the chest round 1.3 m, a neck, and the head round
      // 1.95 m, where a guard's head is hit (its own object there draws just the head).
      {"character",
       {{Primitive::Box, {-0.11f, 0.45f, 0}, {0.18f, 0.9f, 0.22f}, 0.7f},
        {Primitive::Box, {0.11f, 0.45f, 0}, {0.18f, 0.9f, 0.22f}, 0.7f},
        {Primitive::Box, {0, 1.26f, 0}, {0.5f, 0.74f, 0.28f}, 1.0f},
        {Primitive::Box, {-0.32f, 1.22f, 0.05f}, {0.12f, 0.64f, 0.14f}, 0.85f},
        {Primitive::Box, {0.32f, 1.22f, 0.05f}, {0.12f, 0.64f, 0.14f}, 0.85f},
        {Primitive::Box, {0, 1.7f, 0}, {0.14f, 0.22f, 0.14f}, 0.85f},
        {Primitive::Sphere, {0, 1.95f, 0}, {0.36f, 0.38f, 0.36f}, 1.15f}}},
      // A guard dressed part by part: each part is an object of its own with its own material.
      {"character Legs",
       {{Primitive::Box, {-0.11f, 0.45f, 0}, {0.18f, 0.9f, 0.22f}, 0.8f},
        {Primitive::Box, {0.11f, 0.45f, 0}, {0.18f, 0.9f, 0.22f}, 0.8f}}},
      {"character Torso",
       {{Primitive::Box, {0, 1.26f, 0}, {0.5f, 0.74f, 0.28f}, 1.0f},
        {Primitive::Box, {-0.32f, 1.22f, 0.05f}, {0.12f, 0.64f, 0.14f}, 0.9f},
        {Primitive::Box, {0.32f, 1.22f, 0.05f}, {0.12f, 0.64f, 0.14f}, 0.9f},
        {Primitive::Box, {0, 1.7f, 0}, {0.14f, 0.22f, 0.14f}, 0.85f},
        {Primitive::Box, {0.18f, 1.3f, 0.35f}, {0.05f, 0.06f, 0.7f}, 0.3f}}},
      // Centred on its object: a guard's head object stands where its head collider is.
      {"character Head", {{Primitive::Sphere, {0, 0, 0}, {0.36f, 0.38f, 0.36f}, 1.0f}}},
      // A mine's light, just out of its half-buried casing.
      {"lamp", {{Primitive::Sphere, {0, 0.05f, 0}, {0.08f, 0.08f, 0.08f}, 1.0f}}},
      {"key",
       {{Primitive::Box, {0, 0.35f, 0}, {0.35f, 0.06f, 0.08f}, 1.0f},
        {Primitive::Cylinder, {-0.2f, 0.35f, 0}, {0.16f, 0.06f, 0.16f}, 1.0f}}},
      {"decal", {{Primitive::Box, {0, 0, 0}, {0.12f, 0.12f, 0.02f}, 1.0f}}},
      {"rifle",
       {{Primitive::Box, {0, 1.0f, 0.1f}, {0.06f, 0.06f, 1.1f}, 1.0f},
        {Primitive::Box, {0, 0.95f, -0.35f}, {0.09f, 0.18f, 0.45f}, 0.8f},
        {Primitive::Box, {0, 1.08f, 0.0f}, {0.07f, 0.07f, 0.35f}, 0.6f}}},
      // Props strewn over the hills, one unit tall, scaled by their renderer.
      {"pine",
       {{Primitive::Cylinder, {0, 0, 0}, {0.07f, 0.3f, 0.07f}, 0.45f},
        {Primitive::Cone, {0, 0.18f, 0}, {0.5f, 0.45f, 0.5f}, 1.0f},
        {Primitive::Cone, {0, 0.42f, 0}, {0.38f, 0.38f, 0.38f}, 1.08f},
        {Primitive::Cone, {0, 0.64f, 0}, {0.25f, 0.36f, 0.25f}, 1.15f}}},
      {"olive tree",
       {{Primitive::Cylinder, {0, 0, 0}, {0.1f, 0.45f, 0.1f}, 0.5f},
        {Primitive::Sphere, {0, 0.6f, 0}, {0.8f, 0.5f, 0.75f}, 1.0f},
        {Primitive::Sphere, {0.18f, 0.72f, 0.1f}, {0.5f, 0.35f, 0.5f}, 1.1f}}},
      {"shrub", {{Primitive::Sphere, {0, 0.25f, 0}, {1.0f, 0.6f, 0.9f}, 1.0f}}},
      {"rock",
       {{Primitive::Sphere, {0, 0.1f, 0}, {1.0f, 0.55f, 0.8f}, 1.0f},
        {Primitive::Sphere, {0.3f, 0.05f, 0.2f}, {0.5f, 0.35f, 0.45f}, 0.9f}}},
      {"vehicle",
       {{Primitive::Box, {0, 0.9f, 0}, {2.4f, 1.4f, 5.0f}, 1.0f},
        {Primitive::Box, {0, 1.9f, 1.4f}, {2.2f, 0.9f, 1.8f}, 0.9f}}},
  };
  auto at = kinds.find(kind);
  return at == kinds.end() ? nullptr : &at->second;
}

engine::Collider* SolidCollider(const engine::GameObject& object) {
  for (auto* collider : object.GetComponents<engine::Collider>())
    if (!collider->isTrigger && collider->enabled()) return collider;
  return nullptr;
}

glm::mat4 Pose(const engine::GameObject& object) {
  const auto& t = object.transform();
  return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
}

}  // namespace

engine::Camera* CameraInView(engine::Engine& engine) {
  if (engine::Camera* main = engine::Camera::main()) return main;
  // A camera made later draws over those before it: a preview left by a closed panel stays
  // behind the one the open panel just made.
  const auto& cameras = engine.EnabledInWalkOrder<engine::Camera>();
  return cameras.empty() ? nullptr : static_cast<engine::Camera*>(cameras.back());
}

ViewCamera FindViewCamera(engine::Engine& engine) {
  ViewCamera view;
  engine::Camera* camera = CameraInView(engine);
  if (!camera) return view;
  view.found = true;
  view.position = camera->transform().position();
  view.rotation = camera->transform().rotation();
  view.fieldOfView = camera->fieldOfView;
  view.playerView = camera->GetComponent<fps::CameraControl>() != nullptr;
  return view;
}

SceneDraws SceneCollector::Collect(engine::Engine& engine, const MaterialTable& materials, const DrawOptions& options) {
  SceneDraws draws;
  draws.camera = FindViewCamera(engine);
  const double now = engine.time().unscaledTime;
  std::map<const engine::GameObject*, double> fell;
  const float farthest = options.drawDistance;

  engine.Walk([&](engine::GameObject& object) {
    const auto renderers = object.GetComponents<engine::Renderer>();
    if (renderers.empty()) return true;
    const glm::vec3 position = object.transform().position();
    // Big pieces (the ground, the walls) are always drawn; small ones fade out with distance.
    const engine::Collider* solid = SolidCollider(object);
    const bool big = (solid && dynamic_cast<const engine::HeightfieldCollider*>(solid)) ||
                     (solid && dynamic_cast<const engine::BoxCollider*>(solid) &&
                      glm::length(static_cast<const engine::BoxCollider*>(solid)->size) > 20.0f);
    if (draws.camera.found && !big && glm::distance(position, draws.camera.position) > farthest) return true;

    glm::mat4 pose = Pose(object);
    bool character = false;
    if (auto* body = object.GetComponentInParent<fps::CharacterDamageReceiver>(); body && body->dead) {
      // A dead guard falls backwards about his feet, every part of him (his head too) with him.
      auto seen = fellAt_.find(&object);
      const double since = seen == fellAt_.end() ? now : seen->second;
      fell[&object] = since;
      const float t = std::clamp(static_cast<float>((now - since) / kFallSeconds), 0.0f, 1.0f);
      const glm::mat4 feet = Pose(body->gameObject());
      const glm::mat4 fall = glm::rotate(glm::mat4(1.0f), glm::radians(-88.0f * t * t), glm::vec3(1, 0, 0));
      pose = feet * fall * glm::inverse(feet) * pose;
    }

    std::uint32_t id = 0;
    for (auto* renderer : renderers) {
      if (!renderer->isActiveAndEnabled()) continue;
      if (renderer->mesh == "land") {
        if (const auto* land = object.GetComponent<engine::HeightfieldCollider>(); land && land->field)
          draws.lands.push_back({land->field, pose, renderer->material});
        continue;
      }
      const Material& material = materials.Find(renderer->material);
      float glow = material.glow;
      if (material.glowWhileSounding) {
        const auto* sound = object.GetComponent<engine::AudioSource>();
        glow = sound && sound->isPlaying() ? 1.0f : 0.0f;
      }
      if (id == 0) {
        // A part without a collider of its own (a guard's torso) picks as what it belongs to.
        engine::GameObject* picked = &object;
        while (picked->parent() && !picked->GetComponent<engine::Collider>()) picked = picked->parent();
        if (!picked->GetComponent<engine::Collider>()) picked = &object;
        draws.objects.push_back(picked);
        id = static_cast<std::uint32_t>(draws.objects.size());
      }
      const auto add = [&](Primitive primitive, const glm::mat4& model, float shade) {
        draws.instances.push_back({primitive, model, material.colour * shade, glow, id});
      };
      if (const auto* parts = MeshParts(renderer->mesh)) {
        character = character || renderer->mesh == "character" || renderer->mesh == "character Torso";
        const glm::mat4 sized = glm::scale(pose, glm::vec3(renderer->scale));
        for (const Part& part : *parts)
          add(part.primitive, glm::scale(glm::translate(sized, part.offset), part.size), part.shade);
      } else if (auto* box = dynamic_cast<const engine::BoxCollider*>(solid)) {
        add(Primitive::Box, glm::scale(glm::translate(pose, box->center), box->size), 1.0f);
      } else if (auto* sphere = dynamic_cast<const engine::SphereCollider*>(solid)) {
        add(Primitive::Sphere, glm::scale(glm::translate(pose, sphere->center), glm::vec3(sphere->radius * 2)), 1.0f);
      } else if (auto* drum = dynamic_cast<const engine::CylinderCollider*>(solid)) {
        const glm::vec3 foot = drum->center - glm::vec3(0, drum->height / 2, 0);
        add(Primitive::Cylinder,
            glm::scale(glm::translate(pose, foot), glm::vec3(drum->radius * 2, drum->height, drum->radius * 2)), 1.0f);
      }
    }
    if (character) ++draws.characters;
    return true;
  });
  fellAt_ = std::move(fell);
  return draws;
}

}  // namespace app
