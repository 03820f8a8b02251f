#include "script/HeadlessRunner.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <istream>
#include <ostream>

#include "script/ScriptLines.h"
#include "script/ScriptParser.h"
#include "TextFormat.h"
#include "WidgetQuery.h"

namespace app {
namespace {

std::string Quote(const std::string& text) { return "\"" + EscapeControls(text) + "\""; }

std::string Labels(const std::vector<std::string>& labels) {
  std::string out;
  for (size_t i = 0; i < labels.size(); ++i) out += (i ? " or " : "") + Quote(labels[i]);
  return out;
}

std::string List(const std::vector<std::string>& items) {
  if (items.empty()) return "none";
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + Quote(items[i]);
  return out;
}

}  // namespace

HeadlessRunner::HeadlessRunner(engine::Engine& engine, AdScreen* ads, MissionProbe* mission, std::ostream& out,
                               std::ostream& errors)
    : engine_(engine), ads_(ads), mission_(mission), out_(out), errors_(errors) {}

void HeadlessRunner::OnLogLine(std::string_view line) { out_ << "log: " << EscapeControls(line) << '\n'; }

void HeadlessRunner::OnEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
  out_ << "event: " << EscapeControls(name);
  for (const auto& [key, value] : parameters) out_ << ' ' << EscapeControls(key) << '=' << EscapeControls(value);
  out_ << '\n';
}

void HeadlessRunner::Step() {
  ++framesRun_;
  if (!FullScreenAdShown(ads_)) engine_.Frame(kFrameSeconds);  // an ad covers the game: nothing advances
  if (afterFrame) afterFrame();
  if (engine_.device().quitRequested) quit_ = true;
}

void HeadlessRunner::Steps(long long frames) {
  for (long long i = 0; i < frames && !quit_; ++i) Step();
}

std::string HeadlessRunner::Buttons() const {
  std::vector<std::string> labels;
  for (auto* widget : ReachableWidgets(engine_, ads_))
    if (auto* button = engine::As<engine::Button>(widget))
      labels.push_back(button->interactable ? button->label : button->label + " (disabled)");
  return "buttons on screen: " + List(labels);
}

std::string HeadlessRunner::Execute(const ScriptCommand& c) {
  switch (c.kind) {
    case CommandKind::Wait: Steps(std::llround(c.seconds * 60.0)); return {};
    case CommandKind::Frames: Steps(c.count); return {};
    case CommandKind::Click: {
      engine::Ref<engine::Button> button = FindButton(engine_, ads_, c.labels, true);
      if (!button) return "no active, interactable button " + Labels(c.labels) + "; " + Buttons();
      engine_.Post([button] {
        if (button) button->Press();
      });
      Step();
      return {};
    }
    case CommandKind::Await: {
      const long long frames = std::llround(c.seconds * 60.0);
      for (long long i = 0;; ++i) {
        if (FindButton(engine_, ads_, c.labels, true)) return {};
        if (i >= frames || quit_) break;
        Step();
      }
      return "no active, interactable button " + Labels(c.labels) + " within " + ShortestNumber(c.seconds) + " s; " +
             Buttons();
    }
    case CommandKind::Toggle: {
      engine::Ref<engine::Toggle> toggle = FindLabelled<engine::Toggle>(engine_, ads_, c.labels[0]);
      if (!toggle) return "no active toggle " + Quote(c.labels[0]);
      if (!toggle->interactable) return "the toggle " + Quote(c.labels[0]) + " is not interactable";
      engine_.Post([toggle, on = c.on] {
        if (toggle) toggle->UserSet(on);
      });
      Step();
      return {};
    }
    case CommandKind::Slide: {
      engine::Ref<engine::Slider> slider = FindLabelled<engine::Slider>(engine_, ads_, c.labels[0]);
      if (!slider) return "no active slider " + Quote(c.labels[0]);
      if (!slider->interactable) return "the slider " + Quote(c.labels[0]) + " is not interactable";
      engine_.Post([slider, value = static_cast<float>(c.value)] {
        if (slider) slider->UserSet(value);
      });
      Step();
      return {};
    }
    case CommandKind::Type: {
      engine::Ref<engine::InputField> input = FindLabelled<engine::InputField>(engine_, ads_, c.labels[0]);
      if (!input) return "no active text input " + Quote(c.labels[0]);
      if (!input->interactable) return "the text input " + Quote(c.labels[0]) + " is not interactable";
      engine_.Post([input, text = c.text] {
        if (input) input->UserType(text);
      });
      Step();
      return {};
    }
    case CommandKind::Ad:
      if (!FullScreenAdShown(ads_) || !ads_->Answer(c.answer)) return "no full-screen ad on screen";
      Step();
      return {};
    case CommandKind::Fill:
      if (ads_) ads_->Fill(c.network, c.format, c.on);
      return {};
    case CommandKind::BannerClick:
      if (!ads_ || !ads_->ClickBanner(c.network)) return "no " + c.network + " banner on screen";
      Step();
      return {};
    case CommandKind::KillAll:
    case CommandKind::Kill:
    case CommandKind::DestroyExplosives:
    case CommandKind::Die:
    case CommandKind::GotoKey:
    case CommandKind::GotoHostage:
    case CommandKind::GotoMine: {
      if (!mission_) return "not in a mission";
      std::string failed;
      switch (c.kind) {
        case CommandKind::KillAll: failed = mission_->KillAll(); break;
        case CommandKind::Kill: failed = mission_->Kill(c.count); break;
        case CommandKind::DestroyExplosives: failed = mission_->DestroyExplosives(); break;
        case CommandKind::Die: failed = mission_->Die(); break;
        case CommandKind::GotoKey: failed = mission_->GotoKey(); break;
        case CommandKind::GotoHostage: failed = mission_->GotoHostage(); break;
        default: failed = mission_->GotoMine(c.count); break;
      }
      if (!failed.empty()) return failed;
      Step();
      return {};
    }
    case CommandKind::Screen:
      for (const auto& line : ScreenLines(engine_, ads_)) out_ << line << '\n';
      return {};
    case CommandKind::Status: {
      out_ << "status: scene=" << EscapeControls(engine_.activeScene().name())
           << " timescale=" << ShortestNumber(engine_.time().timeScale);
      const std::string mission = mission_ ? mission_->Status() : std::string();
      if (!mission.empty()) out_ << ' ' << mission;
      out_ << '\n';
      return {};
    }
    case CommandKind::ExpectText: {
      const auto texts = ReachableTexts(engine_, ads_);
      for (const auto& text : texts)
        if (text.find(c.text) != std::string::npos) return {};
      return "no active text contains " + Quote(c.text) + "; texts on screen: " + List(texts);
    }
    case CommandKind::ExpectButton: {
      if (FindButton(engine_, ads_, c.labels, false)) return {};
      return "no active button " + Quote(c.labels[0]) + "; " + Buttons();
    }
    case CommandKind::ExpectPref: {
      auto& store = engine_.store();
      std::string found = "nothing";
      if (auto number = store.GetInt(c.key)) {
        std::int32_t wanted = 0;
        const char* first = c.text.data() + (c.text.size() > 1 && c.text[0] == '+' ? 1 : 0);
        const char* last = c.text.data() + c.text.size();
        const auto [end, ec] = std::from_chars(first, last, wanted);
        if (!c.absent && ec == std::errc() && end == last && wanted == *number) return {};
        found = std::to_string(*number);
        found = "the integer " + found;
      } else if (auto text = store.GetString(c.key)) {
        if (!c.absent && *text == c.text) return {};
        found = "the string " + Quote(*text);
      } else if (c.absent) {
        return {};
      }
      return "the profile holds " + found + " under " + Quote(c.key) + ", not " +
             (c.absent ? std::string("absent") : Quote(c.text));
    }
    case CommandKind::ExpectLog:
      if (engine_.log().Contains(c.text)) return {};
      return "no log line so far contains " + Quote(c.text);
    case CommandKind::Screenshot:
      return screenshot ? screenshot(c.text) : "screenshot needs the window (--window --headless)";
    case CommandKind::Quit: quit_ = true; return {};
    case CommandKind::AimAt:
    case CommandKind::Aim:
    case CommandKind::Shoot:
    case CommandKind::Reload:
    case CommandKind::Switch:
    case CommandKind::Crouch:
    case CommandKind::Walk:
    case CommandKind::WalkTo: return Play(c);
  }
  return {};
}

