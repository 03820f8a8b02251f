// Any bytes as a replay file: refused with a ReplayError, or read into a replay that writes
// back to text which reads back to the same replay.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "replay/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  app::Replay replay;
  try {
    replay = app::ParseReplay(text);
  } catch (const app::ReplayError&) {
    return 0;
  }
  // Another version is read only as far as its first line; there is nothing more to compare.
  if (replay.formatVersion != app::Replay::kFormatVersion) return 0;
  const std::string written = app::WriteReplay(replay);
  FUZZ_CHECK(app::WriteReplay(app::ParseReplay(written)) == written);
  return 0;
}
