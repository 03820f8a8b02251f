#pragma once
// Opens the player's profile file for the engine.

#include <memory>
#include <string>

#include "platform/engine/KeyValueStore.h"

namespace app {

// Opens (creating when absent, with its folder) the profile at `path`. Throws
// engine::StoreError naming the file when it cannot be opened; the file is then untouched.
std::unique_ptr<engine::KeyValueStore> OpenProfile(const std::string& path);

}  // namespace app
