/*
 * Turns a Replay into lines of text and back, and supplies the hashes and word coding those lines
 * use. WriteReplay puts the format line first and the end record last; ParseReplay goes line by
 * line, picks the field by the line's first word, then checks the finished replay as a whole.
 * Spaces separate words, so free text passes through EscapeWord on the way out and UnescapeWord on
 * the way in. Damage is reported as ReplayError, to which ReadReplayFile adds the file's path.
 */
#include "replay/ReplayFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "profile/AuthoredJson.h"
#include "profile/ContentError.h"

namespace app {
namespace {

constexpr std::string_view kMagic = "longshot-replay";

// Skips empty pieces, so two spaces in a row count as one. The views point into `line`, whose text
// must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t end = std::min(line.find(' ', at), line.size());
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// Takes the word only when the number fills it and fits the type: "12x", "+5" and an empty word
// give nullopt, as does "-1" for an unsigned type or "2147483648" for an int32.
template <class Number>
std::optional<Number> ParseNumber(std::string_view word) {
  Number value{};
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Expects a character that IsHex accepted. Setting bit 0x20 folds upper case to lower: 'F' becomes
// 'f', and 'f' - 'a' + 10 is 15.
int HexValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// A hash as Fnv64 writes it: 16 lowercase hex digits.
bool IsHash(std::string_view word) {
  return word.size() == 16 &&
         std::all_of(word.begin(), word.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

// Writes "a b%" as "a%20b%25". A line feed becomes %0A, so a value can't end its record early, and
// since a literal percent sign comes out as %25, the lone "%" is free to stand for an empty word.
std::string EscapeWord(std::string_view raw) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string word;
  for (const char c : raw) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte > 0x20 && byte < 0x7f && c != '%') {
      word += c;
    } else {
      word += '%';
      word += kDigits[byte >> 4];
      word += kDigits[byte & 0xf];
    }
  }
  // An empty word still takes its place in the line.
  return word.empty() ? "%" : word;
}

std::string UnescapeWord(std::string_view word) {
  if (word == "%") return {};
  std::string raw;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      raw += word[i];
      continue;
    }
    // Both digits must lie inside the word: in "%20" i + 2 is 2 against a size of 3, while "%2" is
    // refused.
    if (i + 2 >= word.size() || !IsHex(word[i + 1]) || !IsHex(word[i + 2])) throw ReplayError("a broken %-escape");
    raw += static_cast<char>(HexValue(word[i + 1]) * 16 + HexValue(word[i + 2]));
    i += 2;
  }
  return raw;
}

// Hexadecimal notation holds the binary fraction as it is, and widening a float to double is
// exact, so nothing is rounded on the way.
std::string ExactFloat(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
  return text;
}

float ParseExactFloat(std::string_view word) {
  const std::string text(word);
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // For an empty text strtod leaves `end` at the start, which is also its end, so emptiness needs
  // its own test. Trailing text, infinities and NaN are refused too.
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value))
    throw ReplayError("'" + EscapeWord(word) + "' is not a number");
  return static_cast<float>(value);
}

// Runs on from the state the last call left, with no mark between pieces: Add("ab") then Add("c")
// equals Add("abc"). A caller for whom the boundaries matter must add a separator, as ContentHash
// does.
void Fnv64::Add(std::string_view bytes) {
  for (const char c : bytes) {
    state_ ^= static_cast<unsigned char>(c);
    state_ *= 0x100000001b3ull;
  }
}

std::string Fnv64::Hex() const {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(state_));
  return text;
}

std::string ContentHash(const std::filesystem::path& contentDir) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code error;
  const fs::path data = contentDir / "data";
  for (fs::recursive_directory_iterator it(data, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file(error)) files.push_back(it->path());
  // Directory iteration has no set order, so without the sort equal folders could hash
  // differently.
  std::sort(files.begin(), files.end());
  Fnv64 hash;
  for (const auto& file : files) {
    // The path is relative to the data folder and uses forward slashes, so the place where the
    // content is installed doesn't change the hash, but renaming a file does.
    hash.Add(fs::relative(file, data, error).generic_string());
    hash.Add(std::string_view("\0", 1));
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    hash.Add(bytes.str());
    hash.Add(std::string_view("\0", 1));
  }
  return hash.Hex();
}

