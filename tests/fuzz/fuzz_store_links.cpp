// Any bytes as the store and social links file: either three usable addresses or
// ContentError. Whatever identifier a control passes, the store page it builds can only
// carry it percent-encoded.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "frontend/StoreLinks.h"
#include "profile/ContentError.h"

namespace {

// The loader reads a file, so every input is written to one scratch file of this process.
const std::filesystem::path& ScratchFile() {
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("longshot-fuzz-links-" + std::to_string(getpid()) + ".json");
  return path;
}

bool Usable(const std::string& address) {
  if (address.empty()) return false;
  for (const char c : address)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return false;
  return true;
}

bool Unreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

bool UpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::string encoded = PercentEncode(text);
  std::size_t plain = 0;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] == '%') {
      FUZZ_CHECK(i + 2 < encoded.size());
      FUZZ_CHECK(UpperHex(encoded[i + 1]) && UpperHex(encoded[i + 2]));
      i += 2;
    } else {
      FUZZ_CHECK(Unreserved(encoded[i]));
    }
    ++plain;
  }
  FUZZ_CHECK(plain == text.size());

  {
    std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  StoreLinks links;
  try {
    links = StoreLinks::Load(ScratchFile());
  } catch (const ContentError& error) {
    FUZZ_CHECK(error.file() == ScratchFile().string());
    return 0;
  }
  FUZZ_CHECK(Usable(links.storePagePrefix));
  FUZZ_CHECK(Usable(links.publisherPage));
  FUZZ_CHECK(Usable(links.socialPage));
  FUZZ_CHECK(links.StorePage(text).size() == links.storePagePrefix.size() + encoded.size());
  return 0;
}
