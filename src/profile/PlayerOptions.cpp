#include "profile/PlayerOptions.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/KeyValueStore.h"

namespace options {

std::int32_t Get(const Option& option) {
  const auto stored = engine::Engine::Current().store().GetInt(option.key);
  if (!stored || *stored < option.least || *stored > option.most) return option.fallback;
  return *stored;
}

void Set(const Option& option, std::int32_t value) {
  engine::Engine::Current().store().SetInt(option.key, std::clamp(value, option.least, option.most));
}

}  // namespace options