// The content hash, the outcome hash and each input's kind go out unescaped, so they must be
// single words without spaces; the two hashes must also satisfy IsHash to be read back.
std::string WriteReplay(const Replay& replay) {
  std::ostringstream out;
  out << kMagic << ' ' << replay.formatVersion << '\n';
  out << "game " << EscapeWord(replay.gameVersion) << '\n';
  out << "content " << replay.contentHash << '\n';
  out << "seed " << replay.seed << '\n';
  out << "clock " << replay.clockTicks << '\n';
  out << "random " << EscapeWord(replay.random) << '\n';
  out << "scene " << EscapeWord(replay.scene) << '\n';
  for (const auto& [name, value] : replay.settings)
    out << "setting " << EscapeWord(name) << ' ' << EscapeWord(value) << '\n';
  for (const auto& [name, value] : replay.carried)
    out << "carry " << EscapeWord(name) << ' ' << EscapeWord(value) << '\n';
  for (const auto& entry : replay.profile) {
    // The type is written beside the value, so the text "5" comes back as text and not as a
    // number.
    if (const auto* number = std::get_if<std::int32_t>(&entry.value))
      out << "pref " << EscapeWord(entry.key) << " int " << *number << '\n';
    else
      out << "pref " << EscapeWord(entry.key) << " text " << EscapeWord(std::get<std::string>(entry.value)) << '\n';
  }
  for (const auto& input : replay.inputs) {
    out << (input.posted ? "posted " : "input ") << input.frame << ' ' << input.kind;
    for (const auto& word : input.words) out << ' ' << EscapeWord(word);
    out << '\n';
  }
  out << "end " << replay.frames << ' ' << EscapeWord(replay.outcome) << ' ' << replay.hash << '\n';
  return out.str();
}

