#include "window/SceneDraws.h"

#include <algorithm>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Audio.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/fps/CameraControl.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/kits/OrbitCamera.h"
#include "window/ModelLibrary.h"
#include "window/Patterns.h"

namespace app {
namespace {

engine::Collider* SolidCollider(const engine::GameObject& object) {
  for (auto* collider : object.GetComponents<engine::Collider>())
    if (!collider->isTrigger && collider->enabled()) return collider;
  return nullptr;
}

glm::mat4 Placed(const engine::GameObject& object) {
  const auto& t = object.transform();
  return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
}

}  // namespace

engine::Camera* CameraInView(engine::Engine& engine) {
  if (engine::Camera* main = engine::Camera::main()) return main;
  // A camera made later draws over those before it: a preview left by a closed panel stays
  // behind the one the open panel just made. A preview whose model's panel is hidden shows
  // nothing, so the menus' own camera over their level takes the view back.
  const auto& cameras = engine.EnabledInWalkOrder<engine::Camera>();
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    auto* camera = static_cast<engine::Camera*>(*it);
    const auto* orbit = camera->GetComponent<kits::OrbitCamera>();
    if (orbit && orbit->target && !orbit->target->activeInHierarchy()) continue;
    return camera;
  }
  return nullptr;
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

const BonePose& SceneCollector::PoseOf(const engine::GameObject& root, const Skeleton& skeleton,
                                       const std::string& skeletonName, const ModelLibrary& models,
                                       const DrawOptions& options, double now) {
  if (auto done = bones_.find(&root); done != bones_.end()) return done->second;
  Figure& figure = figures_[&root];
  figure.seen = true;
  const glm::vec3 at = root.transform().position();
  if (figure.lastTime >= 0 && now > figure.lastTime) {
    const float moved = glm::length(glm::vec2(at.x - figure.lastPosition.x, at.z - figure.lastPosition.z));
    const float instant = moved / static_cast<float>(now - figure.lastTime);
    figure.speed = glm::mix(figure.speed, instant, 0.3f);
  }
  if (now != figure.lastTime) {
    figure.lastPosition = at;
    figure.lastTime = now;
  }
  const GuardSeen* guard = nullptr;
  for (const GuardSeen& g : options.guards)
    if (g.body == &root) guard = &g;

  // What he is about, from the game's word and his own steps. A figure the mission does not
  // report (a loadout screen's) stands at rest, exactly the shape his hit boxes have.
  std::string wanted = guard ? "idle" : "";
  // A dead guard falls whether or not the mission still reports him (it lets go of its dead).
  const auto* receiver = root.GetComponent<fps::CharacterDamageReceiver>();
  const bool dead = (receiver && receiver->dead) || (guard && guard->dead);
  if (dead) {
    wanted = "fall";
  } else if (guard) {
    if (figure.shots >= 0 && guard->shotsFired > figure.shots) figure.firedAt = now;
    if (figure.hitPoints >= 0 && guard->hitPoints < figure.hitPoints) figure.hurtAt = now;
    figure.shots = guard->shotsFired;
    figure.hitPoints = guard->hitPoints;
    using Action = GuardSeen::Action;
    const bool moving = figure.speed > 0.4f;
    if (moving) {
      wanted = figure.speed > 2.2f || guard->action == Action::Run ? "run" : "walk";
    } else {
      wanted = guard->action == Action::Crouch ? "crouch" : guard->action == Action::Idle ? "idle" : "aim";
    }
  }
  const auto sample = [&](const std::string& name, double since) -> std::optional<Pose::Key> {
    const Pose* pose = models.FindPose(skeletonName, name);
    if (!pose) return std::nullopt;
    return ModelLibrary::Sample(*pose, static_cast<float>(now - since));
  };
  if (wanted != figure.pose) {
    // The new pose takes over from wherever the old one had got to.
    if (auto from = sample(figure.pose, figure.since)) figure.from = *from;
    figure.pose = wanted;
    figure.since = now;
  }
  Pose::Key key;
  key.turns.assign(skeleton.names.size(), glm::vec3(0.0f));
  if (auto current = sample(figure.pose, figure.since)) key = *current;
  constexpr float kBlendSeconds = 0.2f;
  const float blend = static_cast<float>((now - figure.since) / kBlendSeconds);
  if (blend < 1.0f && !figure.from.turns.empty())
    key = ModelLibrary::Blend(figure.from, key, blend * blend * (3 - 2 * blend));
  // A shot's kick and a hit's flinch play over whatever he is doing, the flinch first.
  if (!dead) {
    const Pose* fire = models.FindPose(skeletonName, "fire");
    const Pose* flinch = models.FindPose(skeletonName, "flinch");
    if (flinch && now - figure.hurtAt < flinch->seconds) {
      key = ModelLibrary::Blend(key, *sample("flinch", figure.hurtAt), 1.0f);
    } else if (fire && now - figure.firedAt < fire->seconds) {
      key = ModelLibrary::Blend(key, *sample("fire", figure.firedAt), 1.0f);
    }
  }
  return bones_[&root] = ModelLibrary::Bones(skeleton, key);
}

SceneDraws SceneCollector::Collect(engine::Engine& engine, const MaterialTable& materials, const ModelLibrary& models,
                                   const DrawOptions& options) {
  SceneDraws draws;
  draws.camera = options.camera ? *options.camera : FindViewCamera(engine);
  const double now = engine.time().unscaledTime;
  const double gameNow = engine.time().time;
  std::map<const engine::GameObject*, double> fell;
  const float farthest = options.drawDistance;
  bones_.clear();
  for (auto& [root, figure] : figures_) figure.seen = false;

  engine.Walk([&](engine::GameObject& object) {
    const auto renderers = object.GetComponents<engine::Renderer>();
    if (renderers.empty()) return true;
    const glm::vec3 position = object.transform().position();
    // Big pieces (the land, the walls) are always drawn; small ones fade out with distance.
    const engine::Collider* solid = SolidCollider(object);
    const bool big = (solid && dynamic_cast<const engine::HeightfieldCollider*>(solid)) ||
                     (solid && dynamic_cast<const engine::BoxCollider*>(solid) &&
                      glm::length(static_cast<const engine::BoxCollider*>(solid)->size) > 20.0f);
    if (draws.camera.found && !big && glm::distance(position, draws.camera.position) > farthest) return true;

    glm::mat4 pose = Placed(object);
    // A figure's parts are posed from its root: the guard's own object, else the object itself.
    const auto* body = object.GetComponentInParent<fps::CharacterDamageReceiver>();
    const engine::GameObject& root = body ? body->gameObject() : object;
    glm::mat4 rootPose = Placed(root);
    if (body && body->dead) {
      // A dead guard falls backwards over his heels, every part of him (his head too) with him.
      // This is his one tilt: the "fall" pose only flings his limbs and curls him a little.
      auto seen = fellAt_.find(&object);
      const double since = seen == fellAt_.end() ? now : seen->second;
      fell[&object] = since;
      const float t = std::clamp(static_cast<float>((now - since) / kFallSeconds), 0.0f, 1.0f);
      // He goes over his heels, so his back, not the middle of him, comes to rest on the ground.
      constexpr float kHeel = 0.14f;  // metres behind the middle of his feet
      const glm::mat4 fall = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -kHeel)) *
                             glm::rotate(glm::mat4(1.0f), glm::radians(-88.0f * t * t), glm::vec3(1, 0, 0)) *
                             glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, kHeel));
      rootPose = rootPose * fall;
      pose = rootPose * glm::inverse(Placed(root)) * pose;
    }

    bool character = false;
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
        draws.instances.push_back({primitive, model, material.colour * shade, glow, id, material.pattern});
      };
      // Each weapon has a model of its own, named after it; a kind without one is drawn plain.
      const Model* model = renderer->mesh.empty() ? nullptr : models.Find(renderer->mesh + " " + renderer->material);
      if (!model && !renderer->mesh.empty()) model = models.Find(renderer->mesh);
      if (model) {
        character = character || renderer->mesh == "character" || renderer->mesh == "character Torso";
        const BonePose* bones = nullptr;
        glm::mat4 base = glm::scale(pose, glm::vec3(renderer->scale));
        if (!model->skeleton.empty()) {
          if (auto skeleton = models.skeletons.find(model->skeleton); skeleton != models.skeletons.end()) {
            const bool posed = bones_.count(&root) != 0;
            bones = &PoseOf(root, skeleton->second, model->skeleton, models, options, gameNow);
            base = glm::scale(rootPose, glm::vec3(renderer->scale));
            // A guard's shot flashes at his muzzle, once for the whole of him.
            const int muzzle = skeleton->second.Find("muzzle");
            if (!posed && muzzle >= 0 && gameNow - figures_[&root].firedAt < kMuzzleFlashSeconds) {
              const glm::mat4 at = base * (*bones)[static_cast<size_t>(muzzle)];
              draws.instances.push_back(
                  {Primitive::Sphere, glm::scale(at, glm::vec3(0.22f)), {1.0f, 0.85f, 0.4f}, 1.0f, 0, 0});
            }
          }
        }
        for (const ModelPart& part : model->parts) {
          glm::mat4 m = base;
          if (bones && part.bone >= 0 && part.bone < static_cast<int>(bones->size()))
            m = m * (*bones)[static_cast<size_t>(part.bone)];
          m = glm::scale(glm::translate(m, part.at) * glm::mat4_cast(part.turn), part.size);
          const Material& look = part.material.empty() ? material : materials.Find(part.material);
          const int warm = body || renderer->mesh.rfind("character", 0) == 0 ? kWarmBit : 0;
          draws.instances.push_back({part.shape, m, look.colour * part.shade, part.material.empty() ? glow : look.glow,
                                     id, look.pattern | warm});
        }
      } else if (auto* box = dynamic_cast<const engine::BoxCollider*>(solid)) {
        const glm::mat4 fitted = glm::scale(glm::translate(pose, box->center), box->size);
        // A building or a prop its material names a model for, in the box's own unit cube.
        if (const Model* look = material.model.empty() ? nullptr : models.Find(material.model)) {
          for (const ModelPart& part : look->parts) {
            const Material& own = part.material.empty() ? material : materials.Find(part.material);
            draws.instances.push_back(
                {part.shape, glm::scale(glm::translate(fitted, part.at) * glm::mat4_cast(part.turn), part.size),
                 own.colour * part.shade, part.material.empty() ? glow : own.glow, id, own.pattern});
          }
        } else {
          add(Primitive::Box, fitted, 1.0f);
        }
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
  std::erase_if(figures_, [](const auto& entry) { return !entry.second.seen; });
  return draws;
}

}  // namespace app
