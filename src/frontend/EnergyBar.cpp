#include "frontend/EnergyBar.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <limits>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "profile/PlayerRecordsManager.h"

engine::Ref<EnergyBar> EnergyBar::instance;

namespace {

constexpr std::uint64_t kTicksPerHour = engine::kTicksPerSecond * 3600;

// The stored timestamp: decimal digits only, within 64 bits.
std::optional<std::uint64_t> ParseTicks(const std::string& text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc{} || at != end) return std::nullopt;
  return value;
}

// The "00" number format: the nearest whole number, halves away from zero, two digits at least.
std::string TwoDigits(float value) {
  const long rounded = std::lround(value);
  const std::string digits = std::to_string(std::labs(rounded));
  return (rounded < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
}

}  // namespace

void EnergyBar::Awake() {
  if (instance && instance.get() != this && !instance->IsMarkedForDestroy()) {
    // A meter in a later scene: the first one of the launch already refilled.
    // Not kept across loads either: that would carry its whole root object along.
    engine().Destroy(gameObject());
    return;
  }
  instance = this;
  engine().DontDestroyOnLoad(gameObject());
}

void EnergyBar::Start() {
  const std::string stored = PlayerRecordsManager::GetLastChestOpen();
  if (auto ticks = ParseTicks(stored)) {
    lastChestOpen = *ticks;
  } else {
    // A damaged timestamp must not stop the game: count from year 1, as for none at all.
    engine().log().Line("Energy timestamp is not a whole number of ticks; reading it as 0");
    lastChestOpen = 0;
  }

  const std::uint64_t now = engine().clock().NowTicks();
  if (now < lastChestOpen) return;  // the clock went backwards: no refill
  const std::uint64_t hours = (now - lastChestOpen) / kTicksPerHour;
  if (hours < 1) return;
  std::int64_t energy = 10;
  if (hours < 11) energy = std::int64_t{PlayerRecordsManager::GetEnergy()} + static_cast<std::int64_t>(hours);
  // Not capped at 10, but kept within what the profile can hold.
  energy = std::min<std::int64_t>(energy, std::numeric_limits<std::int32_t>::max());
  PlayerRecordsManager::SetEnergy(static_cast<std::int32_t>(energy));
  CollectEnergy();
}

void EnergyBar::CollectEnergy() {
  lastChestOpen = engine().clock().NowTicks();
  PlayerRecordsManager::SetLastChestOpen(std::to_string(lastChestOpen));
}

std::string EnergyBar::TimeRemaining() {
  const int hours = static_cast<int>(secondLeft) / 3600;
  secondLeft -= static_cast<float>(hours * 3600);
  const int minutes = static_cast<int>(secondLeft) / 60;
  const float seconds = std::fmod(secondLeft, 60.0f);
  remainingTime = " " + std::to_string(hours) + " h " + std::to_string(minutes) + " m " + TwoDigits(seconds) + " s ";
  return remainingTime;
}
