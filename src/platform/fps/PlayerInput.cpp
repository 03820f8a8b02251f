/*
 * Turns player commands into calls on the rig's movement, weapons, sway and view. A command first
 * reports itself through `onAction` and only then asks `Counts`, so listeners also hear commands
 * that are refused. `Perform` feeds a `PlayerAction` back into the same methods, which therefore
 * report it again. Zoom has no state of its own here: it lives in the mission's slider, and
 * magnification is worked out from the slider's value and the scope power of the weapon in hand.
 * The getters at the end do not depend on the mission's phase.
 */
#include "platform/fps/PlayerInput.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Engine.h"
#include "platform/fps/MissionInput.h"
#include "platform/fps/Player.h"
#include "platform/fps/PlayerMovement.h"
#include "platform/fps/Sway.h"
#include "platform/fps/Vitals.h"
#include "platform/fps/WeaponManager.h"

namespace fps {

namespace {
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
const glm::vec3 kSide(1.0f, 0.0f, 0.0f);

Player* RigOf(const PlayerInput& input) { return input.GetComponent<Player>(); }

void Tell(const PlayerInput& input, PlayerAction::Kind kind, float a = 0.0f, float b = 0.0f) {
  if (input.onAction) input.onAction({kind, a, b});
}

engine::Slider* ZoomSlider(const engine::Engine& engine) {
  const auto* state = engine.FindFirstActive<MissionState>();
  return state ? state->zoomSlider.get() : nullptr;
}
}  // namespace

// True also guarantees that the rig has a `Player`, which is why commands use that pointer
// unchecked after asking. The rig's parts still need their own null checks. A player without
// vitals counts as alive.
bool PlayerInput::Counts() const {
  if (!MissionInputCounts(engine())) return false;
  const Player* player = RigOf(*this);
  return player && !(player->vitals && player->vitals->dead);
}

Weapon* PlayerInput::InHand() const {
  const Player* player = RigOf(*this);
  return player && player->weapons ? player->weapons->CurrentWeapon() : nullptr;
}

FireReport PlayerInput::Perform(const PlayerAction& action) {
  switch (action.kind) {
    case PlayerAction::Kind::Fire: return Fire();
    case PlayerAction::Kind::Reload: Reload(); break;
    case PlayerAction::Kind::Switch: SwitchWeapon(); break;
    case PlayerAction::Kind::Select: SelectWeapon(static_cast<int>(action.a)); break;
    case PlayerAction::Kind::Aim: SetAim(action.a, action.b); break;
    case PlayerAction::Kind::Move: Move(action.a, action.b); break;
    case PlayerAction::Kind::WalkBy: WalkBy(action.a, action.b); break;
    case PlayerAction::Kind::Crouch: SetCrouched(action.a != 0.0f); break;
    case PlayerAction::Kind::Zoom: Zoom(action.a); break;
    case PlayerAction::Kind::Breath: HoldBreath(action.a != 0.0f); break;
  }
  return {};
}

FireReport PlayerInput::Fire() {
  Tell(*this, PlayerAction::Kind::Fire);
  FireReport report;
  // A refused shot returns the default report, while an empty hand is told apart by `NoWeapon`.
  if (!Counts()) return report;
  Weapon* weapon = InHand();
  if (!weapon) {
    report.outcome = TriggerOutcome::NoWeapon;
    return report;
  }
  return weapon->Fire();
}

void PlayerInput::Reload() {
  Tell(*this, PlayerAction::Kind::Reload);
  if (Weapon* weapon = Counts() ? InHand() : nullptr) weapon->Reload();
}

void PlayerInput::SwitchWeapon() {
  Tell(*this, PlayerAction::Kind::Switch);
  Player* player = RigOf(*this);
  if (Counts() && player->weapons) player->weapons->SwitchWeapon();
}

// Slots count from 1; numbers other than 1 and 2 are reported but select nothing.
void PlayerInput::SelectWeapon(int slot) {
  Tell(*this, PlayerAction::Kind::Select, static_cast<float>(slot));
  Player* player = RigOf(*this);
  if (!Counts() || !player->weapons) return;
  WeaponManager& manager = *player->weapons;
  if (slot == 1)
    manager.SelectWeapon(manager.firstWeapon);
  else if (slot == 2)
    manager.SelectWeapon(manager.SecondWeapon());
}

float PlayerInput::YawDegrees() const {
  const glm::vec3 forward = transform().forward();
  // Yaw 0 faces +z and 90 faces +x, the same convention `SetAim` uses, so the value can be fed
  // straight back.
  return glm::degrees(std::atan2(forward.x, forward.z));
}

float PlayerInput::PitchDegrees() const {
  const Player* player = RigOf(*this);
  if (!player || !player->view) return 0.0f;
  // Rounding can leave a unit vector's y just above 1, where asin would return NaN.
  return glm::degrees(std::asin(std::clamp(player->view->transform().forward().y, -1.0f, 1.0f)));
}

void PlayerInput::SetAim(float yawDegrees, float pitchDegrees) {
  Tell(*this, PlayerAction::Kind::Aim, yawDegrees, pitchDegrees);
  Player* player = RigOf(*this);
  // A NaN or infinite angle would spoil the rotation, and `Look` would then read it back into
  // later aims.
  if (!Counts() || !std::isfinite(yawDegrees) || !std::isfinite(pitchDegrees)) return;
  // Yaw turns the whole rig, so walking follows the aim; pitch tilts only the view.
  transform().SetRotation(glm::angleAxis(glm::radians(yawDegrees), kUp));
  if (!player->view) return;
  const float pitch = std::clamp(pitchDegrees, minPitchDegrees, maxPitchDegrees);
  // Negated because a positive turn about +x tips the forward axis down, while positive pitch
  // means up.
  player->view->transform().localRotation = glm::angleAxis(glm::radians(-pitch), kSide);
}

void PlayerInput::Look(float dYawDegrees, float dPitchDegrees) {
  // Starts from the angles as they are now, so pushing past a pitch limit is not stored up and
  // looking back responds at once.
  SetAim(YawDegrees() + dYawDegrees, PitchDegrees() + dPitchDegrees);
}

void PlayerInput::Move(float forward, float right) {
  Tell(*this, PlayerAction::Kind::Move, forward, right);
  Player* player = RigOf(*this);
  if (Counts() && player->movement) player->movement->Move(forward, right);
}

void PlayerInput::WalkBy(float forwardMetres, float rightMetres) {
  Tell(*this, PlayerAction::Kind::WalkBy, forwardMetres, rightMetres);
  Player* player = RigOf(*this);
  if (!Counts() || !player->movement || !std::isfinite(forwardMetres) || !std::isfinite(rightMetres)) return;
  const glm::vec3 f = transform().forward();
  const glm::vec3 r = transform().right();
  // Heights are dropped from both axes so the target stays level with the feet, then the offset is
  // added to the rig's position to make a world point for `WalkTo`.
  const glm::vec3 step = glm::vec3(f.x, 0, f.z) * forwardMetres + glm::vec3(r.x, 0, r.z) * rightMetres;
  player->movement->WalkTo(transform().position() + step);
}

void PlayerInput::SetCrouched(bool crouched) {
  Tell(*this, PlayerAction::Kind::Crouch, crouched ? 1.0f : 0.0f);
  Player* player = RigOf(*this);
  if (!Counts() || !player->movement) return;
  player->movement->SetCrouched(crouched);
}

void PlayerInput::HoldBreath(bool hold) {
  Tell(*this, PlayerAction::Kind::Breath, hold ? 1.0f : 0.0f);
  Player* player = RigOf(*this);
  if (!Counts() || !player->sway) return;
  if (hold)
    player->sway->HoldBreath();
  else
    player->sway->ReleaseBreath();
}

bool PlayerInput::Crouched() const {
  const Player* player = RigOf(*this);
  return player && player->movement && player->movement->crouched();
}

// Maps the slider logarithmically, so equal ratios of its value give equal ratios of
// magnification. From 10 to 40 with power 4, 40 gives 1, 20 gives share log 2 / log 4 = 0.5 and so
// 2, and 10 gives 4. The negated comparisons also send NaN to the unmagnified result.
float ScopeMagnification(float value, float minimum, float maximum, float power) {
  if (!(minimum > 0.0f) || !(maximum > minimum) || !(power > 1.0f) || !(value > 0.0f)) return 1.0f;
  const float share = std::clamp(std::log(maximum / value) / std::log(maximum / minimum), 0.0f, 1.0f);
  return std::pow(power, share);
}

// The inverse of `ScopeMagnification`; the two must change together. With 10 to 40 and power 4,
// magnification 2 is share 0.5 and gives 40 * 0.25^0.5 = 20. Magnification above the power stops
// at the minimum, and 1 or less at the maximum.
float SliderValueFor(float magnification, float minimum, float maximum, float power) {
  if (!(minimum > 0.0f) || !(maximum > minimum) || !(power > 1.0f) || !(magnification > 1.0f)) return maximum;
  const float share = std::clamp(std::log(magnification) / std::log(power), 0.0f, 1.0f);
  return maximum * std::pow(minimum / maximum, share);
}

void PlayerInput::Zoom(float steps) {
  Tell(*this, PlayerAction::Kind::Zoom, steps);
  engine::Slider* slider = ZoomSlider(engine());
  if (!Counts() || !slider || !std::isfinite(steps)) return;
  // The zoom was heard as a zoom: the slider's own report would be heard a second time.
  struct Quiet {
    engine::Engine& engine;
    // Relies on `engine` being declared above it, since members are initialised in that order. The
    // handler is taken out here and put back by the destructor, even if setting the slider throws.
    std::function<void(const engine::WidgetInput&)> saved = std::exchange(engine.onWidgetInput, nullptr);
    ~Quiet() { engine.onWidgetInput = std::move(saved); }
  } quiet{engine()};
  const Weapon* weapon = InHand();
  // With an empty hand the power is 1, which makes `SliderValueFor` return the maximum, so zooming
  // then resets the slider to no zoom.
  const float power = weapon ? weapon->scopePower : 1.0f;
  // Steps multiply, so n steps in and n steps out cancel unless a limit was reached between them.
  const float wanted = Magnification() * std::pow(kZoomFactor, steps);
  slider->UserSet(SliderValueFor(wanted, slider->minValue, slider->maxValue, power));
}

float PlayerInput::Magnification() const {
  const engine::Slider* slider = ZoomSlider(engine());
  return slider ? MagnificationAt(slider->value()) : 1.0f;
}

// Takes the value as an argument so a caller can ask about a slider position other than the
// current one.
float PlayerInput::MagnificationAt(float sliderValue) const {
  const engine::Slider* slider = ZoomSlider(engine());
  const Weapon* weapon = InHand();
  if (!slider || !weapon) return 1.0f;
  return ScopeMagnification(sliderValue, slider->minValue, slider->maxValue, weapon->scopePower);
}

int PlayerInput::WeaponIndex() const {
  const Weapon* weapon = InHand();
  // An empty hand reads as -1, whereas the ammo and reserve getters return 0 for it.
  return weapon ? weapon->weaponIndex : -1;
}

int PlayerInput::Ammo() const {
  const Weapon* weapon = InHand();
  return weapon ? weapon->ammo : 0;
}

int PlayerInput::Reserve() const {
  const Weapon* weapon = InHand();
  return weapon ? weapon->reserveAmmo : 0;
}

bool PlayerInput::Reloading() const {
  const Weapon* weapon = InHand();
  return weapon && weapon->reloading();
}

}  // namespace fps
