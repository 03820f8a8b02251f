#include "ProfileOpening.h"

#include <system_error>

#include "TextFormat.h"
#include "platform/engine/SqliteStore.h"

namespace app {

namespace fs = std::filesystem;

std::unique_ptr<engine::KeyValueStore> OpenProfile(const std::string& path) {
  return std::make_unique<engine::SqliteStore>(path);
}

fs::path SetAsidePath(const fs::path& path) {
  for (int n = 1;; ++n) {
    fs::path candidate = path;
    candidate += ".old-" + std::to_string(n);
    std::error_code ec;
    if (!fs::exists(candidate, ec)) return candidate;
  }
}

std::unique_ptr<engine::KeyValueStore> OpenFreshProfile(const std::string& path, std::ostream& messages) {
  const fs::path profile(path);
  // A device, a folder or a dangling link is not a profile to set aside: it is left alone.
  engine::SqliteStore::CheckIsFile(profile);
  std::error_code ec;
  if (fs::exists(profile, ec)) {
    // A profile another running game holds stays where it is: the open says so.
    try {
      engine::SqliteStore probe(profile);
    } catch (const engine::StoreError& e) {
      if (e.kind() == engine::StoreError::Kind::InUse) throw;
    }
    const fs::path aside = SetAsidePath(profile);
    fs::rename(profile, aside);  // throws filesystem_error naming both paths
    // The log beside a damaged file belongs to it, not to the fresh profile.
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
      fs::path from = profile, to = aside;
      from += companion;
      to += companion;
      if (fs::exists(from, ec)) fs::rename(from, to);
    }
    messages << "longshot: the old profile " << EscapeControls(profile.string()) << " was kept as "
             << EscapeControls(aside.string()) << "; starting a fresh one\n";
  }
  return OpenProfile(path);
}

}  // namespace app
