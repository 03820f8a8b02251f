#include "replay/ReplayFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <ctime>
#include <optional>
#include <vector>

namespace app {
namespace {

namespace fs = std::filesystem;

std::string Reason() { return std::strerror(errno); }

// Letters, digits, '-' and '_' only: a player's name never reaches outside the folder.
std::string SafeName(const std::string& name) {
  std::string safe;
  for (const char c : name) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    safe += plain ? c : '_';
    if (safe.size() >= 64) break;
  }
  return safe.empty() ? "replay" : safe;
}

std::string Now() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

ReplayFolder ReplayFolder::BesideProfile(const std::filesystem::path& profile) {
  const fs::path folder = profile.has_parent_path() ? profile.parent_path() : fs::path(".");
  return ReplayFolder(folder / "replays");
}

void WriteFileAtomically(const std::filesystem::path& path, const std::string& text) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  if (error) throw ReplayError("cannot make the folder " + path.parent_path().string() + ": " + error.message());
  std::string temporary = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) throw ReplayError("cannot write in " + path.parent_path().string() + ": " + Reason());
  const auto fail = [&](const std::string& what) {
    const std::string why = Reason();
    ::close(fd);
    ::unlink(temporary.c_str());
    throw ReplayError(what + " " + path.string() + ": " + why);
  };
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail("cannot write");
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) fail("cannot sync");
  if (::close(fd) != 0) {
    const std::string why = Reason();
    ::unlink(temporary.c_str());
    throw ReplayError("cannot write " + path.string() + ": " + why);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const std::string why = Reason();
    ::unlink(temporary.c_str());
    throw ReplayError("cannot write " + path.string() + ": " + why);
  }
  SyncFolder(path.parent_path());
}

namespace {

// STEM.replay, else STEM_02.replay and on: after STEM.replay in name order, so a second
// replay of the same second still sorts as the younger.
fs::path FreeName(const fs::path& folder, const std::string& stem) {
  fs::path path = folder / (stem + ".replay");
  std::error_code error;
  for (int n = 2; fs::exists(path, error); ++n) {
    if (n > 999) throw ReplayError("no free name for " + stem + " in " + folder.string());
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "_%02d", n);
    path = folder / (stem + suffix + ".replay");
  }
  return path;
}

}  // namespace

std::filesystem::path ReplayFolder::Write(const Replay& replay, const std::string& missionName) const {
  fs::path path = FreeName(folder_, Now() + "-" + SafeName(missionName));
  WriteFileAtomically(path, WriteReplay(replay));
  Prune();
  return path;
}

std::filesystem::path ReplayFolder::Keep(const Replay& replay, const std::string& name) const {
  fs::path kept = FreeName(keptPath(), SafeName(name));
  WriteFileAtomically(kept, WriteReplay(replay));
  return kept;
}

std::vector<ReplayListing> ReplayFolder::List() const {
  struct Found {
    ReplayListing listing;
    std::optional<std::uint64_t> playedAt;  // the mission's start, from the replay itself
  };
  std::vector<Found> found;
  for (const bool kept : {true, false}) {
    std::error_code error;
    for (fs::directory_iterator it(kept ? keptPath() : folder_, error), end; !error && it != end; it.increment(error)) {
      if (!it->is_regular_file(error) || it->path().extension() != ".replay") continue;
      Found one{{it->path(), kept, it->path().stem().string(), "unreadable"}, std::nullopt};
      try {
        const Replay replay = ReadReplayFile(one.listing.path);
        one.listing.outcome = replay.outcome;
        one.playedAt = replay.clockTicks;
      } catch (const ReplayError&) {
        // Listed all the same: the player sees it is there and that it will not play.
      }
      found.push_back(std::move(one));
    }
  }
  // Newest first by when the mission was played, kept or not (a kept one is named by the
  // player, and its name says nothing of its age); a replay that will not play comes last.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.playedAt.has_value() != b.playedAt.has_value()) return a.playedAt.has_value();
    if (a.playedAt != b.playedAt) return *a.playedAt > *b.playedAt;
    if (a.listing.kept != b.listing.kept) return a.listing.kept;
    return a.listing.path > b.listing.path;
  });
  std::vector<ReplayListing> listed;
  listed.reserve(found.size());
  for (auto& one : found) listed.push_back(std::move(one.listing));
  return listed;
}

void ReplayFolder::Prune() const {
  std::error_code error;
  std::vector<fs::path> replays;
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file(error) && it->path().extension() == ".replay") replays.push_back(it->path());
  if (replays.size() <= static_cast<std::size_t>(kLastKept)) return;
  // Names start with the time they were written, so name order is age order.
  std::sort(replays.begin(), replays.end());
  for (std::size_t i = 0; i + kLastKept < replays.size(); ++i) fs::remove(replays[i], error);
}

}  // namespace app
