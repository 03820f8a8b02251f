#pragma once
// Opens the player's profile file for the engine.

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "platform/engine/KeyValueStore.h"

namespace app {

// Opens (creating when absent, with its folder) the profile at `path`. Throws
// engine::StoreError naming the file when it cannot be opened; the file is then untouched.
std::unique_ptr<engine::KeyValueStore> OpenProfile(const std::string& path);

// The player asked for a fresh profile: the one at `path` (with its write-ahead log) is moved
// aside beside it, never deleted, and a new one is opened. A profile another game holds is not
// moved; that refusal is thrown as the StoreError of the open. Says where the old one went.
std::unique_ptr<engine::KeyValueStore> OpenFreshProfile(const std::string& path, std::ostream& messages);

// Where a profile set aside at `path` goes: "<path>.old-<N>", the first N not yet taken.
std::filesystem::path SetAsidePath(const std::filesystem::path& path);

}  // namespace app
