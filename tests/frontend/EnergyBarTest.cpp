// The energy meter: the refill for the hours away, its timestamp, the single meter of a
// launch and the remaining-time text.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "frontend/EnergyBar.h"
#include "platform/engine/Engine.h"
#include "profile/PlayerRecordsManager.h"

namespace {
// Checks the energy meter against a clock fixed at kNow, so the hours away depend only on the
// timestamp a test stores. Timestamp and energy go into PlayerRecordsManager first, then a meter
// is created and one frame is run, after which the refill shows in the same records. The
// remaining-time test skips the refill and sets the meter's seconds directly.
constexpr std::uint64_t kNow = 638'400'000'000'000'000;  // a day in 2024, in ticks
// Signed, so that a negative time away can be written for a timestamp that lies in the future.
constexpr std::int64_t kMinute = 60 * static_cast<std::int64_t>(engine::kTicksPerSecond);
constexpr std::int64_t kHour = 60 * kMinute;
constexpr const char* kDamagedLine = "Energy timestamp is not a whole number of ticks; reading it as 0";

engine::EngineServices AtNow() { return {nullptr, std::make_unique<engine::FixedClock>(kNow), 0}; }

// The batch closes when this returns, before the caller runs the frame in which the refill is
// expected.
EnergyBar& CreateMeter(engine::Engine& engine, const std::string& name = "EnergyBar") {
  engine::Engine::Batch batch(engine);
  return engine.CreateObject(name).AddComponent<EnergyBar>();
}
}  // namespace

// Outside any namespace: the meter lets this fixture reach its seconds left.
class EnergyBarTest : public testing::Test {
 protected:
  engine::Engine engine{AtNow()};
  // Friendship isn't inherited, and each TEST_F body belongs to a class derived from this one, so
  // the tests reach the private field through this accessor.
  static float& SecondLeft(EnergyBar& meter) { return meter.secondLeft; }
};

namespace {

// Less than an hour away changes nothing and keeps the old timestamp, so the minutes go on
// counting. One to ten whole hours add one each, even above 10: 10 and 3 hours give 13. From 11
// hours on the meter is set to 10, which lowers 25. A refill stamps the present moment, so the 59
// minutes beyond ten hours are dropped.
TEST(EnergyBarRefill, ForTheWholeHoursAway) {
  struct Case {
    const char* what;
    std::optional<std::string> stored;  // none: nothing stored
    int energyBefore;
    int energyAfter;
    bool restamped;
    // A timestamp that was never stored refills the meter like a damaged one but must not log the
    // damage line.
    bool damaged = false;
  };
  auto away = [](std::int64_t ticks) { return std::to_string(static_cast<std::int64_t>(kNow) - ticks); };
  // Two below the limit plus five hours would overflow an int, so the sum has to stop at the
  // limit.
  const int kMax = std::numeric_limits<std::int32_t>::max();
  const Case cases[] = {
      {"just now", away(0), 5, 5, false},
      {"59 minutes", away(59 * kMinute), 5, 5, false},
      {"1 hour", away(kHour), 5, 6, true},
      {"3 hours with a full meter", away(3 * kHour), 10, 13, true},
      {"10 hours 59 minutes", away(10 * kHour + 59 * kMinute), 2, 12, true},
      {"11 hours", away(11 * kHour), 3, 10, true},
      {"3 days with more than 10", away(72 * kHour), 25, 10, true},
      {"clock set back", away(-2 * kHour), 5, 5, false},
      {"nothing stored", std::nullopt, 4, 10, true},
      {"not a number", "12abc", 4, 10, true, true},
      {"negative", "-5", 4, 10, true, true},
      {"beyond 64 bits", "99999999999999999999", 4, 10, true, true},
      {"empty", "", 4, 10, true, true},
      {"the sum stays within the profile", away(5 * kHour), kMax - 2, kMax, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine for each row, because a second meter in the same launch removes itself without
    // a refill.
    engine::Engine engine{AtNow()};
    if (c.stored) PlayerRecordsManager::SetLastChestOpen(*c.stored);
    PlayerRecordsManager::SetEnergy(c.energyBefore);
    const std::string before = PlayerRecordsManager::GetLastChestOpen();

    EnergyBar& meter = CreateMeter(engine);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(PlayerRecordsManager::GetEnergy(), c.energyAfter);
    EXPECT_EQ(PlayerRecordsManager::GetLastChestOpen(), c.restamped ? std::to_string(kNow) : before);
    if (c.restamped) {
      EXPECT_EQ(meter.lastChestOpenTicks(), kNow);
    }
    EXPECT_EQ(engine.log().Contains(kDamagedLine), c.damaged);
  }
}

// Three hours lift the energy from 1 to 4. The second timestamp, five hours back, would make it 9
// if the later meter refilled as well.
TEST_F(EnergyBarTest, OneMeterPerLaunchRefillsOnce) {
  PlayerRecordsManager::SetLastChestOpen(std::to_string(kNow - 3 * kHour));
  PlayerRecordsManager::SetEnergy(1);
  EnergyBar& first = CreateMeter(engine);
  engine.Frame(1.0f / 60);
  ASSERT_EQ(PlayerRecordsManager::GetEnergy(), 4);
  EXPECT_EQ(EnergyBar::instance.get(), &first);

  // The meter of a later scene removes itself and runs no refill.
  PlayerRecordsManager::SetLastChestOpen(std::to_string(kNow - 5 * kHour));
  // The Ref turns false once the meter is destroyed, where a plain reference would dangle.
  engine::Ref<EnergyBar> later(CreateMeter(engine, "LaterMeter"));
  engine.Frame(1.0f / 60);
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(later);
  EXPECT_EQ(EnergyBar::instance.get(), &first);
  EXPECT_EQ(PlayerRecordsManager::GetEnergy(), 4);

  // The first one lives on through scene loads.
  engine.AddSceneToBuild("Menus", [](engine::Scene& s) { s.CreateObject("menu"); });
  engine.LoadScene("Menus");
  engine.Frame(1.0f / 60);
  EXPECT_EQ(EnergyBar::instance.get(), &first);
}

TEST_F(EnergyBarTest, TimeRemainingReadsHoursMinutesAndTwoDigitSeconds) {
  EnergyBar& meter = CreateMeter(engine);
  struct Case {
    float secondLeft;
    const char* text;
    float leftAfter;
  };
  // TimeRemaining changes the meter as it reads it: whole hours are taken out of the seconds left,
  // while minutes stay in. 3725 reads as 1 h 2 m 05 s and leaves 125, so each row sets the seconds
  // anew.
  const Case cases[] = {
      {0, " 0 h 0 m 00 s ", 0},
      {3725, " 1 h 2 m 05 s ", 125},
      {7322.5f, " 2 h 2 m 03 s ", 122.5f},  // half a second rounds up
      {59.4f, " 0 h 0 m 59 s ", 59.4f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.secondLeft);
    SecondLeft(meter) = c.secondLeft;
    EXPECT_EQ(meter.TimeRemaining(), c.text);
    EXPECT_EQ(meter.remainingTimeText(), c.text);
    EXPECT_FLOAT_EQ(SecondLeft(meter), c.leftAfter);
  }
}

}  // namespace
