#pragma once
// The device's local date and time, in ticks of 100 ns since midnight, 1 January of year 1.

#include <cstdint>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint64_t NowTicks() const = 0;
};

class SystemClock final : public Clock {
 public:
  std::uint64_t NowTicks() const override;
};

// A clock that reads what a test sets.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(std::uint64_t ticks = 0) : ticks(ticks) {}
  std::uint64_t NowTicks() const override { return ticks; }
  std::uint64_t ticks;
};

constexpr std::uint64_t kTicksPerSecond = 10'000'000;

}  // namespace engine
