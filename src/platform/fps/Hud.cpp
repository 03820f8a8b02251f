/*
 * Shows the player's health and ammo as text and flashes the hit marker and the pain fade.
 * `Update` polls the numbers from the `Player` above it in the hierarchy, while the two flashes
 * are driven by listeners that `Start` adds to the vitals and to the rounds in flight. Without a
 * `Player` there, the canvas and crosshair still appear but nothing is written or flashed.
 */
#include "platform/fps/Hud.h"

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/fps/Player.h"
#include "platform/fps/RoundsInFlight.h"
#include "platform/fps/Vitals.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponManager.h"

namespace fps {

namespace {
// Writes into the text widget on the object or its children, when it has one.
void Write(const engine::Ref<engine::GameObject>& object, const std::string& text) {
  if (!object) return;
  if (auto* widget = object->GetComponentInChildren<engine::Text>(true)) widget->text = text;
}
}  // namespace

void Hud::Start() {
  // Comes first because it may fill the very fields that are shown and hidden next.
  if (takeObjects) takeObjects(*this);
  Show(canvasObj, true);
  Show(crosshairUiObj, true);
  Show(hitmarkerUiObj, false);
  Show(painFadeObj, false);
  auto* player = GetComponentInParent<Player>();
  if (!player) return;
  // The listeners hold a Ref instead of `this`, so an event raised after the Hud is gone finds it
  // empty and does nothing.
  engine::Ref<Hud> self(this);
  if (auto* vitals = player->vitals.get())
    vitals->onDamaged.AddListener([self](float) {
      if (self) self->ShowPain();
    });
  // The hit marker waits for the round to get there.
  if (auto* rounds = player->rounds.get())
    rounds->onLanded.AddListener([self](const RoundLanding& landing) {
      if (self && landing.damaged) self->ShowHitMarker();
    });
}

void Hud::Update() {
  auto* player = GetComponentInParent<Player>();
  if (!player) return;
  if (auto* vitals = player->vitals.get()) {
    // Rounded up so a living player does not read 0: 0.4 hit points show as 1.
    const std::string health = std::to_string(static_cast<int>(std::ceil(vitals->hitPoints)));
    Write(healthUiObj, health);
    Write(healthUiObjShadow, health);
  }
  if (auto* weapons = player->weapons.get())
    if (auto* weapon = weapons->CurrentWeapon()) {
      const std::string ammo = std::to_string(weapon->ammo) + " / " + std::to_string(weapon->reserveAmmo);
      Write(ammoUiObj, ammo);
      Write(ammoUiObjShadow, ammo);
    }
}

void Hud::ShowHitMarker() {
  Show(hitmarkerUiObj, true);
  // Restarts the timer. Otherwise a second hit 0.1 s after the first would lose its marker after
  // 0.1 s, when the first call came due.
  CancelInvoke(&Hud::HideHitMarker);
  Invoke(&Hud::HideHitMarker, hitMarkerTime);
}

void Hud::HideHitMarker() { Show(hitmarkerUiObj, false); }

void Hud::ShowPain() {
  Show(painFadeObj, true);
  CancelInvoke(&Hud::HidePain);
  Invoke(&Hud::HidePain, painTime);
}

void Hud::HidePain() { Show(painFadeObj, false); }

}  // namespace fps
