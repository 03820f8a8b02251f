/*
 * Plays script lines against the engine: Run reads and parses a line, Execute finds the table row
 * for its kind, and that row's runner acts on this object, calling back into Step for frames.
 * Output is flushed before an error is written, so the two streams keep their order. The quit
 * flag, set by a command or by the device's quit request, ends both the line loop and a run of
 * frames.
 */
#include "script/HeadlessRunner.h"

#include <istream>
#include <ostream>

#include "ExitCodes.h"
#include "script/ScriptLines.h"
#include "script/ScriptParser.h"
#include "script/ScriptProtocol.h"
#include "PlayerAccess.h"
#include "ShotLine.h"
#include "SoundCaptions.h"
#include "TextFormat.h"
#include "WidgetQuery.h"

namespace app {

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
  // Counted even while an ad holds the engine, so this can run ahead of the engine's own frame
  // count.
  ++framesRun_;
  if (!FullScreenAdShown(ads_)) engine_.Frame(kFrameSeconds);  // an ad covers the game: nothing advances
  // The captions are brought up to date with the option off too; what they say then is dropped,
  // not held back.
  if (captions)
    for (std::string& said : captions->Update(engine_))
      if (StoredAccess().captions) heard_.push_back(std::move(said));
  if (mission_)
    for (const ShotSeen& shot : mission_->LandingsSince(landingsSeen_))
      out_ << "shot: " << EscapeControls(ShotLine(shot)) << '\n';
  if (afterFrame) afterFrame();
  if (engine_.device().quitRequested) quit_ = true;
}

void HeadlessRunner::Steps(long long frames) {
  for (long long i = 0; i < frames && !quit_; ++i) Step();
}

std::string HeadlessRunner::Execute(const ScriptCommand& command) { return SpecOf(command.kind).run(*this, command); }

int HeadlessRunner::Run(std::istream& script) {
  std::string line;
  int lineNumber = 0;
  while (!quit_ && NextScriptLine(script, line)) {
    ++lineNumber;
    const ParsedLine parsed = ParseScriptLine(line, lineNumber);
    if (!parsed.error.empty()) {
      out_.flush();
      errors_ << parsed.error << std::endl;
      return kExitBadInput;
    }
    if (!parsed.command) continue;
    // Tested before the command runs, so that a missing window ends with the bad-input code and
    // not the failed-check one.
    if (const CommandSpec& spec = SpecOf(parsed.command->kind); spec.needsWindow && !screenshot) {
      out_.flush();
      errors_ << "line " << lineNumber << ": " << spec.name << " needs the window: run with --window --headless"
              << std::endl;
      return kExitBadInput;
    }
    const std::string failed = Execute(*parsed.command);
    out_.flush();
    if (engine_.device().quitRequested) quit_ = true;  // an output that failed stops the run too
    if (!failed.empty()) {
      errors_ << "line " << lineNumber << ": " << failed << std::endl;
      return kExitScriptCheck;
    }
  }
  return 0;
}

}  // namespace app
