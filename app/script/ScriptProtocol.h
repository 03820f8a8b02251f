#pragma once
// The script protocol as one table: each row is a form of a command (its name, its
// arguments, its help, how its arguments are read and how it runs). The parser, the runner,
// docs/script-protocol.md's commands and the fuzz dictionary all follow from it, so a new
// command is one row here (and its name in CommandKind for code that builds commands).

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "script/ScriptCommand.h"

namespace app {

class HeadlessRunner;

// A line that is not a command; its message follows "line N: ".
class ScriptLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A line's words after a command's name, read for that command. Each reader fails with the
// protocol's own messages ("usage: …", "… must be a number, not …").
class CommandWords {
 public:
  struct Word {
    std::string text;
    bool quoted = false;
  };
  CommandWords(std::vector<Word> words, std::string name, std::string usage, std::string allForms)
      : words_(std::move(words)), name_(std::move(name)), usage_(std::move(usage)), allForms_(std::move(allForms)) {}

  size_t size() const { return words_.size(); }
  const Word& operator[](size_t at) const { return words_[at]; }
  const std::string& text(size_t at) const { return words_[at].text; }
  // The command's name as the line wrote it ("aim at hostage"), and with its arguments.
  const std::string& name() const { return name_; }
  const std::string& usage() const { return usage_; }

  // Fails with the usage unless between `least` and `most` words follow the name.
  void Between(size_t least, size_t most) const;
  // Fails with the usage, and the word found, when `at` is neither `yes` nor `no`.
  bool Either(size_t at, const char* yes, const char* no) const;
  double Number(size_t at, const char* what) const;
  double Seconds(size_t at) const;
  double Stick(size_t at, const char* what) const;  // from -1 to 1
  long long Count(size_t at, const char* what, long long least, long long most) const;

  [[noreturn]] void Fail(const std::string& message) const;
  [[noreturn]] void FailUsage(const std::string& found = {}) const;  // found: the word that did not fit

 private:
  std::vector<Word> words_;
  std::string name_;
  std::string usage_;
  std::string allForms_;  // every form of the command word, for a bare command word that took none
};

// A script's word inside a message, escaped so it cannot act on the terminal.
std::string Shown(const std::string& word);

enum class ProtocolSection { Time, Screens, Ads, AimedPlay, QuickChecks, Expectations };

struct CommandSpec {
  CommandKind kind;
  std::string_view name;       // words; `key|hostage` takes either word
  std::string_view arguments;  // as the help writes them: "SECONDS", "on|off", "\"LABEL\" [\"LABEL2\" …]"
  ProtocolSection section;
  std::string_view help;  // what it does (for expectations: when it holds)
  void (*read)(const CommandWords& words, ScriptCommand& command);
  std::string (*run)(HeadlessRunner& runner, const ScriptCommand& command);  // empty, or why it failed
  bool needsWindow = false;  // a line a script without the window cannot run (exit 2)
};

// Every form, in the order the help lists them.
std::span<const CommandSpec> ScriptCommands();
// The first form of a kind.
const CommandSpec& SpecOf(CommandKind kind);

// docs/script-protocol.md's "## Commands" section, from the table.
std::string CommandsReference();

// A code a script's run ends with, and what it means.
struct ExitCodeSpec {
  int code;
  std::string_view meaning;
};
// Every exit code of a script's run, in the order the reference lists them.
std::span<const ExitCodeSpec> ScriptExitCodes();
// The exit-code table of docs/script-protocol.md's "## Standard error and exit codes", from it.
std::string ExitCodesReference();
// Every keyword a script may use: the fuzz dictionary holds at least these.
std::vector<std::string> ProtocolKeywords();

}  // namespace app
