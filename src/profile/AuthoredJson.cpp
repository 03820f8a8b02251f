#include "profile/AuthoredJson.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <vector>

#include "profile/ContentError.h"

namespace {

std::string Describe(std::size_t bytes) {
  if (bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + " MiB";
  if (bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
  return std::to_string(bytes) + " bytes";
}

const char* KindName(AuthoredKind kind) {
  switch (kind) {
    case AuthoredKind::Level: return "level";
    case AuthoredKind::Data: return "data";
    case AuthoredKind::Layout: return "layout";
    case AuthoredKind::Model: return "model";
    case AuthoredKind::Replay: return "replay";
  }
  return "content";
}

// Closes the descriptor however the read ends.
struct OpenFile {
  int fd;
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
};

const char* TextKindName(AuthoredText kind) {
  switch (kind) {
    case AuthoredText::Name: return "a name";
    case AuthoredText::Message: return "a message";
    case AuthoredText::Identifier: return "an identifier";
    case AuthoredText::Address: return "an address";
  }
  return "a text";
}

// The start of a text too long to quote whole, cut where a letter begins.
std::string Excerpt(std::string_view text) {
  constexpr std::size_t kQuoted = 40;
  if (text.size() <= kQuoted) return std::string(text);
  std::size_t end = kQuoted;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end)) + "…";
}

std::string PositionOf(std::string_view text, std::size_t byte) {
  const std::size_t end = std::min(byte == 0 ? 0 : byte - 1, text.size());
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + " (byte " + std::to_string(byte) + ")";
}

}  // namespace

std::size_t MostAuthoredBytes(AuthoredKind kind) {
  // Far above what an author writes (the shipped files are a few kilobytes) and far below
  // what would strain a phone's memory once parsed.
  switch (kind) {
    case AuthoredKind::Level: return 16u * 1024 * 1024;
    case AuthoredKind::Data: return 1u * 1024 * 1024;
    case AuthoredKind::Layout: return 512u * 1024;
    case AuthoredKind::Model: return 64u * 1024 * 1024;
    case AuthoredKind::Replay: return 16u * 1024 * 1024;  // a long mission's inputs are a few hundred KiB
  }
  return 0;
}

std::size_t MostTextBytes(AuthoredText kind) {
  // A name fits a button or the weapon readout; a message a few lines of a panel. The shipped
  // texts are a third of these at most.
  switch (kind) {
    case AuthoredText::Name: return 64;
    case AuthoredText::Message: return 1024;
    case AuthoredText::Identifier: return 256;
    case AuthoredText::Address: return 2048;
  }
  return 0;
}

void CheckAuthoredText(std::string_view text, AuthoredText kind, const std::string& file, const std::string& field) {
  const std::size_t most = MostTextBytes(kind);
  if (text.size() > most)
    throw ContentError(file, field,
                       "is " + std::to_string(text.size()) + " bytes long; " + TextKindName(kind) + " may be at most " +
                           Describe(most));
}

std::string ReadAuthoredFile(const std::filesystem::path& file, AuthoredKind kind) {
  const std::string name = file.string();
  // Opened without waiting, so a pipe with no writer cannot hold the game before it is refused.
  const OpenFile in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (in.fd < 0) throw ContentError(name, "", std::string("cannot be opened: ") + std::strerror(errno));
  struct stat status {};
  if (::fstat(in.fd, &status) != 0)
    throw ContentError(name, "", std::string("cannot be read: ") + std::strerror(errno));
  if (!S_ISREG(status.st_mode))
    throw ContentError(name, "", "is not a regular file (a folder, a pipe or a device); content must be a plain file");
  const std::size_t most = MostAuthoredBytes(kind);
  const auto tooLarge = [&] {
    return ContentError(name, "",
                        std::string("is larger than a ") + KindName(kind) + " file may be (" + Describe(most) + ")");
  };
  if (static_cast<std::uintmax_t>(status.st_size) > most) throw tooLarge();
  // Read to the limit and one byte past it: a file that grows while it is read is refused too.
  std::string text(static_cast<std::size_t>(status.st_size) + 1, '\0');
  std::size_t got = 0;
  for (;;) {
    if (got == text.size()) {
      if (text.size() > most) throw tooLarge();
      text.resize(std::min(most + 1, text.size() * 2));
    }
    const ssize_t n = ::read(in.fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw ContentError(name, "", std::string("cannot be read: ") + std::strerror(errno));
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > most) throw tooLarge();
  text.resize(got);
  return text;
}

nlohmann::json ParseAuthoredJson(std::string_view text, const std::string& fileName) {
  using Json = nlohmann::json;
  // The keys seen so far in each object still open, innermost last.
  std::vector<std::set<std::string>> open;
  const Json::parser_callback_t refuseRepeats = [&](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start: open.emplace_back(); break;
      case Json::parse_event_t::key: {
        std::string key = parsed.get<std::string>();
        if (key.size() > kMostKeyBytes)
          throw ContentError(
              fileName, Excerpt(key),
              "is a key of " + std::to_string(key.size()) + " bytes; a key may be at most " + Describe(kMostKeyBytes));
        if (!open.empty() && !open.back().insert(key).second)
          throw ContentError(fileName, key, "is given twice in one object; keep one of them");
        break;
      }
      case Json::parse_event_t::object_end:
        if (!open.empty()) open.pop_back();
        break;
      default: break;
    }
    return true;
  };
  try {
    return Json::parse(text.begin(), text.end(), refuseRepeats);
  } catch (const Json::parse_error& error) {
    throw ContentError(fileName, "",
                       "is not valid JSON: syntax error at " + PositionOf(text, error.byte) + ": " + error.what());
  } catch (const Json::exception& error) {
    // The parser reports a number too large for a double (1e400) as out_of_range.
    throw ContentError(fileName, "", std::string("is not valid JSON: ") + error.what());
  }
}
