// The `longshot` program: the shared start-up with every host this build plays in.

#include "Host.h"
#include "script/ScriptHost.h"
#include "terminal/Terminal.h"
#include "window/WindowHost.h"

int main(int argc, char** argv) {
  app::Hosts hosts;
  hosts.displayAvailable = app::DisplayAvailable;
  hosts.window = app::RunWindow;
  hosts.terminal = [](app::Session& session, const app::HostOptions&) { return app::RunTerminal(session); };
  hosts.script = [](app::Session& session, const app::HostOptions& options) {
    return app::RunScript(session, options);
  };
  return app::RunHost(argc, argv, hosts);
}
