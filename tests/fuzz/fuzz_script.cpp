// Any bytes as a headless play script. The parser must never crash; it stops at the first
// line that is not a command with "line N: …" naming that line, in words that carry no raw
// control character to the terminal; a script read whole gives the same commands as its
// lines read one by one; and every number it accepts is inside the protocol's bounds.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "script/ScriptParser.h"

namespace {

bool Printable(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

void CheckCommand(const app::ScriptCommand& command) {
  using app::CommandKind;
  FUZZ_CHECK(std::isfinite(command.seconds) && command.seconds >= 0 && command.seconds <= app::kLongestWaitSeconds);
  FUZZ_CHECK(std::isfinite(command.value));
  switch (command.kind) {
    case CommandKind::Frames: FUZZ_CHECK(command.count >= 0 && command.count <= app::kMostFrames); break;
    case CommandKind::Kill:
    case CommandKind::GotoMine: FUZZ_CHECK(command.count >= 1); break;
    case CommandKind::Click:
    case CommandKind::Await:
    case CommandKind::Toggle:
    case CommandKind::Slide:
    case CommandKind::Type:
    case CommandKind::ExpectButton: FUZZ_CHECK(!command.labels.empty()); break;
    default: break;
  }
}

bool Same(const app::ScriptCommand& a, const app::ScriptCommand& b) {
  return a.kind == b.kind && a.line == b.line && a.labels == b.labels && a.count == b.count && a.on == b.on &&
         a.text == b.text && a.key == b.key && a.absent == b.absent && a.answer == b.answer && a.network == b.network &&
         a.format == b.format && (a.seconds == b.seconds) && (a.value == b.value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const app::ParsedScript script = app::ParseScript(text);

  // The same text, line by line.
  std::string_view rest = text;
  int lineNumber = 0;
  std::size_t next = 0;
  std::string firstError;
  while (!rest.empty()) {
    ++lineNumber;
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    const app::ParsedLine parsed = app::ParseScriptLine(line, lineNumber);
    if (!parsed.error.empty()) {
      FUZZ_CHECK(!parsed.command.has_value());
      firstError = parsed.error;
      break;
    }
    if (!parsed.command) continue;
    FUZZ_CHECK(parsed.command->line == lineNumber);
    CheckCommand(*parsed.command);
    FUZZ_CHECK(next < script.commands.size());
    FUZZ_CHECK(Same(*parsed.command, script.commands[next]));
    ++next;
  }
  FUZZ_CHECK(next == script.commands.size());
  FUZZ_CHECK(script.error == firstError);
  if (!script.error.empty()) {
    const std::string prefix = "line " + std::to_string(lineNumber) + ": ";
    FUZZ_CHECK(script.error.compare(0, prefix.size(), prefix) == 0);
    FUZZ_CHECK(script.error.size() > prefix.size());
    FUZZ_CHECK(Printable(script.error));
  }
  return 0;
}
