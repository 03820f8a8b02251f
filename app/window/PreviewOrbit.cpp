/*
 * Turns mouse and finger events into turns and zooms of the orbit camera in view. HandleEvent
 * remembers where the pointer and the fingers were and passes on only how far they moved; Orbit
 * and Zoom look the camera up afresh on each call, so a drag does nothing once there is none to
 * turn.
 */
#include "window/PreviewOrbit.h"

#include "platform/kits/OrbitCamera.h"
#include "window/SceneDraws.h"

namespace app {

kits::OrbitCamera* OrbitCameraInView(engine::Engine& engine) {
  engine::Camera* camera = CameraInView(engine);
  if (!camera) return nullptr;
  auto* orbit = camera->GetComponent<kits::OrbitCamera>();
  if (!orbit || !orbit->isActiveAndEnabled()) return nullptr;
  // A preview left behind by a closed panel looks at nothing on screen: it is not turned.
  const engine::GameObject* target = orbit->target.get();
  return target && target->activeInHierarchy() ? orbit : nullptr;
}

PreviewOrbit::PreviewOrbit(engine::Engine& engine) : engine_(engine) {}

// A finger still down after this is no longer known, so its motion is ignored until it lifts and
// comes down on the picture again.
void PreviewOrbit::Release() {
  mouseDrag_ = false;
  fingers_.clear();
}

void PreviewOrbit::Orbit(glm::vec2 moved) {
  engine::Ref<kits::OrbitCamera> orbit = OrbitCameraInView(engine_);
  if (!orbit || moved == glm::vec2(0.0f)) return;
  // Right turns the model the way the hand goes; down lifts the camera to look on its top.
  const float yaw = moved.x * kDegreesPerPixel, pitch = moved.y * kDegreesPerPixel;
  // The closure runs later, when the camera may be gone, so it keeps a Ref and tests it again.
  engine_.Post([orbit, yaw, pitch] {
    if (orbit) orbit->Orbit(yaw, pitch);
  });
}

void PreviewOrbit::Zoom(float metres) {
  engine::Ref<kits::OrbitCamera> orbit = OrbitCameraInView(engine_);
  if (!orbit || metres == 0.0f) return;
  engine_.Post([orbit, metres] {
    if (orbit) orbit->Zoom(metres);
  });
}

void PreviewOrbit::HandleEvent(const SDL_Event& event, int width, int height, const OnPicture& onPicture) {
  const auto finger = [&] {
    return glm::vec2(event.tfinger.x * static_cast<float>(width), event.tfinger.y * static_cast<float>(height));
  };
  switch (event.type) {
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;  // the finger events carry touches
      const glm::vec2 at(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      if (mouseDrag_) Orbit(at - pointer_);
      pointer_ = at;
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      // Setting the pointer here makes the first motion of a drag count from the press. A release
      // always ends the drag, wherever it happens.
      pointer_ = glm::vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      mouseDrag_ = event.type == SDL_MOUSEBUTTONDOWN && onPicture(pointer_.x, pointer_.y) &&
                   OrbitCameraInView(engine_) != nullptr;
      return;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which == SDL_TOUCH_MOUSEID || !onPicture(pointer_.x, pointer_.y)) return;
      // A flipped wheel reports its notches with the sign reversed; negating them keeps the
      // direction the same.
      Zoom(static_cast<float>(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y) *
           kMetresPerNotch);
      return;
    case SDL_FINGERDOWN: {
      const glm::vec2 at = finger();
      if (onPicture(at.x, at.y) && OrbitCameraInView(engine_)) fingers_[event.tfinger.fingerId] = at;
      return;
    }
    case SDL_FINGERMOTION: {
      auto moving = fingers_.find(event.tfinger.fingerId);
      if (moving == fingers_.end()) return;
      const glm::vec2 at = finger();
      // With three or more fingers nothing moves, but their places are still kept up to date, so
      // lifting one causes no jump.
      if (fingers_.size() == 1) {
        Orbit(at - moving->second);
      } else if (fingers_.size() == 2) {
        const glm::vec2 other = (moving == fingers_.begin() ? std::next(moving) : fingers_.begin())->second;
        // Fingers going from 200 to 250 pixels apart give 50 * 0.01, or 0.5 metres. The old place
        // is needed here, so it is overwritten only afterwards.
        Zoom((glm::distance(at, other) - glm::distance(moving->second, other)) * kMetresPerPinchPixel);
      }
      moving->second = at;
      return;
    }
    case SDL_FINGERUP: fingers_.erase(event.tfinger.fingerId); return;
    default: return;
  }
}

}  // namespace app
