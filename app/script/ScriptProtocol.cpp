/*
 * Defines the script protocol as one table, whose rows hold a command's name, argument text, help,
 * reader and runner. The parser picks a row by name and lets its reader fill a ScriptCommand; the
 * runner is found afterwards by kind alone, through SpecOf. Readers report a bad line by throwing
 * ScriptLineError, which becomes the bad-input exit code, while runners return a message, empty
 * for success, which becomes the failed-check code. The same rows also yield the command reference
 * and the keyword list, so a change to a row reaches those too.
 */
#include "script/ScriptProtocol.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <set>
#include <stdexcept>

#include "ExitCodes.h"
#include "TextFormat.h"
#include "WidgetQuery.h"
#include "script/HeadlessRunner.h"
#include "script/ScriptParser.h"

namespace app {

// A word as an error quotes it: at most an excerpt, so a runaway word makes a short message.
std::string Shown(const std::string& word) {
  // Counted in bytes of the word before control characters are escaped, so the excerpt printed can
  // be longer than this.
  constexpr std::size_t kExcerpt = 40;
  if (word.size() <= kExcerpt) return "\"" + EscapeControls(word) + "\"";
  // This is the first byte left out. If it continues a UTF-8 character, the cut moves back to
  // where that character starts: with a two-byte character at bytes 39 and 40, the cut goes from
  // 40 to 39 and the whole character is left out.
  std::size_t cut = kExcerpt;
  while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  // The size is that of the whole word, so the reader of the message sees how much was left out.
  return "\"" + EscapeControls(std::string_view(word).substr(0, cut)) + "...\" (" + std::to_string(word.size()) +
         " bytes)";
}

// Leaves by exception, so callers need no return after it; Either and TargetKind end with such a
// call. The message carries no line number, since ParseScriptLine adds it.
void CommandWords::Fail(const std::string& message) const { throw ScriptLineError(message); }

// With an empty `found` the part in parentheses is left out, which is how a wrong number of
// arguments is reported: there is no single word to blame.
void CommandWords::FailUsage(const std::string& found) const {
  // A bare command word whose own form did not fit may have meant any of its forms.
  std::string message = "usage: " + (allForms_.empty() ? usage_ : allForms_);
  if (!found.empty()) message += " (found " + Shown(found) + ")";
  Fail(message);
}

// Counts only the words after the command's name, both bounds included, so Between(0, 0) means
// that the command takes no argument. Readers call this before they take words by index.
void CommandWords::Between(size_t least, size_t most) const {
  if (size() < least || size() > most) FailUsage();
}

// The comparison is exact and minds upper and lower case: `On` is neither `on` nor `off` and fails
// with the usage.
bool CommandWords::Either(size_t at, const char* yes, const char* no) const {
  if (text(at) == yes) return true;
  if (text(at) == no) return false;
  FailUsage(text(at));
}

// Reads the whole word or fails; `what` names the argument in the message. A leading plus is
// refused, because from_chars does not take one, so `+5` fails while `1e+3` gives 1000.
double CommandWords::Number(size_t at, const char* what) const {
  const std::string& word = text(at);
  double value = 0;
  // Only plain decimal numbers: no "inf", "nan" or hexadecimal.
  bool plain = !word.empty();
  // Needed besides from_chars, which by itself would accept the words `inf` and `nan`. The plus is
  // in the list for exponents.
  for (char c : word)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      plain = false;
  // Each test catches its own kind of bad word: `5s` stops before the end, `1e999` is reported as
  // out of range, and a lone `-` is no number at all.
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (!plain || ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
    Fail(std::string(what) + " must be a number, not " + Shown(word));
  return value;
}

// The limit also bounds the frames made from it: 1000000 seconds at 60 a second are 60000000
// frames, the same as kMostFrames, so the rounding to a long long in the runners cannot overflow.
double CommandWords::Seconds(size_t at) const {
  const double seconds = Number(at, "the seconds");
  if (seconds < 0) Fail("the seconds must not be negative");
  // The limit is spelled out in the text, so it has to be changed together with
  // kLongestWaitSeconds.
  if (seconds > kLongestWaitSeconds) Fail("the seconds must be at most 1000000");
  return seconds;
}

// A value outside the range is refused, not pulled back to the nearest end: 1.5 makes the line a
// bad one.
double CommandWords::Stick(size_t at, const char* what) const {
  const double value = Number(at, what);
  if (value < -1 || value > 1) Fail(std::string(what) + " must be from -1 to 1");
  return value;
}

// Both bounds are included. `3.5` is refused because reading stops at the point, and a number too
// big for a long long is refused as not being a whole number, before the range is looked at.
long long CommandWords::Count(size_t at, const char* what, long long least, long long most) const {
  const std::string& word = text(at);
  long long value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || ec != std::errc() || end != word.data() + word.size())
    Fail(std::string(what) + " must be a whole number, not " + Shown(word));
  if (value < least || value > most)
    Fail(std::string(what) + " must be from " + std::to_string(least) + " to " + std::to_string(most));
  return value;
}

namespace {

// Bounds only what may be typed. Whether a target of that number exists is known when the command
// runs, and a missing one is then a failed check, not a bad line.
constexpr long long kMostTargets = 1'000'000;

// Escaping the control characters keeps a message on one line even when a label holds a line
// break.
std::string Quote(const std::string& text) { return "\"" + EscapeControls(text) + "\""; }

// Joins alternatives for a message: two labels give "Play" or "Retry".
std::string Labels(const std::vector<std::string>& labels) {
  std::string out;
  for (size_t i = 0; i < labels.size(); ++i) out += (i ? " or " : "") + Quote(labels[i]);
  return out;
}

// An empty list reads `none`, so a message never ends in nothing after its colon.
std::string List(const std::vector<std::string>& items) {
  if (items.empty()) return "none";
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + Quote(items[i]);
  return out;
}

// "buttons on screen: …", for a failure that names what could have been pressed.
std::string Buttons(HeadlessRunner& r) {
  // Disabled buttons are listed too and marked as such, so a failed click shows whether the label
  // was missing or only not pressable at that moment.
  std::vector<std::string> labels;
  for (auto* widget : ReachableWidgets(r.engine(), r.ads()))
    if (auto* button = engine::As<engine::Button>(widget))
      labels.push_back(button->interactable ? button->label : button->label + " (disabled)");
  return "buttons on screen: " + List(labels);
}

// "guard 2: state=alerted range=74 bearing=355 height=3 cover=yes wounded=no"
std::string GuardLine(const GuardReport& g) {
  // Rounds to the nearest whole number, halves away from zero: 73.5 prints as 74.
  const auto whole = [](float v) { return std::to_string(static_cast<long long>(std::lround(v))); };
  const auto yes = [](bool b) { return b ? "yes" : "no"; };
  // The remainder is taken after rounding, so that a bearing of 359.6, which rounds to 360, prints
  // as 0. The height is rounded to one decimal by way of tenths: 2.96 becomes 29.6, then 30, and
  // prints as 3.
  return "guard " + std::to_string(g.number) + ": state=" + g.state + " range=" + whole(g.range) +
         " bearing=" + std::to_string(std::lround(g.bearing) % 360) +
         " height=" + ShortestNumber(std::round(g.height * 10.0f) / 10.0f) + " cover=" + yes(g.cover) +
         " wounded=" + yes(g.wounded);
}

// --- readers shared by several forms ---

void ReadNothing(const CommandWords& w, ScriptCommand&) { w.Between(0, 0); }

// Takes the first word without asking whether there is one, so a reader calls Between before this.
void ReadLabel(const CommandWords& w, ScriptCommand& c) { c.labels.push_back(w.text(0)); }

// Handles only the three kinds that are numbered or searched for the nearest. `aim at guard`, `aim
// at key` and `aim at hostage` match longer names in the table and so have readers of their own.
Target TargetKind(const CommandWords& w, size_t at) {
  const std::string& what = w.text(at);
  if (what == "enemy") return Target::Enemy;
  if (what == "barrel") return Target::Barrel;
  if (what == "mine") return Target::Mine;
  w.Fail("aim at enemy, barrel, mine, key or hostage (found " + Shown(what) + ")");
}

// `head` after an aim at a target of a kind, from `at`; anything else fails with `usage`.
void ReadHead(const CommandWords& w, size_t at, ScriptCommand& c, const std::string& usage) {
  // The target has to be set before this is called, since it decides whether `head` is allowed. A
  // guard counts as an enemy here.
  if (at < w.size() && w.text(at) == "head") {
    if (c.target != Target::Enemy && c.target != Target::Guard) w.Fail("only an enemy has a head to aim at");
    c.head = true;
    ++at;
  }
  // Whatever is left after the optional `head` is refused: in `aim at enemy 2 head now`, `at` has
  // moved from 2 to 3 of 4 words, and the message shows `now`.
  if (at != w.size()) w.Fail(usage + " (found " + Shown(w.text(at)) + ")");
}

// --- runners shared by several forms ---

// A command reaching into the mission: fails outside one, runs a frame when it acted.
template <class Act>
std::string InMission(HeadlessRunner& r, Act act) {
  // The act comes first and the frame after it, so that the next command finds its effect on
  // screen. When the act fails, its message is returned and no frame runs. A probe can be there
  // without a mission having started; the act then has to report that itself.
  if (!r.mission()) return "not in a mission";
  std::string failed = act(*r.mission());
  if (!failed.empty()) return failed;
  r.Step();
  return {};
}

// The runner of all the `aim at` rows. They share one kind, and SpecOf returns the first row of a
// kind, so a different runner on a later row would not be reached.
std::string RunAimAt(HeadlessRunner& r, const ScriptCommand& c) {
  return InMission(r, [&c](MissionProbe& m) { return m.AimAt(c.target, c.count, c.head); });
}

// Passes false where `click` and `await` pass true, so a button that is shown but not interactable
// satisfies the check.
std::string RunButtonCheck(HeadlessRunner& r, const ScriptCommand& c) {
  if (FindButton(r.engine(), r.ads(), c.labels, false)) return {};
  return "no active button " + Quote(c.labels[0]) + "; " + Buttons(r);
}

// A widget of type T the line names, pressed as a player would; `act` runs inside the frame.
template <class T, class Act>
std::string UseWidget(HeadlessRunner& r, const std::string& label, const char* what, Act act) {
  // A missing widget and one that is not interactable get different messages, so a script's author
  // can tell a wrong label from a widget that is disabled at that moment.
  engine::Ref<T> widget = FindLabelled<T>(r.engine(), r.ads(), label);
  if (!widget) return std::string("no active ") + what + " " + Quote(label);
  if (!widget->interactable) return std::string("the ") + what + " " + Quote(label) + " is not interactable";
  // The act is posted to the engine and runs inside a frame, not between two, and the replay
  // recorder marks such an input as posted. The widget is tested again there because it may have
  // gone since it was found. `act` is copied into the call, so it should hold its own values and
  // not refer to the command.
  r.engine().Post([widget, act] {
    if (widget) act(*widget);
  });
  r.Step();
  return {};
}

// Looks for an integer first, then a string, then for nothing at all. A match returns from within
// its branch; every mismatch notes what was found and falls through to the one message at the end.
// When `absent` is wanted, any stored integer or string is such a mismatch.
std::string CheckPref(HeadlessRunner& r, const ScriptCommand& c) {
  auto& store = r.engine().store();
  std::string found = "nothing";
  if (auto number = store.GetInt(c.key)) {
    std::int32_t wanted = 0;
    // from_chars takes no leading plus, so one is stepped over when something follows it: `+700`
    // is read from the 7. A lone `+` is left in place and matches no number.
    const char* first = c.text.data() + (c.text.size() > 1 && c.text[0] == '+' ? 1 : 0);
    const char* last = c.text.data() + c.text.size();
    const auto [end, ec] = std::from_chars(first, last, wanted);
    // The whole text has to be a number that fits 32 bits. `700x` stops early and 3000000000 is
    // out of range, so neither equals any stored integer; that is an unmet expectation, not a bad
    // line.
    if (!c.absent && ec == std::errc() && end == last && wanted == *number) return {};
    found = "the integer " + std::to_string(*number);
  } else if (auto text = store.GetString(c.key)) {
    // Compared byte by byte, with no reading as a number: a stored string `700` is not matched by
    // `+700`, though a stored integer 700 is.
    if (!c.absent && *text == c.text) return {};
    found = "the string " + Quote(*text);
  } else if (c.absent) {
    return {};
  }
  return "the profile holds " + found + " under " + Quote(c.key) + ", not " +
         (c.absent ? std::string("absent") : Quote(c.text));
}

using S = ProtocolSection;

// clang-format off
const CommandSpec kCommands[] = {
    // --- Time ---
    {CommandKind::Wait, "wait", "SECONDS", S::Time, "runs round(60 x SECONDS) frames",
     [](const CommandWords& w, ScriptCommand& c) { w.Between(1, 1); c.seconds = w.Seconds(0); },
     [](HeadlessRunner& r, const ScriptCommand& c) { r.Steps(std::llround(c.seconds * 60.0)); return std::string(); }},
    {CommandKind::Frames, "frames", "N", S::Time, "runs N frames (0 to 60000000)",
     [](const CommandWords& w, ScriptCommand& c) {
       w.Between(1, 1);
       // Zero is allowed and runs no frame at all.
       c.count = w.Count(0, "the number of frames", 0, kMostFrames);
     },
     [](HeadlessRunner& r, const ScriptCommand& c) { r.Steps(c.count); return std::string(); }},
    {CommandKind::Await, "await", "\"LABEL\" [\"LABEL2\" …] SECONDS", S::Time,
     "runs frames until an active, interactable button with one of the labels is on screen (looked for before the "
     "first frame); fails when none came within SECONDS",
     [](const CommandWords& w, ScriptCommand& c) {
       // The least is one label and the seconds; there is no upper limit on labels.
       if (w.size() < 2) w.FailUsage();
       // The last word is the time, so the loop stops one short of it: `await "Play" "Retry" 5`
       // gives two labels and 5 seconds. A forgotten time makes the last label fail as a number.
       for (size_t i = 0; i + 1 < w.size(); ++i) c.labels.push_back(w.text(i));
       c.seconds = w.Seconds(w.size() - 1);
     },
     [](HeadlessRunner& r, const ScriptCommand& c) {
       const long long frames = std::llround(c.seconds * 60.0);
       // The look comes before each step, and there is one look more than there are frames: 1
       // second gives 61 looks around 60 frames, and 0 seconds gives a single look and no frame.
       // The button is therefore still noticed when it appears in the very last frame.
       for (long long i = 0;; ++i) {
         if (FindButton(r.engine(), r.ads(), c.labels, true)) return std::string();
         if (i >= frames || r.quitRequested()) break;
         r.Step();
       }
       if (r.quitRequested()) return std::string();  // the game quit (or an output failed): nothing more to wait for
       return "no active, interactable button " + Labels(c.labels) + " within " + ShortestNumber(c.seconds) + " s; " +
              Buttons(r);
     }},
    {CommandKind::Quit, "quit", "", S::Time, "ends the run (exit code 0); later lines are not read", ReadNothing,
     [](HeadlessRunner& r, const ScriptCommand&) { r.Quit(); return std::string(); }},

    // --- Screens ---
    {CommandKind::Click, "click", "\"LABEL\" [\"LABEL2\" …]", S::Screens,
     "presses the first active, interactable button that has one of the labels, in the order given; fails naming "
     "the buttons on screen when there is none",
     [](const CommandWords& w, ScriptCommand& c) {
       if (w.size() < 1) w.FailUsage();
       // The labels are alternatives for one press, not several presses, and their order matters
       // to the search.
       for (size_t i = 0; i < w.size(); ++i) c.labels.push_back(w.text(i));
     },
     [](HeadlessRunner& r, const ScriptCommand& c) {
       engine::Ref<engine::Button> button = FindButton(r.engine(), r.ads(), c.labels, true);
       if (!button) return "no active, interactable button " + Labels(c.labels) + "; " + Buttons(r);
       // Pressed inside the frame, as UseWidget does it, and with the same second test that the
       // button is still there.
       r.engine().Post([button] {
         if (button) button->Press();
       });
       r.Step();
       return std::string();
     }},
    {CommandKind::Toggle, "toggle", "\"LABEL\" on|off", S::Screens,
     "sets a toggle as a player's tap does (its change event runs); fails when there is no active toggle of that "
     "label or it is not interactable",
     [](const CommandWords& w, ScriptCommand& c) { w.Between(2, 2); ReadLabel(w, c); c.on = w.Either(1, "on", "off"); },
     [](HeadlessRunner& r, const ScriptCommand& c) {
       // The new state is copied into the act, because the posted call may outlive this command.
       return UseWidget<engine::Toggle>(r, c.labels[0], "toggle", [on = c.on](engine::Toggle& t) { t.UserSet(on); });
     }},
    {CommandKind::Slide, "slide", "\"LABEL\" VALUE", S::Screens,
     "moves a slider to VALUE, kept within the slider's range; fails as `toggle` does",
     [](const CommandWords& w, ScriptCommand& c) {
       w.Between(2, 2);
       ReadLabel(w, c);
       // Only checked for being a number here; the slider's range is not known while the line is
       // read.
       c.value = w.Number(1, "the slider value");
     },
     [](HeadlessRunner& r, const ScriptCommand& c) {
       return UseWidget<engine::Slider>(r, c.labels[0], "slider",
                                        [value = static_cast<float>(c.value)](engine::Slider& s) { s.UserSet(value); });
     }},
    {CommandKind::Type, "type", "\"LABEL\" \"TEXT\"", S::Screens,
     "types TEXT into a text input and ends the edit; fails as `toggle` does",
     [](const CommandWords& w, ScriptCommand& c) { w.Between(2, 2); ReadLabel(w, c); c.text = w.text(1); },
     [](HeadlessRunner& r, const ScriptCommand& c) {
       return UseWidget<engine::InputField>(r, c.labels[0], "text input",
                                            [text = c.text](engine::InputField& f) { f.UserType(text); });
     }},
    {CommandKind::Screen, "screen", "", S::Screens, "prints what is on screen (see Output)", ReadNothing,
     [](HeadlessRunner& r, const ScriptCommand&) {
       // A look runs no frame, so a script may print the screen between two commands without
       // changing what the second one meets.
       for (const auto& line : ScreenLines(r.engine(), r.ads())) r.out() << line << '\n';
       return std::string();
     }},
    {CommandKind::ScreenIds, "screen ids", "", S::Screens,
     "prints each widget of `screen` after its id, `@ID` (see Labels and ids)", ReadNothing,
     [](HeadlessRunner& r, const ScriptCommand&) {
       for (const auto& line : IdLines(r.engine(), r.ads())) r.out() << line << '\n';
       return std::string();
     }},
    {CommandKind::Status, "status", "", S::Screens, "prints one `status:` line (see Output)", ReadNothing,
     [](HeadlessRunner& r, const ScriptCommand&) {
       r.out() << "status: scene=" << EscapeControls(r.engine().activeScene().name())
               << " timescale=" << ShortestNumber(r.engine().time().timeScale);
       // Works outside a mission too: the mission's part is then empty and is left out together
       // with the space before it.
       const std::string mission = r.mission() ? r.mission()->Status() : std::string();
       if (!mission.empty()) r.out() << ' ' << mission;
       r.out() << '\n';
       return std::string();
     }},
    {CommandKind::Guards, "guards", "", S::Screens,
     "prints a `guard N:` line for each guard still standing, by his number for the whole mission (see Output); "
     "fails outside a mission",
     ReadNothing,
     [](HeadlessRunner& r, const ScriptCommand&) {
       // Having a probe is not enough, since its phase is `none` while no mission is under way.
       // Without this test the command would print no line and succeed, which would look like a
       // mission with no guard standing.
       if (!r.mission() || r.mission()->Phase() == "none") return std::string("not in a mission");
       for (const GuardReport& g : r.mission()->GuardReports()) r.out() << GuardLine(g) << '\n';
       return std::string();
     }},
    {CommandKind::Screenshot, "screenshot", "PATH", S::Screens,
     "writes the frame on screen to PATH as a PNG picture; only where a window draws the game "
     "(`--window --headless`): without one the line is not a command (exit code 2)",
     [](const CommandWords& w, ScriptCommand& c) { w.Between(1, 1); c.text = w.text(0); },
     [](HeadlessRunner& r, const ScriptCommand& c) {
       // Run already refuses the line without a window, because this row is marked as needing one.
       // The test here covers a caller that goes straight to Execute, where calling an empty
       // function would throw.
       return r.screenshot ? r.screenshot(c.text) : std::string("screenshot needs the window (--window --headless)");
     },
     true},

    // --- Advertisements ---
    {CommandKind::Ad, "ad", "watch|skip|fail|close|click", S::Ads,
     "answers the topmost full-screen ad: watched to the end, skipped, failed while showing, closed, or tapped (the "
     "player leaves the game for the advertiser, then the ad closes); fails when no full-screen ad is on screen",
     [](const CommandWords& w, ScriptCommand& c) {
       w.Between(1, 1);
       const std::string& a = w.text(0);
       if (a == "watch") c.answer = AdAnswer::Watch;
       else if (a == "skip") c.answer = AdAnswer::Skip;
       else if (a == "fail") c.answer = AdAnswer::Fail;
       else if (a == "close") c.answer = AdAnswer::Close;
       else if (a == "click") c.answer = AdAnswer::Click;
       else w.FailUsage(a);
     },
     [](HeadlessRunner& r, const ScriptCommand& c) {
       // The answer is tried only while a full-screen ad is shown, and an answer that is not taken
       // gives the same message as no ad at all.
       if (!FullScreenAdShown(r.ads()) || !r.ads()->Answer(c.answer)) return std::string("no full-screen ad on screen");
       // Step looks for a full-screen ad afresh, so the engine moves on in this very frame when
       // the answer took the ad away, and stays held when another one covers the game.
       r.Step();
       return std::string();
     }},
    {CommandKind::BannerClick, "banner click", "admob|facebook", S::Ads,
     "taps that network's banner on screen; fails when it has none on screen",
     [](const CommandWords& w, ScriptCommand& c) {
       w.Between(1, 1);
       c.network = w.text(0);
       // Checked while reading, so an unknown network is a bad line, whereas a known network with
       // no banner on screen is a failed check in the runner.
       if (c.network != "admob" && c.network != "facebook")
         w.Fail("banners come from admob and facebook (found " + Shown(c.network) + ")");
     },
     [](HeadlessRunner& r, const ScriptCommand& c) {
       if (!r.ads() || !r.ads()->ClickBanner(c.network)) return "no " + c.network + " banner on screen";
       r.Step();
       return std::string();
     }},
    {CommandKind::Fill, "fill", "admob|facebook|quill banner|interstitial|rewarded|video yes|no", S::Ads,
     "whether that network's later loads of that format fill: admob and facebook load banner, interstitial and "
     "rewarded, the video network quill video and rewarded",
     [](const CommandWords& w, ScriptCommand& c) {
       w.Between(3, 3);
       c.network = w.text(0);
       c.format = w.text(1);
       // The formats allowed depend on the network, so they are checked in pairs: `quill rewarded`
       // passes while `admob video` is refused, with a message that lists that network's own
       // formats.
       if (c.network == "admob" || c.network == "facebook") {
         if (c.format != "banner" && c.format != "interstitial" && c.format != "rewarded")
           w.Fail(c.network + " formats are banner, interstitial and rewarded (found " + Shown(c.format) + ")");
       } else if (c.network == "quill") {
         if (c.format != "video" && c.format != "rewarded")
           w.Fail("quill formats are video and rewarded (found " + Shown(c.format) + ")");
       } else {
         w.Fail("networks are admob, facebook and quill (found " + Shown(c.network) + ")");
       }
       c.on = w.Either(2, "yes", "no");
     },
     [](HeadlessRunner& r, const ScriptCommand& c) {
       // Without an ad screen this does nothing and still succeeds, unlike `ad` and `banner
       // click`. No frame runs, since only later loads are affected.
       if (r.ads()) r.ads()->Fill(c.network, c.format, c.on);
       return std::string();
     }},

    // --- Aimed play ---
    {CommandKind::AimAt, "aim at", "enemy|barrel|mine N [head]", S::AimedPlay,
     "turns the view onto the Nth remaining target of that kind, counted from 1 in registration order among those "
     "left (as `goto mine` counts; `aim at guard` takes a guard's number for the mission); `head` aims at an "
     "enemy's head instead of its chest",
     [](const CommandWords& w, ScriptCommand& c) {
       // The count is checked in two steps to give the closest usage: with no word the general
       // one, and with only a kind the one for that kind, so `aim at barrel` answers `usage: aim
       // at barrel N` without offering `head`.
       if (w.size() < 1) w.FailUsage();
       c.target = TargetKind(w, 0);
       const std::string usage = "usage: aim at " + w.text(0) + " N" + (c.target == Target::Enemy ? " [head]" : "");
       if (w.size() < 2) w.Fail(usage);
       // The string built for the name lives until the end of this statement, which is long enough
       // for the pointer that Count is given.
       c.count = w.Count(1, ("the " + w.text(0) + " number").c_str(), 1, kMostTargets);
       ReadHead(w, 2, c, usage);
     },
     RunAimAt},
    {CommandKind::AimAt, "aim at nearest", "enemy|barrel|mine [head]", S::AimedPlay,
     "the same for the target of that kind nearest the player's eye",
     [](const CommandWords& w, ScriptCommand& c) {
       if (w.size() < 1) w.FailUsage();
       c.target = TargetKind(w, 0);
       // Cannot be mistaken for a typed number, because those start at 1 in the other `aim at`
       // forms.
       c.count = 0;  // the nearest
       ReadHead(w, 1, c, "usage: aim at nearest " + w.text(0) + (c.target == Target::Enemy ? " [head]" : ""));
     },
     RunAimAt},
    {CommandKind::AimAt, "aim at guard", "N [head]", S::AimedPlay,
     "turns the view onto guard N, by his number for the whole mission (as `guards` lists him and `kill` takes "
     "it); fails when no guard of that number is standing",
     [](const CommandWords& w, ScriptCommand& c) {
       if (w.size() < 1) w.FailUsage();
       // Guard and Enemy read the same count differently: a guard's number stays his for the
       // mission, while an enemy's is a place among those left. With guard 1 down, the next one is
       // `aim at enemy 1` but still `aim at guard 2`.
       c.target = Target::Guard;
       c.count = w.Count(0, "the guard number", 1, kMostTargets);
       ReadHead(w, 1, c, "usage: aim at guard N [head]");
     },
     RunAimAt},
    {CommandKind::AimAt, "aim at key|hostage", "", S::AimedPlay, "turns the view onto the revealed key, or onto the captive",
     [](const CommandWords& w, ScriptCommand& c) {
       w.Between(0, 0);
       // The name holds the words as typed, `aim at key` or `aim at hostage`, so its ending tells
       // the two apart. They belong to the name and not to the arguments, which is why no argument
       // is allowed above.
       c.target = w.name().ends_with("key") ? Target::Key : Target::Hostage;
     },
     RunAimAt},
    {CommandKind::Aim, "aim", "YAW PITCH", S::AimedPlay,
     "turns the view to YAW degrees (0 looks along +z, growing clockwise seen from above) and PITCH degrees (growing "
     "upward, kept within the rig's limits)",
     [](const CommandWords& w, ScriptCommand& c) {
       w.Between(2, 2);
       // Any finite number passes; limits on the view belong to the rig and are applied when the
       // command runs.
       c.yaw = w.Number(0, "the yaw");
       c.pitch = w.Number(1, "the pitch");
     },
     [](HeadlessRunner& r, const ScriptCommand& c) {
       // Holding the command by reference is fine here, unlike in a posted call, because InMission
       // calls the act before it returns.
       return InMission(r, [&c](MissionProbe& m) {
         return m.AimAngles(static_cast<float>(c.yaw), static_cast<float>(c.pitch));
       });
     }},
    {CommandKind::Shoot, "shoot", "", S::AimedPlay,
     "presses the trigger once; the round flies and its `shot:` line is printed in the frame it lands, during "
     "whatever command is running frames then. A weapon that is between shots, reloading or empty does not fire "
     "(that is not a failure): `shot: none (WHY)` is printed at once",
     ReadNothing,
     [](HeadlessRunner& r, const ScriptCommand&) {
       if (!r.mission()) return std::string("not in a mission");
       std::string shot;
       // There are two separate results: the returned string tells why the command failed, while
       // `shot` is filled when the trigger was pressed but no round left. InMission does not fit,
       // as the second has to be printed before the frame.
       if (std::string failed = r.mission()->Fire(shot); !failed.empty()) return failed;
       if (!shot.empty()) r.out() << "shot: " << EscapeControls(shot) << '\n';  // nothing left the barrel
       // Runs after a `shot: none` line is written, so that line stands before the landing of any
       // earlier round that this frame prints.
       r.Step();
       return std::string();
     }},
    {CommandKind::Breath, "breath", "hold|release", S::AimedPlay,
     "holds the breath to steady the aim, or lets it go; a hold ends by itself when the breath runs out, and the "
     "aim then drifts more while it recovers (`status`'s `breath=`)",
     [](const CommandWords& w, ScriptCommand& c) {
       w.Between(1, 1);
       c.on = w.Either(0, "hold", "release");
     },
     [](HeadlessRunner& r, const ScriptCommand& c) {
       return InMission(r, [&c](MissionProbe& m) { return m.Breath(c.on); });
     }},
    {CommandKind::Ballistics, "ballistics", "", S::AimedPlay,
     "prints the weapon in hand's table, a `ballistics:` line per 50 m from 50 m out to its range: "
     "`ballistics: range=100 drop=0.05 time=0.12 drift=0.01`, the drop under the crosshair and the drift per "
     "1 m/s of crosswind in metres, the flight in seconds (a level shot on a calm day from the zeroed scope; a "
     "negative drop is above the crosshair). Runs no frame",
     ReadNothing,
     [](HeadlessRunner& r, const ScriptCommand&) {
       if (!r.mission()) return std::string("not in a mission");
       std::vector<std::string> lines;
       // The lines are gathered before any is written, so a failure prints no part of the table.
       if (std::string failed = r.mission()->Ballistics(lines); !failed.empty()) return failed;
       for (const auto& line : lines) r.out() << "ballistics: " << EscapeControls(line) << '\n';
       return std::string();  // a look, like status
     }},
    {CommandKind::Reload, "reload", "", S::AimedPlay, "reloads the weapon in hand from its reserve", ReadNothing,
     [](HeadlessRunner& r, const ScriptCommand&) { return InMission(r, [](MissionProbe& m) { return m.Reload(); }); }},
    {CommandKind::Switch, "switch", "", S::AimedPlay, "puts the other carried weapon in hand", ReadNothing,
     [](HeadlessRunner& r, const ScriptCommand&) {
       return InMission(r, [](MissionProbe& m) { return m.SwitchWeapon(); });
     }},
    {CommandKind::Crouch, "crouch", "on|off", S::AimedPlay, "crouches behind cover, or stands up",
     [](const CommandWords& w, ScriptCommand& c) { w.Between(1, 1); c.on = w.Either(0, "on", "off"); },
     [](HeadlessRunner& r, const ScriptCommand& c) {
       return InMission(r, [&c](MissionProbe& m) { return m.Crouch(c.on); });
     }},
    {CommandKind::Walk, "walk", "FORWARD RIGHT SECONDS", S::AimedPlay,
     "holds the walking stick for round(60 x SECONDS) frames: FORWARD and RIGHT each from -1 to 1, relative to "
     "where the player faces; never faster than the rig's walking speed; boxes stop the walk",
     [](const CommandWords& w, ScriptCommand& c) {
       w.Between(3, 3);
       // The order is forward, then right, then the time; both parts are checked separately, so 1
       // and 1 together are accepted.
       c.forward = w.Stick(0, "the forward part");
       c.right = w.Stick(1, "the right part");
       c.seconds = w.Seconds(2);
     },
     [](HeadlessRunner& r, const ScriptCommand& c) {
       if (!r.mission()) return std::string("not in a mission");
       const long long frames = std::llround(c.seconds * 60.0);
       // The stick is set again before each frame, and half a second makes 30 of them. A refusal
       // midway fails the command there, with the frames already walked left as they are. If the
       // game quits on the way, the walk ends without a failure.
       for (long long i = 0; i < frames && !r.quitRequested(); ++i) {
         std::string failed = r.mission()->Move(static_cast<float>(c.forward), static_cast<float>(c.right));
         if (!failed.empty()) return failed;
         r.Step();
       }
       return std::string();
     }},
    {CommandKind::WalkTo, "walk to", "key|hostage", S::AimedPlay,
     "walks (never jumps) along the level's authored route to the key or the hostage, a frame at a time at walking "
     "speed until there; it joins the route after the place on it nearest the player, and goes straight when the "
     "level has no route. The key is taken when the player touches it. Fails when the key is not revealed, the "
     "mission has no hostage, mission keys stop counting on the way (paused, dead), the walk gets no closer for 3 s "
     "(stuck), or it has not arrived after 180 s",
     [](const CommandWords& w, ScriptCommand& c) {
       w.Between(1, 1);
       // The two words are arguments here, not parts of the name as in `aim at key|hostage`, so
       // they are told apart by the first argument.
       if (w.text(0) == "key") c.target = Target::Key;
       else if (w.text(0) == "hostage") c.target = Target::Hostage;
       else w.FailUsage(w.text(0));
     },
     [](HeadlessRunner& r, const ScriptCommand& c) {
       if (!r.mission()) return std::string("not in a mission");
       const char* what = c.target == Target::Key ? "key" : "hostage";
       // The limit is 180 x 60 = 10800 frames. The probe decides about being stuck or refused by
       // its own message; this bound ends a walk that keeps moving but does not arrive.
       for (long long i = 0; i < kLongestWalkFrames && !r.quitRequested(); ++i) {
         bool arrived = false;
         // The second argument is true only in the first round and tells the probe that a new walk
         // begins. It is asked before each frame, so a player who already stands there arrives
         // without a frame being run.
         std::string failed = r.mission()->WalkToward(c.target, i == 0, arrived);
         // On arrival `failed` is empty, so this one return serves both success and failure.
         if (!failed.empty() || arrived) return failed;
         r.Step();
       }
       // Tested before the message below, because the loop also ends when the game quits, and that
       // is not a failure to arrive.
       if (r.quitRequested()) return std::string();
       return std::string("did not reach the ") + what + " within " + std::to_string(kLongestWalkFrames / 60) + " s";
     }},

    // --- Quick checks inside a mission ---
    {CommandKind::KillAll, "kill all", "", S::QuickChecks, "kills every registered enemy, as the player's shots would",
     ReadNothing,
     [](HeadlessRunner& r, const ScriptCommand&) { return InMission(r, [](MissionProbe& m) { return m.KillAll(); }); }},
    {CommandKind::Kill, "kill", "N", S::QuickChecks,
     "kills guard N: his number for the whole mission, from 1 in the order the guards were registered, kept as "
     "others fall (as `guards` lists it)",
     [](const CommandWords& w, ScriptCommand& c) {
       w.Between(1, 1);
       // The number is a guard's fixed one, as in `aim at guard`, so a script may kill 1, 2 and 3
       // in turn without counting again after each.
       c.count = w.Count(0, "the guard number", 1, kMostTargets);
     },
     [](HeadlessRunner& r, const ScriptCommand& c) {
       return InMission(r, [&c](MissionProbe& m) { return m.Kill(c.count); });
     }},
    {CommandKind::DestroyExplosives, "destroy explosives", "", S::QuickChecks, "sets off every registered barrel and mine",
     ReadNothing,
     [](HeadlessRunner& r, const ScriptCommand&) {
       return InMission(r, [](MissionProbe& m) { return m.DestroyExplosives(); });
     }},
    {CommandKind::Die, "die", "", S::QuickChecks, "kills the player", ReadNothing,
     [](HeadlessRunner& r, const ScriptCommand&) { return InMission(r, [](MissionProbe& m) { return m.Die(); }); }},
    {CommandKind::GotoKey, "goto key", "", S::QuickChecks, "puts the player on the revealed key", ReadNothing,
     [](HeadlessRunner& r, const ScriptCommand&) { return InMission(r, [](MissionProbe& m) { return m.GotoKey(); }); }},
    {CommandKind::GotoHostage, "goto hostage", "", S::QuickChecks, "puts the player on the captive", ReadNothing,
     [](HeadlessRunner& r, const ScriptCommand&) {
       return InMission(r, [](MissionProbe& m) { return m.GotoHostage(); });
     }},
    {CommandKind::GotoMine, "goto mine", "N", S::QuickChecks, "puts the player on the Nth registered mine, from 1",
     [](const CommandWords& w, ScriptCommand& c) {
       w.Between(1, 1);
       // The count goes to the probe as typed, from 1; turning it into an index is not done here.
       c.count = w.Count(0, "the mine number", 1, kMostTargets);
     },
     [](HeadlessRunner& r, const ScriptCommand& c) {
       return InMission(r, [&c](MissionProbe& m) { return m.GotoMine(c.count); });
     }},

    // --- Expectations ---
    {CommandKind::ExpectText, "expect text", "\"S\"", S::Expectations, "an active text on screen contains S",
     [](const CommandWords& w, ScriptCommand& c) { w.Between(1, 1); c.text = w.text(0); },
     [](HeadlessRunner& r, const ScriptCommand& c) {
       // All texts are fetched before the search, so a failure lists exactly those that were
       // searched. The text sought may be any part of one of them, upper and lower case minded,
       // but cannot run from one text into the next.
       const auto texts = ReachableTexts(r.engine(), r.ads());
       for (const auto& text : texts)
         if (text.find(c.text) != std::string::npos) return std::string();
       return "no active text contains " + Quote(c.text) + "; texts on screen: " + List(texts);
     }},
    {CommandKind::ExpectButton, "expect button", "\"LABEL\"", S::Expectations,
     "an active button with that label is on screen (interactable or not)",
     [](const CommandWords& w, ScriptCommand& c) { w.Between(1, 1); ReadLabel(w, c); }, RunButtonCheck},
    {CommandKind::ExpectPref, "expect pref", "KEY VALUE|absent", S::Expectations,
     "the profile holds VALUE under KEY: an integer compared as a 32-bit number (`+700` is `700`), else a string "
     "compared exactly (quote it to compare the word `absent`); with `absent`, the profile holds nothing under KEY",
     [](const CommandWords& w, ScriptCommand& c) {
       w.Between(2, 2);
       c.key = w.text(0);
       c.text = w.text(1);
       // The quotes are gone from the text by now, so the word's own flag has to tell the two
       // meanings apart: `absent` asks for no entry, while "absent" in quotes asks for a string of
       // that value.
       c.absent = !w[1].quoted && w.text(1) == "absent";
     },
     CheckPref},
    {CommandKind::ExpectLog, "expect log", "\"S\"", S::Expectations, "a log line written so far contains S",
     [](const CommandWords& w, ScriptCommand& c) { w.Between(1, 1); c.text = w.text(0); },
     [](HeadlessRunner& r, const ScriptCommand& c) {
       // Searches the engine's log and not this run's printed output, so a line needs no
       // particular command before it to be found.
       if (r.engine().log().Contains(c.text)) return std::string();
       return "no log line so far contains " + Quote(c.text);
     }},
    {CommandKind::ExpectHeard, "expect heard", "\"S\"", S::Expectations,
     "a sound caption said so far contains S: a captioned sound in words, a placed one with the way it came from "
     "(`shot, behind left`); nothing is said while the sound captions option is off",
     [](const CommandWords& w, ScriptCommand& c) { w.Between(1, 1); c.text = w.text(0); },
     [](HeadlessRunner& r, const ScriptCommand& c) {
       // Goes through every caption kept since the run began, not only the last frame's, so a
       // sound heard long before still satisfies the check.
       for (const auto& caption : r.heard())
         if (caption.find(c.text) != std::string::npos) return std::string();
       return "no caption so far says " + Quote(c.text);
     }},
};
// clang-format on

struct SectionText {
  // Joins a heading to its rows: the reference prints a row under the entry with the same section,
  // so a new section needs an entry in kSections or its rows are left out.
  ProtocolSection section;
  const char* title;
  const char* column;  // what the second column says
  const char* before;  // a paragraph before the table, or empty
  const char* after;   // a paragraph after it, or empty
};

// The order here is the order of the headings in the reference; within a heading the rows keep the
// order of the command table.
const SectionText kSections[] = {
    {S::Time, "Time", "what it does", "", ""},
    {S::Screens, "Screens", "what it does", "",
     "Only what a player could reach is seen: while a modal dialog is up, only the topmost one and\n"
     "what is inside it; while a full-screen ad is up, nothing of the game."},
    {S::Ads, "Advertisements", "what it does", "", ""},
    {S::AimedPlay, "Aimed play", "what it does",
     "These act through the player's own controls, as the keys of a player do. While mission keys\n"
     "do not count (the objective screen, the cut-scene, the pause menu, the completed and failed\n"
     "screens) they change nothing, just as a key would not; they count while playing and during\n"
     "the short ending after a win or a death. Each fails when no mission has started (press Play\n"
     "first).",
     "A missing target fails the line (`there is no enemy 4 (3 remaining)`, `the key has not been\n"
     "revealed`, `enemy 2 has no head to aim at`), as a failed expectation does."},
    {S::QuickChecks, "Quick checks inside a mission", "what it does",
     "These reach past the controls, for quick checks of the mission logic; a real play-through\n"
     "uses aimed play instead.",
     ""},
    {S::Expectations, "Expectations", "holds when",
     "Each checks and runs no frame; a check that does not hold fails the line.", ""},
};

// `|` inside a table cell of the reference.
std::string Cell(std::string_view text) {
  // A bare bar would end the cell in a Markdown table, so `on|off` is written as `on\|off`.
  std::string out;
  for (char c : text) {
    if (c == '|') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

// A view of the static table, not a copy; it stays valid for the whole run.
std::span<const CommandSpec> ScriptCommands() { return kCommands; }

// Returns the first row of a kind. Where several rows share one, as the `aim at` forms do, the
// name, arguments and help are the first row's: for `aim at guard 2` the name found here is `aim
// at`. Only what those rows have in common, such as the runner, may be used for a command already
// read.
const CommandSpec& SpecOf(CommandKind kind) {
  for (const CommandSpec& spec : kCommands)
    if (spec.kind == kind) return spec;
  // Reached when a kind is added to the enum without a row. It is a different type from
  // ScriptLineError, so it is not reported as a bad script line.
  throw std::logic_error("a script command kind without a row in the protocol table");
}

std::string CommandsReference() {
  std::string out = "## Commands\n";
  for (const SectionText& section : kSections) {
    out += "\n### " + std::string(section.title) + "\n\n";
    // Looks at the first character, which is the closing zero when the paragraph is empty; the
    // pointer itself must not be null.
    if (*section.before) out += std::string(section.before) + "\n\n";
    out += "| command | " + std::string(section.column) + " |\n| --- | --- |\n";
    // The whole table is gone through for each section, so rows need not stand together to be
    // printed together.
    for (const CommandSpec& spec : kCommands) {
      if (spec.section != section.section) continue;
      std::string form(spec.name);
      if (!spec.arguments.empty()) form += " " + std::string(spec.arguments);
      // Both cells are escaped, since argument texts such as `hold|release` and some of the help
      // hold bars.
      out += "| `" + Cell(form) + "` | " + Cell(spec.help) + " |\n";
    }
    if (*section.after) out += "\n" + std::string(section.after) + "\n";
  }
  return out;
}

namespace {

// Only describes the codes for the reference; returning them is done elsewhere through the same
// constants, so a new code needs a row here to be documented.
const ExitCodeSpec kExitCodes[] = {
    {0, "the script ended, or `quit`"},
    {kExitScriptCheck,
     "a line failed: a label not found, an expectation not met, no ad to answer or banner to tap, a target to aim at "
     "or "
     "walk to missing, a walk stuck"},
    {kExitBadInput,
     "a line that is not a command (the error says why), a script file that cannot be read, or a bad command line"},
    {kExitProfile,
     "the profile cannot be opened or written (it is left as it was, or holds every whole group written)"},
    {kExitContent,
     "the authored content cannot be used, or no content folder was found (the message says where it looked)"},
    {kExitOutput,
     "an output cannot be written: the `--log` or `--analytics` file, or standard output (a full disk, an "
     "input/output error); the message names it and why, and the game stops there"},
    {kExitReplayMismatch,
     "`--replay`: the replay is of another format version, game version or content (the message names which)"},
    {kExitReplayDiverged,
     "`--replay`: the replay played to another result than it recorded, or left its recorded mission"},
    {kExitUnexpected,
     "an unexpected error inside the game: the message asks for a report and names the version (`longshot --version`)"},
    {kExitReaderGone,
     "standard output's reader closed the pipe (`longshot --headless SCRIPT | head -1`): the run stops there and "
     "says nothing, as a program ended by SIGPIPE would"},
};

}  // namespace

std::span<const ExitCodeSpec> ScriptExitCodes() { return kExitCodes; }

// Builds a Markdown table in the order of the rows, with the same escaping as the command tables,
// since one of the meanings shows a shell pipe.
std::string ExitCodesReference() {
  std::string out = "| code | meaning |\n| --- | --- |\n";
  for (const ExitCodeSpec& exit : kExitCodes)
    out += "| " + std::to_string(exit.code) + " | " + Cell(exit.meaning) + " |\n";
  return out;
}

std::vector<std::string> ProtocolKeywords() {
  // A set drops repeats and sorts: `aim` begins several rows but comes out once, and the result
  // does not depend on the table's order.
  std::set<std::string> words;
  for (const CommandSpec& spec : kCommands) {
    std::string forms = std::string(spec.name) + " " + std::string(spec.arguments);
    // Bars and brackets become spaces, so that alternatives and optional words come apart:
    // `enemy|barrel|mine N [head]` gives enemy, barrel, mine, N and head, of which all but N are
    // kept below.
    for (char& c : forms)
      if (c == '|' || c == '[' || c == ']') c = ' ';
    size_t at = 0;
    while (at < forms.size()) {
      // For the last word no space is found and the result is the largest possible position;
      // taking the smaller of it and the size ends the word at the end of the text.
      const size_t end = std::min(forms.find(' ', at), forms.size());
      const std::string word = forms.substr(at, end - at);
      // Keywords are lower case; placeholders (SECONDS, "LABEL") are not.
      if (!word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
        words.insert(word);
      // Steps over the space. After the last word this goes one past the size, which ends the
      // loop; two spaces in a row give an empty word, which the test above drops.
      at = end + 1;
    }
  }
  return {words.begin(), words.end()};
}

}  // namespace app
