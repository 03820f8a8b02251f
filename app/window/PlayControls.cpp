#include "window/PlayControls.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "WidgetQuery.h"
#include "window/WindowKeys.h"
#include "profile/PlayerOptions.h"
#include "profile/PlayerRecordsManager.h"

namespace app {
namespace {

// Look speed per sensitivity step: at the default 2, a sweep across a 1280-pixel window turns
// the view about 77 degrees without zoom, as in shooters played with a mouse.
constexpr float kDegreesPerPixelAtOne = 0.03f;

// The play screen's zoom, named by its id so that no other slider labelled Zoom is taken for it.
engine::Slider* ZoomSlider(engine::Engine& engine) {
  return FindLabelled<engine::Slider>(engine, nullptr, "@GameplayScreen/ZoomSetting/Zoom");
}

}  // namespace

TouchLayout TouchLayoutFor(int width, int height) {
  TouchLayout t;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  t.stickRadius = h * 0.14f;
  t.stickCentre = {w * 0.14f, h * 0.72f};
  t.buttonRadius = h * 0.075f;
  t.fire = {w * 0.88f, h * 0.72f};
  t.zoom = {w * 0.88f, h * 0.48f};
  t.reload = {w * 0.76f, h * 0.72f};  // beside FIRE, clear of the weapon readout and the zoom below
  t.breath = {w * 0.76f, h * 0.48f};  // beside ZOOM, under the thumb that aims
  return t;
}

PlayControls::PlayControls(engine::Engine& engine, MissionProbe* mission, const bindings::Bindings& keys, bool touch)
    : engine_(engine), mission_(mission), keys_(keys), touch_(touch) {}

float PlayControls::Magnification() const { return mission_ ? std::max(1.0f, mission_->Magnification()) : 1.0f; }

float PlayControls::DegreesPerPixel() const { return kDegreesPerPixelAtOne * 2.0f * LookShare(); }

float PlayControls::LookShare() const {
  const int sensitivity = std::clamp(PlayerRecordsManager::GetSensitivity(), 1, 10);
  const float base = glm::radians(kBaseFieldOfView) / 2;
  const float magnification = Magnification();
  const float zoomed = std::atan(std::tan(base) / magnification);
  // Through the scope the player's own share of the matched speed: 100 % keeps it matched.
  const float scoped = magnification > 1.0f ? static_cast<float>(options::Get(options::kZoomedLook)) / 100.0f : 1.0f;
  return static_cast<float>(sensitivity) / 2.0f * std::tan(zoomed) / std::tan(base) * scoped;
}

void PlayControls::Look(float dyaw, float dpitch) {
  if (!mission_) return;
  mission_->Turn(dyaw);
  mission_->Pitch(dpitch);
}

void PlayControls::Fire() {
  // What the shot looks like is drawn from the game's own record of it, as a script's shot is.
  if (mission_) mission_->Shoot();
}

void PlayControls::Zoom(float steps) {
  engine::Slider* zoom = ZoomSlider(engine_);
  if (!zoom || !zoom->interactable || !mission_) return;
  mission_->Zoom(steps);  // one factor a step, as every host zooms
}

void PlayControls::ToggleScope() {
  engine::Slider* zoom = ZoomSlider(engine_);
  if (!zoom || !zoom->interactable) return;
  RaiseScope(!(zoom->value() < zoom->maxValue));
}

void PlayControls::RaiseScope(bool raised) {
  engine::Slider* zoom = ZoomSlider(engine_);
  if (!zoom || !zoom->interactable) return;
  // The slider's least value is the rifle's closest zoom; its greatest is none.
  zoom->UserSet(raised ? zoom->minValue : zoom->maxValue);
}

void PlayControls::Breath(bool hold) {
  if (mission_) mission_->Breath(hold);
}

void PlayControls::Reload() {
  if (mission_) mission_->Reload();
}

void PlayControls::SelectWeapon(int slot) {
  if (mission_) mission_->SelectWeapon(slot);
}

void PlayControls::SwitchWeapon() {
  if (mission_) mission_->SwitchWeapon();
}

void PlayControls::Crouch() {
  if (!mission_) return;
  MissionView view;
  if (mission_->View(view)) mission_->Crouch(!view.crouched);
}

bool PlayControls::Act(const std::string& name, bool down, bool repeat, float steps) {
  using bindings::Action;
  const auto action = keys_.ActionOf(name);
  if (!action) return false;
  const bool pressed = down && !repeat;
  switch (*action) {
    case Action::WalkForward: forward_ = down; break;
    case Action::WalkBack: back_ = down; break;
    case Action::WalkLeft: left_ = down; break;
    case Action::WalkRight: right_ = down; break;
    case Action::Fire:
      if (pressed) Fire();
      break;
    case Action::Scope:
      if (pressed) ToggleScope();
      break;
    case Action::ZoomIn:
    case Action::ZoomOut:
      if (down) Zoom(*action == Action::ZoomIn ? steps : -steps);
      break;
    case Action::Reload:
      if (pressed) Reload();
      break;
    case Action::SwitchWeapon:
      if (pressed) SwitchWeapon();
      break;
    case Action::FirstWeapon:
    case Action::SecondWeapon:
      if (down) SelectWeapon(*action == Action::FirstWeapon ? 1 : 2);
      break;
    case Action::Crouch:
      if (pressed) Crouch();
      break;
    case Action::Breath:
      // Held down, the breath is held (until it runs out); let go, it is let go.
      if (!repeat) Breath(down);
      break;
    default: return false;  // the window's own (pause, the kill camera, the replay), or the terminal's
  }
  return true;
}

void PlayControls::Release() {
  forward_ = back_ = left_ = right_ = false;
  stickWalk_ = glm::vec2(0.0f);
  fingers_.clear();
}

bool PlayControls::HandleEvent(const SDL_Event& event, bool playing, int width, int height) {
  if (!playing) {
    if (event.type == SDL_KEYUP) Release();
    return false;
  }
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;  // the finger events carry it
      Look(static_cast<float>(event.motion.xrel) * DegreesPerPixel(),
           -static_cast<float>(event.motion.yrel) * DegreesPerPixel() *
               (options::On(options::kInvertLook) ? -1.0f : 1.0f));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) return true;
      if (const auto name = PressName(event)) Act(*name, event.type == SDL_MOUSEBUTTONDOWN, false, 1);
      return true;  // a button bound to nothing still never reaches the menus in play
    case SDL_MOUSEWHEEL:
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
      // A turn of the wheel is a press and its release at once.
      if (const auto name = PressName(event)) Act(*name, true, false, static_cast<float>(std::abs(event.wheel.y)));
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (const auto name = PressName(event)) return Act(*name, event.type == SDL_KEYDOWN, event.key.repeat != 0, 1);
      return false;
    case SDL_FINGERDOWN: {
      const glm::vec2 at(event.tfinger.x * static_cast<float>(width), event.tfinger.y * static_cast<float>(height));
      const TouchLayout layout = TouchLayoutFor(width, height);
      Finger finger;
      finger.start = finger.at = at;
      if (glm::distance(at, layout.fire) < layout.buttonRadius) {
        finger.role = Finger::Role::Button;
        Fire();
      } else if (glm::distance(at, layout.zoom) < layout.buttonRadius) {
        finger.role = Finger::Role::Button;
        ToggleScope();
      } else if (glm::distance(at, layout.reload) < layout.buttonRadius) {
        finger.role = Finger::Role::Button;
        Reload();
      } else if (glm::distance(at, layout.breath) < layout.buttonRadius) {
        finger.role = Finger::Role::Breath;  // held while the finger stays down
        if (mission_) mission_->Breath(true);
      } else {
        finger.role = at.x < static_cast<float>(width) / 2 ? Finger::Role::Stick : Finger::Role::Look;
      }
      fingers_[event.tfinger.fingerId] = finger;
      return true;
    }
    case SDL_FINGERMOTION: {
      auto it = fingers_.find(event.tfinger.fingerId);
      if (it == fingers_.end()) return true;
      const glm::vec2 at(event.tfinger.x * static_cast<float>(width), event.tfinger.y * static_cast<float>(height));
      if (it->second.role == Finger::Role::Look) {
        const glm::vec2 moved = at - it->second.at;
        Look(moved.x * DegreesPerPixel(),
             -moved.y * DegreesPerPixel() * (options::On(options::kInvertLook) ? -1.0f : 1.0f));
      }
      it->second.at = at;
      return true;
    }
    case SDL_FINGERUP: {
      auto it = fingers_.find(event.tfinger.fingerId);
      if (it != fingers_.end() && it->second.role == Finger::Role::Breath && mission_) mission_->Breath(false);
      fingers_.erase(event.tfinger.fingerId);
      return true;
    }
    default: return false;
  }
}

