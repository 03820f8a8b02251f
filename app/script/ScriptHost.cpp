/*
 * Plays a script against a session: it picks the file or standard input, builds a runner over the
 * session's engine, ads and mission, and routes log lines and events to it until the run ends.
 */
#include "script/ScriptHost.h"

#include <fstream>
#include <iostream>

#include "ExitCodes.h"
#include "Options.h"
#include "Session.h"
#include "SoundCaptions.h"
#include "TextFormat.h"
#include "script/HeadlessRunner.h"

namespace app {

int RunScript(Session& session, const HostOptions& options, const std::function<void(HeadlessRunner&)>& wire) {
  std::ifstream file;
  if (!options.script.empty() && options.script != "-") {
    file.open(options.script);
    if (!file) {
      std::cerr << "longshot: cannot read the script " << EscapeControls(options.script) << '\n';
      return kExitBadInput;
    }
  }
  std::istream& script = file.is_open() ? static_cast<std::istream&>(file) : std::cin;
  std::ostream& out = session.standardOutput();
  HeadlessRunner runner(session.engine(), &session.ads(), &session.mission(), out, std::cerr);
  SoundCaptions captions(session.contentDir());
  runner.captions = &captions;
  if (wire) wire(runner);
  // Set before Start, so that what the session reports while starting is printed too.
  session.onLogLine = [&runner](std::string_view line) { runner.OnLogLine(line); };
  session.onEvent = [&runner](const kits::AnalyticsEvent& event) { runner.OnEvent(event.name, event.parameters); };
  session.Start();
  const int code = runner.Run(script);
  out.flush();
  // The callbacks refer to the local runner, which is gone once this returns.
  session.onLogLine = nullptr;
  session.onEvent = nullptr;
  return code;
}

}  // namespace app
