#pragma once
// The drift of the player's aim and the breath that steadies it, on the rig's root. The aim
// walks a slow figure (two sine waves of unrelated periods) whose size, in mils, is the weapon
// in hand's steadiness grown by the magnification and by walking and being hit, shrunk by a
// crouch. Holding breath stills it for `breathHoldSeconds`; when the breath runs out or is let
// go, the drift is worse for a recovery time in proportion to the breath used. Rounds leave
// along the drifted aim, and hosts draw the view with it. All on game time: paused, it holds.

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace fps {

enum class Breath { Ready, Holding, Recovering };

// The crosshair's direction when the aim along `forward` (with `up` as the sight's up) has
// drifted `mils` right and up: where a round leaves for, and what the scope's centre shows.
glm::vec3 DriftedAim(const glm::vec3& forward, const glm::vec3& up, const glm::vec2& mils);

class Sway final : public engine::Component {
 public:
  float magnificationGrowth = 0.12f;  // of the weapon's drift added per step of magnification past x1
  float walkingFactor = 3.0f;         // while the rig moves
  float hitFactor = 2.5f;             // for `hitSeconds` after the player is hurt
  float hitSeconds = 1.5f;
  float crouchedFactor = 0.6f;
  float heldFactor = 0.1f;        // what is left of the drift while the breath is held
  float recoveringFactor = 2.0f;  // after a held breath
  float breathHoldSeconds = 5.0f;
  float breathRecoverySeconds = 4.0f;  // after a full hold; a shorter hold recovers sooner
  float settleSeconds = 0.4f;          // how fast the drift's size follows what the player does

  // Holds the breath when it is ready (nothing while holding or recovering).
  void HoldBreath();
  // Lets it go; recovery follows.
  void ReleaseBreath();
  Breath breath() const { return breath_; }
  float breathLeft() const;                         // seconds of held breath left while holding; 0 otherwise
  glm::vec2 OffsetMils() const { return offset_; }  // right, up
  float SizeMils() const { return size_; }          // the drift's size now

 protected:
  void Start() override;
  void Update() override;

 private:
  float Target() const;
  float seconds_ = 0;  // game time the drift has run
  glm::vec2 offset_{0.0f};
  float size_ = 0;
  Breath breath_ = Breath::Ready;
  float breathUntil_ = 0;  // game time the hold or the recovery ends
  float hurtUntil_ = 0;
  glm::vec3 lastPosition_{0.0f};
  bool moved_ = false;
};

}  // namespace fps
