#include "platform/engine/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {
// Ticks from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::uint64_t kUnixEpochTicks = 621'355'968'000'000'000ULL;
}  // namespace

std::uint64_t SystemClock::NowTicks() const {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto sinceEpoch = duration_cast<nanoseconds>(now.time_since_epoch()).count();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // Local time: add the zone's offset from UTC, as the device's clock reads.
  const long long offsetTicks = static_cast<long long>(local.tm_gmtoff) * 10'000'000LL;
  return kUnixEpochTicks + static_cast<std::uint64_t>(sinceEpoch / 100 + offsetTicks);
}

}  // namespace engine
