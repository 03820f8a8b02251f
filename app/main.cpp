// The `longshot` program: the shared start-up with every host this build plays in.

#include <exception>
#include <iostream>

#include "Host.h"
#include "TextFormat.h"
#include "Version.h"
#include "playback/ReplayHost.h"
#include "script/ScriptHost.h"
#include "terminal/Terminal.h"
#include "terminal/TerminalReplay.h"
#include "window/WindowHost.h"

int main(int argc, char** argv) {
  app::Hosts hosts;
  hosts.displayAvailable = app::DisplayAvailable;
  hosts.window = app::RunWindow;
  hosts.terminal = [](app::Session& session, const app::HostOptions& options) {
    if (!options.replay.empty()) return app::RunTerminalReplay(session, options);
    return app::RunTerminal(session);
  };
  hosts.script = [](app::Session& session, const app::HostOptions& options) {
    if (!options.replay.empty()) return app::PlayReplayHeadless(session, options, std::cout, std::cerr);
    return app::RunScript(session, options);
  };
  try {
    return app::RunHost(argc, argv, hosts);
  } catch (const std::exception& e) {
    // Every expected failure has its own message and code; this is a fault of ours.
    std::cerr << "longshot: an unexpected error stopped the game: " << app::EscapeControls(e.what()) << '\n'
              << "longshot: please report it, quoting " << app::VersionLine() << '\n';
    return app::kExitUnexpected;
  }
}
