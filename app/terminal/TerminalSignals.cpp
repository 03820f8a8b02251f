#include "terminal/TerminalSignals.h"

#include <unistd.h>

#include <csignal>
#include <vector>

#include "LongshotVersion.h"

namespace app {
namespace {

volatile std::sig_atomic_t gStopSignal = 0;
void (*gRestoreScreen)() = nullptr;

const int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL, SIGTRAP, SIGSYS, SIGXCPU};

// The fixed stop signals; the real-time ones are added when the handlers are installed.
const int kFixedStopSignals[] = {SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,  SIGALRM,
                                 SIGVTALRM, SIGPROF, SIGPIPE, SIGIO,   SIGPWR,  SIGSTKFLT};

std::vector<int>& StopSignals() {
  static std::vector<int> all = [] {
    std::vector<int> signals(std::begin(kFixedStopSignals), std::end(kFixedStopSignals));
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) signals.push_back(s);
    return signals;
  }();
  return all;
}

void OnStop(int signal) {
  if (!gStopSignal) gStopSignal = signal;
}

// Built by the compiler, so the handler only writes it (nothing else is safe in a fault).
constexpr char kCrashNote[] = "longshot: stopped by a fault; please report it, quoting longshot " LONGSHOT_VERSION
                              " (commit " LONGSHOT_COMMIT ")\n";

void OnCrash(int signal) {
  if (gRestoreScreen) gRestoreScreen();
  [[maybe_unused]] const auto written = write(STDERR_FILENO, kCrashNote, sizeof kCrashNote - 1);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void Install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // A crash handler runs once: a second fault inside it ends the program the default way.
  action.sa_flags = handler == OnCrash ? SA_RESETHAND : SA_RESTART;
  sigaction(signal, &action, nullptr);
}

}  // namespace

int StopSignal() { return gStopSignal; }

void CatchEndingSignals(void (*restoreScreen)()) {
  gRestoreScreen = restoreScreen;
  for (int s : StopSignals()) Install(s, OnStop);
  for (int s : kCrashSignals) Install(s, OnCrash);
}

}  // namespace app
