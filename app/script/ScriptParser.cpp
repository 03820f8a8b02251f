/*
 * Turns script text into commands in three stages: a line is cut into words, the words pick the
 * row of the protocol table with the longest matching name, and that row's reader fills the
 * command from the words left over. The stages throw ScriptLineError; ParseScriptLine catches it
 * and puts the line number in front, so the stages need not know it.
 */
#include "script/ScriptParser.h"

#include <algorithm>

#include "script/ScriptProtocol.h"

namespace app {
namespace {

using Word = CommandWords::Word;

std::vector<Word> Tokenize(std::string_view line) {
  std::vector<Word> tokens;
  size_t at = 0;
  while (at < line.size()) {
    const char c = line[at];
    if (c == ' ' || c == '\t') {
      ++at;
      continue;
    }
    // Tested only between words, so `a#b` stays one word while `a #b` is `a` and a comment.
    if (c == '#') break;
    Word token;
    if (c == '"') {
      token.quoted = true;
      ++at;
      bool closed = false;
      while (at < line.size()) {
        const char q = line[at];
        // A backslash before any other character is kept as it stands: "a\b" reads as a\b.
        if (q == '\\' && at + 1 < line.size() && (line[at + 1] == '"' || line[at + 1] == '\\')) {
          token.text += line[at + 1];
          at += 2;
          continue;
        }
        if (q == '"') {
          closed = true;
          ++at;
          break;
        }
        token.text += q;
        ++at;
      }
      if (!closed) throw ScriptLineError("unterminated quote");
      if (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '#')
        throw ScriptLineError("a closing quote must be followed by a space");
    } else {
      while (at < line.size() && line[at] != ' ' && line[at] != '\t') {
        if (line[at] == '"') throw ScriptLineError("a quote may only start an argument");
        token.text += line[at];
        ++at;
      }
    }
    // Reached for "" as well, so an empty quoted argument still counts as a word.
    tokens.push_back(std::move(token));
  }
  return tokens;
}

// Keeps empty parts and returns at least one part even for empty text, which is why Read may take
// the first without a check.
std::vector<std::string_view> Split(std::string_view text, char by) {
  std::vector<std::string_view> parts;
  while (true) {
    const size_t end = text.find(by);
    parts.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + 1);
  }
}

// How many of the line's words a form's name takes, or 0 when they are not its name.
size_t NameWords(const CommandSpec& spec, const std::vector<Word>& t) {
  // Each word of a name may list alternatives: `aim at key|hostage` takes 3 words of `aim at key`
  // and 0 of `aim at enemy`.
  const std::vector<std::string_view> name = Split(spec.name, ' ');
  if (name.size() > t.size()) return 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const std::vector<std::string_view> either = Split(name[i], '|');
    if (std::find(either.begin(), either.end(), t[i].text) == either.end()) return 0;
  }
  return name.size();
}

std::string Form(const CommandSpec& spec) {
  std::string form(spec.name);
  if (!spec.arguments.empty()) form += " " + std::string(spec.arguments);
  return form;
}

// The protocol table's form with the longest name the line starts with reads the rest.
ScriptCommand Read(const std::vector<Word>& t) {
  if (t[0].quoted) throw ScriptLineError("a command cannot be quoted: " + Shown(t[0].text));
  const CommandSpec* best = nullptr;
  size_t bestWords = 0;
  std::vector<const CommandSpec*> forms;  // every form of the line's command word
  for (const CommandSpec& spec : ScriptCommands()) {
    if (Split(spec.name, ' ')[0] != t[0].text) continue;
    forms.push_back(&spec);
    // The longest name wins whatever the table's order: for `aim at nearest enemy`, `aim` takes 1
    // word, `aim at` 2 and `aim at nearest` 3.
    if (const size_t words = NameWords(spec, t); words > bestWords) {
      best = &spec;
      bestWords = words;
    }
  }
  if (forms.empty()) throw ScriptLineError("unknown command " + Shown(t[0].text));
  std::string allForms;
  for (size_t i = 0; i < forms.size(); ++i)
    allForms += (i == 0 ? "" : i + 1 == forms.size() ? ", or " : ", ") + Form(*forms[i]);
  if (!best) throw ScriptLineError("usage: " + allForms + (t.size() > 1 ? " (found " + Shown(t[1].text) + ")" : ""));

  // Built from the words typed, not from the table's name, so a reader can tell which alternative
  // was used.
  std::string name;
  for (size_t i = 0; i < bestWords; ++i) name += (i ? " " : "") + t[i].text;
  std::string usage = name + (best->arguments.empty() ? "" : " " + std::string(best->arguments));
  ScriptCommand c;
  c.kind = best->kind;
  best->read(CommandWords({t.begin() + static_cast<std::ptrdiff_t>(bestWords), t.end()}, std::move(name),
                          std::move(usage), bestWords == 1 && forms.size() > 1 ? allForms : std::string()),
             c);
  return c;
}

}  // namespace

ParsedLine ParseScriptLine(std::string_view line, int lineNumber) {
  ParsedLine parsed;
  if (line.size() > kLongestScriptLine) {
    parsed.error = "line " + std::to_string(lineNumber) + ": is longer than " + std::to_string(kLongestScriptLine) +
                   " bytes, the most a script line may hold";
    return parsed;
  }
  // An editor's byte order mark is no part of the first command.
  if (lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  try {
    const std::vector<Word> tokens = Tokenize(line);
    // Read looks at the first word unasked, so a blank or comment-only line must leave here.
    if (tokens.empty()) return parsed;
    parsed.command = Read(tokens);
    parsed.command->line = lineNumber;
  } catch (const ScriptLineError& e) {
    parsed.command.reset();
    parsed.error = "line " + std::to_string(lineNumber) + ": " + e.what();
  }
  return parsed;
}

ParsedScript ParseScript(std::string_view text) {
  ParsedScript script;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A break at the very end leaves nothing behind it, so it adds no empty last line.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ParsedLine parsed = ParseScriptLine(line, lineNumber);
    if (!parsed.error.empty()) {
      script.error = std::move(parsed.error);
      return script;
    }
    if (parsed.command) script.commands.push_back(std::move(*parsed.command));
  }
  return script;
}

}  // namespace app
