/*
 * Reads and writes single integer options in the engine's key-value store, holding each to the
 * limits its Option describes. Reading turns down an unsuitable stored value in favour of the
 * fallback and leaves the entry as it is, while writing adjusts the value first: into the range,
 * then onto the nearest step.
 */
#include "profile/PlayerOptions.h"

#include <algorithm>
#include <cstdlib>

#include "platform/engine/Engine.h"
#include "platform/engine/KeyValueStore.h"

namespace options {
namespace {

bool Takes(const Option& option, std::int32_t value) {
  if (value < option.least || value > option.most) return false;
  return option.steps.empty() || std::find(option.steps.begin(), option.steps.end(), value) != option.steps.end();
}

}  // namespace

std::int32_t Get(const Option& option) {
  const auto stored = engine::Engine::Current().store().GetInt(option.key);
  return stored && Takes(option, *stored) ? *stored : option.fallback;
}

void Set(const Option& option, std::int32_t value) {
  value = std::clamp(value, option.least, option.most);
  if (!option.steps.empty())
    value = *std::min_element(option.steps.begin(), option.steps.end(), [value](std::int32_t a, std::int32_t b) {
      // Widened to 64 bits so the difference cannot overflow. On a tie the earlier step wins: 45
      // among the frame caps 30 and 60 is 15 from both and becomes 30.
      return std::abs(static_cast<std::int64_t>(a) - value) < std::abs(static_cast<std::int64_t>(b) - value);
    });
  engine::Engine::Current().store().SetInt(option.key, value);
}

int StepIndex(const Option& option, std::int32_t value) {
  const auto at = std::find(option.steps.begin(), option.steps.end(), value);
  // The first step also gives 0, so the result alone does not tell a caller that the value was
  // found.
  return at == option.steps.end() ? 0 : static_cast<int>(at - option.steps.begin());
}

}  // namespace options