// After the first line the header records may come in any order. A repeated one replaces the
// earlier value, while settings, carried values, profile entries and inputs add up in file order.
// A final newline makes no empty line, because the loop ends once `at` reaches the text's size.
Replay ParseReplay(std::string_view text) {
  Replay replay;
  long long lineNumber = 0;
  bool ended = false;
  std::size_t at = 0;
  // Throws whenever it is called, which is why the code below can dereference an optional right
  // after testing it with `if (!x) fail(...)`.
  const auto fail = [&](const std::string& what) {
    throw ReplayError("line " + std::to_string(lineNumber) + ": " + what);
  };
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    if (ended) fail("text after the end record");
    const auto words = Words(line);
    if (words.empty()) fail("an empty line");
    const std::string_view head = words[0];
    const auto want = [&](std::size_t count) {
      if (words.size() != count) fail("'" + std::string(head) + "' takes " + std::to_string(count - 1) + " words");
    };
    try {
      // For a foreign version the caller gets a Replay with just formatVersion filled in and the
      // checks at the end not done, so it must compare that field before using the rest.
      if (lineNumber == 1) {
        if (head != kMagic || words.size() != 2) fail("this is not a replay of this game");
        const auto version = ParseNumber<int>(words[1]);
        if (!version) fail("the format version is not a number");
        replay.formatVersion = *version;
        // Another version's records may mean other things: read no further.
        if (replay.formatVersion != Replay::kFormatVersion) return replay;
      } else if (head == "game") {
        want(2);
        replay.gameVersion = UnescapeWord(words[1]);
      } else if (head == "content") {
        want(2);
        if (!IsHash(words[1])) fail("the content hash is not 16 hex digits");
        replay.contentHash = std::string(words[1]);
      } else if (head == "seed" || head == "clock") {
        want(2);
        const auto number = ParseNumber<std::uint64_t>(words[1]);
        if (!number) fail("the " + std::string(head) + " is not a number");
        (head == "seed" ? replay.seed : replay.clockTicks) = *number;
      } else if (head == "random") {
        want(2);
        replay.random = UnescapeWord(words[1]);
      } else if (head == "scene") {
        want(2);
        replay.scene = UnescapeWord(words[1]);
      } else if (head == "setting") {
        want(3);
        replay.settings.emplace_back(UnescapeWord(words[1]), UnescapeWord(words[2]));
      } else if (head == "carry") {
        want(3);
        replay.carried.emplace_back(UnescapeWord(words[1]), UnescapeWord(words[2]));
      } else if (head == "pref") {
        want(4);
        engine::StoredEntry entry{UnescapeWord(words[1]), std::int32_t{0}};
        if (words[2] == "int") {
          const auto number = ParseNumber<std::int32_t>(words[3]);
          if (!number) fail("a stored number out of range");
          entry.value = *number;
        } else if (words[2] == "text") {
          entry.value = UnescapeWord(words[3]);
        } else {
          fail("a stored value is int or text");
        }
        replay.profile.push_back(std::move(entry));
      } else if (head == "input" || head == "posted") {
        if (words.size() < 3) fail("an input needs its frame and its kind");
        ReplayInput input;
        const auto frame = ParseNumber<long long>(words[1]);
        if (!frame || *frame < 0) fail("the input's frame is not a step number");
        // Inputs may share a frame but not go back: 5, 5, 7 is accepted, 5, 4 is not.
        if (!replay.inputs.empty() && *frame < replay.inputs.back().frame) fail("inputs out of order");
        input.frame = *frame;
        input.posted = head == "posted";
        input.kind = std::string(words[2]);
        for (std::size_t i = 3; i < words.size(); ++i) input.words.push_back(UnescapeWord(words[i]));
        replay.inputs.push_back(std::move(input));
      } else if (head == "end") {
        want(4);
        const auto frames = ParseNumber<long long>(words[1]);
        if (!frames || *frames < 0) fail("the step count is not a number");
        replay.frames = *frames;
        replay.outcome = UnescapeWord(words[2]);
        if (!IsHash(words[3])) fail("the outcome hash is not 16 hex digits");
        replay.hash = std::string(words[3]);
        ended = true;
      } else {
        fail("an unknown record '" + EscapeWord(head.substr(0, 32)) + "'");
      }
    } catch (const ReplayError& e) {
      const std::string what = e.what();
      if (what.rfind("line ", 0) == 0) throw;
      fail(what);
    }
  }
  if (lineNumber == 0) throw ReplayError("the file is empty");
  if (!ended) throw ReplayError("the replay ends before its end record (cut short?)");
  // A header cut out would otherwise read as another game or content, or as a fresh start.
  if (replay.gameVersion.empty()) throw ReplayError("the replay names no game version");
  if (replay.contentHash.empty()) throw ReplayError("the replay names no content");
  if (replay.random.empty()) throw ReplayError("the replay holds no randomness to start from");
  if (replay.scene.empty()) throw ReplayError("the replay names no scene");
  // With 100 steps, numbered 0 to 99, an input stamped 100 came after the last step and still
  // passes; 101 is refused.
  for (const auto& input : replay.inputs)
    if (input.frame > replay.frames) throw ReplayError("an input after the mission's last step");
  return replay;
}

Replay ReadReplayFile(const std::filesystem::path& path) {
  std::string text;
  // Leaves callers one type to catch: ReplayFolder::List handles just ReplayError, and a
  // ContentError passing through would end its whole listing.
  try {
    text = ReadAuthoredFile(path, AuthoredKind::Replay);
  } catch (const ContentError& e) {
    throw ReplayError(e.what());
  }
  try {
    return ParseReplay(text);
  } catch (const ReplayError& e) {
    throw ReplayError(path.string() + ": " + e.what());
  }
}

}  // namespace app
