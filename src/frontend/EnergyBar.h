#pragma once
// The energy meter: one per launch, kept across scene loads. On its first frame it refills
// the stored energy for the whole hours the player was away, and restamps the profile.

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class EnergyBar : public engine::Component {
 public:
  static engine::Ref<EnergyBar> instance;  // the single live meter

  // Restamps the meter with the current local time.
  void CollectEnergy();
  // " H h M m SS s ": the time until the next unit of energy, from the seconds left.
  std::string TimeRemaining();

  std::uint64_t lastChestOpenTicks() const { return lastChestOpen; }
  const std::string& remainingTimeText() const { return remainingTime; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  friend class EnergyBarTest;

  std::uint64_t lastChestOpen = 0;  // ticks of the last refill
  std::string remainingTime;        // the text TimeRemaining last produced
  float secondLeft = 0;             // seconds until the next unit; only TimeRemaining changes it
};
