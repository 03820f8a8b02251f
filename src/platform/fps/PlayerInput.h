#pragma once
// The player's one input path, on the rig's root: every host (terminal keys, script
// commands, a window's mouse) moves, aims, zooms and fires through it. Each call does nothing
// unless the mission's input counts (MissionInput.h) and the player is alive.
//
// Aim: yaw 0 looks along +z and grows clockwise seen from above (the rig's root turns);
// pitch grows upward (the view child tilts) and is held within the rig's limits.

#include "platform/engine/Component.h"
#include "platform/fps/Weapon.h"

#include <functional>

namespace fps {

// One call a host made on the player's input path, as a replay keeps it. `a` and `b` are the
// call's arguments: aim yaw and pitch in degrees, movement forward and right, metres walked,
// the weapon slot, crouched (1) or standing (0), zoom steps.
struct PlayerAction {
  enum class Kind { Fire, Reload, Switch, Select, Aim, Move, WalkBy, Crouch, Zoom };
  Kind kind = Kind::Fire;
  float a = 0.0f;
  float b = 0.0f;
};

class PlayerInput final : public engine::Component {
 public:
  // Hears every call before it is carried out, whether it counts or not; set by a host that
  // records play. Look is heard as the aim it sets.
  std::function<void(const PlayerAction&)> onAction;
  // Carries out a heard call again, exactly as it was first made.
  ShotReport Perform(const PlayerAction& action);

  float minPitchDegrees = -80.0f;  // looking down at a mine at one's feet
  float maxPitchDegrees = 80.0f;

  // The weapon in hand fires once; `fired` is false when it could not.
  ShotReport Fire();
  void Reload();
  // Puts the other carried weapon in hand.
  void SwitchWeapon();
  // 1: the weapon chosen before the mission, 2: the other one carried.
  void SelectWeapon(int slot);

  void Look(float dYawDegrees, float dPitchDegrees);
  void SetAim(float yawDegrees, float pitchDegrees);
  float YawDegrees() const;
  float PitchDegrees() const;

  // Walking intent for this frame, each -1..1 along the rig's heading, at most walking speed.
  void Move(float forward, float right);
  // Walks that many metres along the rig's heading at walking speed (a key press).
  void WalkBy(float forwardMetres, float rightMetres);
  void SetCrouched(bool crouched);
  bool Crouched() const;

  // Moves the gameplay screen's zoom slider: positive steps zoom in, each step multiplying the
  // slider's value by kZoomStep (a negative step divides it), within its range.
  static constexpr float kZoomStep = 0.8f;
  void Zoom(float steps);
  // Slider maximum / value: 1 without zoom or without a slider.
  float Magnification() const;

  // For status lines: the catalogue index in hand (-1: none), its rounds, its reserve.
  int WeaponIndex() const;
  int Ammo() const;
  int Reserve() const;
  bool Reloading() const;

  // Whether input counts now: the mission's phase and a living player.
  bool Counts() const;

 private:
  Weapon* InHand() const;
};

}  // namespace fps
