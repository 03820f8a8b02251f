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
// the weapon slot, crouched (1) or standing (0), zoom steps, breath held (1) or let go (0).
struct PlayerAction {
  enum class Kind { Fire, Reload, Switch, Select, Aim, Move, WalkBy, Crouch, Zoom, Breath };
  Kind kind = Kind::Fire;
  float a = 0.0f;
  float b = 0.0f;
};

// A scope's rising map of the zoom slider: x1 at its maximum, the scope's power at its
// minimum, and even steps of the magnification for even steps of the slider's value (a power
// law), so each zoom step is the same factor at every setting.
float ScopeMagnification(float value, float minimum, float maximum, float power);
// The slider's value that gives the magnification (within its range).
float SliderValueFor(float magnification, float minimum, float maximum, float power);

class PlayerInput final : public engine::Component {
 public:
  // Hears every call before it is carried out, whether it counts or not; set by a host that
  // records play. Look is heard as the aim it sets.
  std::function<void(const PlayerAction&)> onAction;
  // Carries out a heard call again, exactly as it was first made.
  FireReport Perform(const PlayerAction& action);

  float minPitchDegrees = -80.0f;  // looking down at a mine at one's feet
  float maxPitchDegrees = 80.0f;

  // The weapon in hand fires once; the report says why when it could not.
  FireReport Fire();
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
  // Holds the breath to steady the aim, or lets it go (Sway.h).
  void HoldBreath(bool hold);
  bool Crouched() const;

  // Moves the gameplay screen's zoom slider: positive steps zoom in, each step multiplying the
  // magnification by kZoomFactor (a negative step divides it), within the slider's range.
  static constexpr float kZoomFactor = 1.25f;
  void Zoom(float steps);
  // The scope's power: the weapon in hand's map of the slider's value (ScopeMagnification);
  // 1 without zoom, without a weapon or without a slider.
  float Magnification() const;
  // The same at another value of the slider (what it would show if moved there).
  float MagnificationAt(float sliderValue) const;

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
