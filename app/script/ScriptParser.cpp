#include "script/ScriptParser.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "TextFormat.h"

namespace app {
namespace {

struct Token {
  std::string text;
  bool quoted = false;
};

class LineError {
 public:
  explicit LineError(std::string message) : message(std::move(message)) {}
  std::string message;
};

std::vector<Token> Tokenize(std::string_view line) {
  std::vector<Token> tokens;
  size_t at = 0;
  while (at < line.size()) {
    const char c = line[at];
    if (c == ' ' || c == '\t') {
      ++at;
      continue;
    }
    if (c == '#') break;
    Token token;
    if (c == '"') {
      token.quoted = true;
      ++at;
      bool closed = false;
      while (at < line.size()) {
        const char q = line[at];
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
      if (!closed) throw LineError("unterminated quote");
      if (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '#')
        throw LineError("a closing quote must be followed by a space");
    } else {
      while (at < line.size() && line[at] != ' ' && line[at] != '\t') {
        if (line[at] == '"') throw LineError("a quote may only start an argument");
        token.text += line[at];
        ++at;
      }
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

// A script's word inside an error message, escaped as every other output is (C0 and C1
// controls, broken UTF-8, direction overrides), so it cannot act on the terminal.
// A word as an error quotes it: at most an excerpt, so a runaway word makes a short message.
std::string Shown(const std::string& word) {
  constexpr std::size_t kExcerpt = 40;
  if (word.size() <= kExcerpt) return "\"" + EscapeControls(word) + "\"";
  std::size_t cut = kExcerpt;
  while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return "\"" + EscapeControls(std::string_view(word).substr(0, cut)) + "...\" (" + std::to_string(word.size()) +
         " bytes)";
}

double Number(const std::string& word, const char* what) {
  double value = 0;
  const char* first = word.data();
  const char* last = word.data() + word.size();
  // Only plain decimal numbers: no "inf", "nan" or hexadecimal.
  bool plain = !word.empty();
  for (char c : word)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      plain = false;
  const auto [end, ec] = std::from_chars(first, last, value);
  if (!plain || ec != std::errc() || end != last || !std::isfinite(value))
    throw LineError(std::string(what) + " must be a number, not " + Shown(word));
  return value;
}

long long Count(const std::string& word, const char* what, long long least, long long most) {
  long long value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || ec != std::errc() || end != word.data() + word.size())
    throw LineError(std::string(what) + " must be a whole number, not " + Shown(word));
  if (value < least || value > most)
    throw LineError(std::string(what) + " must be from " + std::to_string(least) + " to " + std::to_string(most));
  return value;
}

double Seconds(const std::string& word) {
  const double seconds = Number(word, "the seconds");
  if (seconds < 0) throw LineError("the seconds must not be negative");
  if (seconds > kLongestWaitSeconds) throw LineError("the seconds must be at most 1000000");
  return seconds;
}

void Arguments(const std::vector<Token>& t, size_t least, size_t most, const char* usage) {
  const size_t given = t.size() - 1;
  if (given < least || given > most) throw LineError(std::string("usage: ") + usage);
}

bool OnOff(const Token& word, const char* yes, const char* no, const char* usage) {
  if (word.text == yes) return true;
  if (word.text == no) return false;
  throw LineError(std::string("usage: ") + usage + " (found " + Shown(word.text) + ")");
}

double Stick(const std::string& word, const char* what) {
  const double value = Number(word, what);
  if (value < -1 || value > 1) throw LineError(std::string(what) + " must be from -1 to 1");
  return value;
}

constexpr const char* kAimUsage =
    "aim at enemy|barrel|mine N [head], aim at nearest enemy|barrel|mine [head], "
    "aim at key|hostage, or aim YAW PITCH";

// `aim at …`: t[0] is "aim", t[1] "at". N counts from 1; the nearest is kept as 0.
void ReadAimAt(const std::vector<Token>& t, ScriptCommand& c) {
  c.kind = CommandKind::AimAt;
  if (t.size() < 3) throw LineError(std::string("usage: ") + kAimUsage);
  if (t[2].text == "key" || t[2].text == "hostage") {
    if (t.size() != 3) throw LineError("usage: aim at " + t[2].text);
    c.target = t[2].text == "key" ? Target::Key : Target::Hostage;
    return;
  }
  const bool nearest = t[2].text == "nearest";
  const size_t kindAt = nearest ? 3 : 2;
  if (kindAt >= t.size()) throw LineError(std::string("usage: ") + kAimUsage);
  const std::string& what = t[kindAt].text;
  if (what == "enemy")
    c.target = Target::Enemy;
  else if (what == "barrel")
    c.target = Target::Barrel;
  else if (what == "mine")
    c.target = Target::Mine;
  else
    throw LineError("aim at enemy, barrel, mine, key or hostage (found " + Shown(what) + ")");
  const std::string usage = std::string("usage: aim at ") + (nearest ? "nearest " + what : what + " N") +
                            (c.target == Target::Enemy ? " [head]" : "");
  size_t at = kindAt + 1;
  if (!nearest) {
    if (at >= t.size()) throw LineError(usage);
    c.count = Count(t[at].text, ("the " + what + " number").c_str(), 1, 1'000'000);
    ++at;
  }
  if (at < t.size() && t[at].text == "head") {
    if (c.target != Target::Enemy) throw LineError("only an enemy has a head to aim at");
    c.head = true;
    ++at;
  }
  if (at != t.size()) throw LineError(usage + " (found " + Shown(t[at].text) + ")");
}

ScriptCommand Read(const std::vector<Token>& t) {
  ScriptCommand c;
  const std::string& verb = t[0].text;
  if (t[0].quoted) throw LineError("a command cannot be quoted: " + Shown(verb));
  if (verb == "wait") {
    Arguments(t, 1, 1, "wait SECONDS");
    c.kind = CommandKind::Wait;
    c.seconds = Seconds(t[1].text);
  } else if (verb == "frames") {
    Arguments(t, 1, 1, "frames N");
    c.kind = CommandKind::Frames;
    c.count = Count(t[1].text, "the number of frames", 0, kMostFrames);
  } else if (verb == "click") {
    if (t.size() < 2) throw LineError("usage: click \"LABEL\" [\"LABEL2\" ...]");
    c.kind = CommandKind::Click;
    for (size_t i = 1; i < t.size(); ++i) c.labels.push_back(t[i].text);
  } else if (verb == "await") {
    if (t.size() < 3) throw LineError("usage: await \"LABEL\" [\"LABEL2\" ...] SECONDS");
    c.kind = CommandKind::Await;
    for (size_t i = 1; i + 1 < t.size(); ++i) c.labels.push_back(t[i].text);
    c.seconds = Seconds(t.back().text);
  } else if (verb == "toggle") {
    Arguments(t, 2, 2, "toggle \"LABEL\" on|off");
    c.kind = CommandKind::Toggle;
    c.labels.push_back(t[1].text);
    c.on = OnOff(t[2], "on", "off", "toggle \"LABEL\" on|off");
  } else if (verb == "slide") {
    Arguments(t, 2, 2, "slide \"LABEL\" VALUE");
    c.kind = CommandKind::Slide;
    c.labels.push_back(t[1].text);
    c.value = Number(t[2].text, "the slider value");
  } else if (verb == "type") {
    Arguments(t, 2, 2, "type \"LABEL\" \"TEXT\"");
    c.kind = CommandKind::Type;
    c.labels.push_back(t[1].text);
    c.text = t[2].text;
  } else if (verb == "ad") {
    Arguments(t, 1, 1, "ad watch|skip|fail|close|click");
    c.kind = CommandKind::Ad;
    const std::string& a = t[1].text;
    if (a == "watch")
      c.answer = AdAnswer::Watch;
    else if (a == "skip")
      c.answer = AdAnswer::Skip;
    else if (a == "fail")
      c.answer = AdAnswer::Fail;
    else if (a == "close")
      c.answer = AdAnswer::Close;
    else if (a == "click")
      c.answer = AdAnswer::Click;
    else
      throw LineError("usage: ad watch|skip|fail|close|click (found " + Shown(a) + ")");
  } else if (verb == "banner") {
    Arguments(t, 2, 2, "banner click admob|facebook");
    if (t[1].text != "click") throw LineError("usage: banner click admob|facebook (found " + Shown(t[1].text) + ")");
    c.kind = CommandKind::BannerClick;
    c.network = t[2].text;
    if (c.network != "admob" && c.network != "facebook")
      throw LineError("banners come from admob and facebook (found " + Shown(c.network) + ")");
  } else if (verb == "fill") {
    Arguments(t, 3, 3, "fill admob|facebook|quill FORMAT yes|no");
    c.kind = CommandKind::Fill;
    c.network = t[1].text;
    c.format = t[2].text;
    if (c.network == "admob" || c.network == "facebook") {
      if (c.format != "banner" && c.format != "interstitial" && c.format != "rewarded")
        throw LineError(c.network + " formats are banner, interstitial and rewarded (found " + Shown(c.format) + ")");
    } else if (c.network == "quill") {
      if (c.format != "video" && c.format != "rewarded")
        throw LineError("quill formats are video and rewarded (found " + Shown(c.format) + ")");
    } else {
      throw LineError("networks are admob, facebook and quill (found " + Shown(c.network) + ")");
    }
    c.on = OnOff(t[3], "yes", "no", "fill NETWORK FORMAT yes|no");
  } else if (verb == "kill") {
    Arguments(t, 1, 1, "kill all|N");
    if (t[1].text == "all") {
      c.kind = CommandKind::KillAll;
    } else {
      c.kind = CommandKind::Kill;
      c.count = Count(t[1].text, "the enemy number", 1, 1'000'000);
    }
  } else if (verb == "destroy") {
    Arguments(t, 1, 1, "destroy explosives");
    if (t[1].text != "explosives") throw LineError("usage: destroy explosives");
    c.kind = CommandKind::DestroyExplosives;
  } else if (verb == "die") {
    Arguments(t, 0, 0, "die");
    c.kind = CommandKind::Die;
  } else if (verb == "goto") {
    if (t.size() >= 2 && t[1].text == "mine") {
      Arguments(t, 2, 2, "goto mine N");
      c.kind = CommandKind::GotoMine;
      c.count = Count(t[2].text, "the mine number", 1, 1'000'000);
    } else {
      Arguments(t, 1, 1, "goto key|hostage|mine N");
      if (t[1].text == "key")
        c.kind = CommandKind::GotoKey;
      else if (t[1].text == "hostage")
        c.kind = CommandKind::GotoHostage;
      else
        throw LineError("usage: goto key|hostage|mine N (found " + Shown(t[1].text) + ")");
    }
  } else if (verb == "screen") {
    Arguments(t, 0, 0, "screen");
    c.kind = CommandKind::Screen;
  } else if (verb == "status") {
    Arguments(t, 0, 0, "status");
    c.kind = CommandKind::Status;
  } else if (verb == "expect") {
    if (t.size() < 2) throw LineError("usage: expect text|button|pref|log ...");
    const std::string& what = t[1].text;
    if (what == "text") {
      Arguments(t, 2, 2, "expect text \"S\"");
      c.kind = CommandKind::ExpectText;
      c.text = t[2].text;
    } else if (what == "button") {
      Arguments(t, 2, 2, "expect button \"LABEL\"");
      c.kind = CommandKind::ExpectButton;
      c.labels.push_back(t[2].text);
    } else if (what == "pref") {
      Arguments(t, 3, 3, "expect pref KEY VALUE|absent");
      c.kind = CommandKind::ExpectPref;
      c.key = t[2].text;
      c.text = t[3].text;
      c.absent = !t[3].quoted && t[3].text == "absent";
    } else if (what == "log") {
      Arguments(t, 2, 2, "expect log \"S\"");
      c.kind = CommandKind::ExpectLog;
      c.text = t[2].text;
    } else {
      throw LineError("usage: expect text|button|pref|log ... (found " + Shown(what) + ")");
    }
  } else if (verb == "aim") {
    if (t.size() >= 2 && t[1].text == "at") {
      ReadAimAt(t, c);
    } else {
      Arguments(t, 2, 2, kAimUsage);
      c.kind = CommandKind::Aim;
      c.yaw = Number(t[1].text, "the yaw");
      c.pitch = Number(t[2].text, "the pitch");
    }
  } else if (verb == "shoot") {
    Arguments(t, 0, 0, "shoot");
    c.kind = CommandKind::Shoot;
  } else if (verb == "reload") {
    Arguments(t, 0, 0, "reload");
    c.kind = CommandKind::Reload;
  } else if (verb == "switch") {
    Arguments(t, 0, 0, "switch");
    c.kind = CommandKind::Switch;
  } else if (verb == "crouch") {
    Arguments(t, 1, 1, "crouch on|off");
    c.kind = CommandKind::Crouch;
    c.on = OnOff(t[1], "on", "off", "crouch on|off");
  } else if (verb == "walk") {
    if (t.size() >= 2 && t[1].text == "to") {
      Arguments(t, 2, 2, "walk to key|hostage");
      c.kind = CommandKind::WalkTo;
      if (t[2].text == "key")
        c.target = Target::Key;
      else if (t[2].text == "hostage")
        c.target = Target::Hostage;
      else
        throw LineError("usage: walk to key|hostage (found " + Shown(t[2].text) + ")");
    } else {
      Arguments(t, 3, 3, "walk FORWARD RIGHT SECONDS, or walk to key|hostage");
      c.kind = CommandKind::Walk;
      c.forward = Stick(t[1].text, "the forward part");
      c.right = Stick(t[2].text, "the right part");
      c.seconds = Seconds(t[3].text);
    }
  } else if (verb == "screenshot") {
    Arguments(t, 1, 1, "screenshot PATH");
    c.kind = CommandKind::Screenshot;
    c.text = t[1].text;
  } else if (verb == "quit") {
    Arguments(t, 0, 0, "quit");
    c.kind = CommandKind::Quit;
  } else {
    throw LineError("unknown command " + Shown(verb));
  }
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
    const std::vector<Token> tokens = Tokenize(line);
    if (tokens.empty()) return parsed;
    parsed.command = Read(tokens);
    parsed.command->line = lineNumber;
  } catch (const LineError& e) {
    parsed.command.reset();
    parsed.error = "line " + std::to_string(lineNumber) + ": " + e.message;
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
