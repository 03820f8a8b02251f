#include "ProfileOpening.h"

#include "platform/engine/SqliteStore.h"

namespace app {

std::unique_ptr<engine::KeyValueStore> OpenProfile(const std::string& path) {
  return std::make_unique<engine::SqliteStore>(path);
}

}  // namespace app
