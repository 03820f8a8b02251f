// Any bytes as the sounds file: either clips the mixer can play (every length, time and level
// inside its bounds) or ContentError.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "content/SoundBank.h"
#include "profile/ContentError.h"

// Parses the input once, then walks the clips of an accepted bank and their parts, and finally
// looks each clip up by name to compare the two views of its length.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::shared_ptr<const content::SoundBank> bank;
  try {
    bank = content::SoundBank::Parse(text, "sounds.json");
  } catch (const ContentError& error) {
    FUZZ_CHECK(error.file() == "sounds.json");
    return 0;
  }
  FUZZ_CHECK(!bank->clips().empty());
  for (const auto& [name, clip] : bank->clips()) {
    FUZZ_CHECK(!name.empty() && clip.name == name);
    FUZZ_CHECK(clip.length >= 0.01 && clip.length <= content::kLongestClip);
    FUZZ_CHECK(!clip.parts.empty() && clip.parts.size() <= content::kMostParts);
    for (const auto& part : clip.parts) {
      // The 1e-9 allows for rounding in the sum: in doubles 0.1 + 0.2 comes out slightly above
      // 0.3.
      FUZZ_CHECK(part.start >= 0 && part.duration > 0 && part.start + part.duration <= clip.length + 1e-9);
      // Zero is exempt; otherwise repeats may not overlap, so a 0.2 second part repeating every
      // 0.1 fails.
      FUZZ_CHECK(part.repeat == 0 || part.repeat >= part.duration);
      FUZZ_CHECK(std::isfinite(part.frequency) && part.frequency >= 1 && std::isfinite(part.endFrequency));
      FUZZ_CHECK(part.gain >= 0 && part.gain <= 1);
      FUZZ_CHECK(part.attack >= 0 && part.release >= 0 && part.attack + part.release <= part.duration + 1e-9);
      FUZZ_CHECK(part.decay >= 0 && std::isfinite(part.decay));
    }
    // The stored length is narrowed first, since a double such as 0.1 differs from its float form.
    FUZZ_CHECK(bank->Clip(name)->length == static_cast<float>(clip.length));
  }
  return 0;
}