std::string HeadlessRunner::Play(const ScriptCommand& c) {
  if (!mission_) return "not in a mission";
  std::string failed;
  switch (c.kind) {
    case CommandKind::AimAt: failed = mission_->AimAt(c.target, c.count, c.head); break;
    case CommandKind::Aim: failed = mission_->AimAngles(static_cast<float>(c.yaw), static_cast<float>(c.pitch)); break;
    case CommandKind::Shoot: {
      std::string shot;
      failed = mission_->Fire(shot);
      if (!failed.empty()) return failed;
      Step();
      out_ << "shot: " << EscapeControls(shot) << '\n';
      return {};
    }
    case CommandKind::Reload: failed = mission_->Reload(); break;
    case CommandKind::Switch: failed = mission_->SwitchWeapon(); break;
    case CommandKind::Crouch: failed = mission_->Crouch(c.on); break;
    case CommandKind::Walk: {
      const long long frames = std::llround(c.seconds * 60.0);
      for (long long i = 0; i < frames && !quit_; ++i) {
        failed = mission_->Move(static_cast<float>(c.forward), static_cast<float>(c.right));
        if (!failed.empty()) return failed;
        Step();
      }
      return {};
    }
    case CommandKind::WalkTo: {
      const char* what = c.target == Target::Key ? "key" : "hostage";
      for (long long i = 0; i < kLongestWalkFrames && !quit_; ++i) {
        bool arrived = false;
        failed = mission_->WalkToward(c.target, i == 0, arrived);
        if (!failed.empty() || arrived) return failed;
        Step();
      }
      if (quit_) return {};
      return std::string("did not reach the ") + what + " within " + std::to_string(kLongestWalkFrames / 60) + " s";
    }
    default: return {};
  }
  if (!failed.empty()) return failed;
  Step();
  return {};
}

int HeadlessRunner::Run(std::istream& script) {
  std::string line;
  int lineNumber = 0;
  while (!quit_ && NextScriptLine(script, line)) {
    ++lineNumber;
    const ParsedLine parsed = ParseScriptLine(line, lineNumber);
    if (!parsed.error.empty()) {
      out_.flush();
      errors_ << parsed.error << std::endl;
      return 2;
    }
    if (!parsed.command) continue;
    if (parsed.command->kind == CommandKind::Screenshot && !screenshot) {
      out_.flush();
      errors_ << "line " << lineNumber << ": screenshot needs the window: run with --window --headless" << std::endl;
      return 2;
    }
    const std::string failed = Execute(*parsed.command);
    out_.flush();
    if (!failed.empty()) {
      errors_ << "line " << lineNumber << ": " << failed << std::endl;
      return 1;
    }
  }
  return 0;
}

}  // namespace app