void PlayControls::Update(bool playing) {
  if (!playing || !mission_) return;
  float forward = static_cast<float>(forward_) - static_cast<float>(back_) + stickWalk_.x;
  float right = static_cast<float>(right_) - static_cast<float>(left_) + stickWalk_.y;
  for (const auto& [id, finger] : fingers_) {
    if (finger.role != Finger::Role::Stick) continue;
    // The stick is where the finger first came down; how far it has moved is the walk.
    const float reach = 80.0f;  // pixels of drag for full speed
    glm::vec2 stick = (finger.at - finger.start) / reach;
    if (glm::length(stick) > 1) stick = glm::normalize(stick);
    forward -= stick.y;
    right += stick.x;
  }
  const float length = std::hypot(forward, right);
  if (length < 0.01f) return;
  if (length > 1) {
    forward /= length;
    right /= length;
  }
  mission_->Move(forward, right);
}

void PlayControls::DrawTouch(ImDrawList& list, int width, int height) const {
  const TouchLayout t = TouchLayoutFor(width, height);
  const ImU32 rim = IM_COL32(255, 255, 255, 120), fill = IM_COL32(255, 255, 255, 40);
  list.AddCircleFilled(ImVec2(t.stickCentre.x, t.stickCentre.y), t.stickRadius, fill, 40);
  list.AddCircle(ImVec2(t.stickCentre.x, t.stickCentre.y), t.stickRadius, rim, 40, 2);
  for (const auto& [id, finger] : fingers_)
    if (finger.role == Finger::Role::Stick) {
      list.AddCircle(ImVec2(finger.start.x, finger.start.y), 40, rim, 24, 2);
      list.AddCircleFilled(ImVec2(finger.at.x, finger.at.y), 22, IM_COL32(255, 255, 255, 110), 24);
    }
  const auto button = [&](glm::vec2 at, const char* label, ImU32 colour) {
    list.AddCircleFilled(ImVec2(at.x, at.y), t.buttonRadius, colour, 32);
    list.AddCircle(ImVec2(at.x, at.y), t.buttonRadius, rim, 32, 2);
    const ImVec2 size = ImGui::CalcTextSize(label);
    list.AddText(ImVec2(at.x - size.x / 2, at.y - size.y / 2), IM_COL32(255, 255, 255, 230), label);
  };
  button(t.fire, "FIRE", IM_COL32(200, 40, 30, 120));
  button(t.zoom, "ZOOM", IM_COL32(40, 40, 40, 120));
  button(t.reload, "R", IM_COL32(40, 40, 40, 120));
  button(t.breath, "BREATH", IM_COL32(40, 60, 90, 120));
}

}  // namespace app
