#pragma once
// A profile as a killed game leaves it, with one bit of its write-ahead log flipped: the
// database file and its log are copied as they stand (the game still holding them), and a
// bit of the log's header is flipped in the copy, so SQLite sets the whole log aside and the
// copy holds only what had been folded into the file. That is the most a damaged log can lose.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/engine/SqliteStore.h"

namespace testing_support {

inline std::unique_ptr<engine::SqliteStore> OpenWithDamagedLog(const std::filesystem::path& profile,
                                                               const std::filesystem::path& copy) {
  namespace fs = std::filesystem;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(copy.string() + suffix);
  fs::copy_file(profile, copy);
  const fs::path log = profile.string() + "-wal";
  if (fs::exists(log)) {
    std::string bytes;
    {
      std::ifstream in(log, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    if (!bytes.empty()) bytes[0] = static_cast<char>(bytes[0] ^ 0x01);  // the log's magic number
    std::ofstream(copy.string() + "-wal", std::ios::binary) << bytes;
  }
  return std::make_unique<engine::SqliteStore>(copy);
}

}  // namespace testing_support
