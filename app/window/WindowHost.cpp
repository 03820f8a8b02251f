/*
 * Runs the game through a GameWindow and turns the way it ended into an exit code. RunWindow
 * builds the window from the session and the options, then hands both to one of five ways of
 * running: live play, a script, a screenshot, or a replay with or without headless. Live play
 * takes its steps from the wall clock through PlayFrame. In the headless ways the script or replay
 * host does the stepping, and DrawSteppedFrame draws after it.
 */
#include "window/WindowHost.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include <SDL.h>
#include <sys/wait.h>

#include "script/HeadlessRunner.h"
#include "ExitCodes.h"
#include "script/ScriptHost.h"
#include "Options.h"
#include "Session.h"
#include "TextFormat.h"
#include "Version.h"
#include "platform/engine/KeyValueStore.h"
#include "profile/ContentError.h"
#include "window/DisplayChoice.h"
#include "window/FrameClock.h"
#include "window/FramePacer.h"
#include "window/GameWindow.h"
#include "window/WindowReplay.h"
#include "playback/ReplayHost.h"
#include "playback/ReplayLaunch.h"

namespace app {

WindowSettings SettingsFor(const HostOptions& options) {
  WindowSettings settings;
  settings.touch = options.touch;
  settings.contentDir = options.contentDir;
  settings.aboutLine = VersionLine();
  // A variable that is set but empty counts as unset, so the settings keep their own default
  // folder.
  if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures) settings.picturesDir = pictures;
  return settings;
}

bool PlayFrame(GameWindow& window, int steps) {
  // A StoreError from any step skips the steps left as well as the drawing. Other exceptions pass
  // through to the caller.
  try {
    for (int i = 0; i < steps; ++i) window.Simulate(FrameClock::kStepSeconds);
    window.Draw();
    window.Present();
  } catch (const engine::StoreError& e) {
    // The profile could not be written: say so in the window and free the mouse.
    std::cerr << "longshot: " << EscapeControls(e.what()) << '\n';
    window.ShowFatal(std::string("The profile cannot be saved: ") + e.what());
    return false;
  }
  return true;
}

void DrawSteppedFrame(GameWindow& window, const std::function<void()>& pumpEvents) {
  // At least one frame is drawn even with no kill camera. A close request ends the wait, or
  // closing the window would have to sit the camera out.
  do {
    pumpEvents();
    window.Draw();
    window.Present();
  } while (window.KillCameraHolds() && !window.closeRequested());
}

namespace {

int RunScriptInWindow(Session& session, GameWindow& window, const HostOptions& options) {
  // RunScript owns the runner, so the window's hooks are put on it from inside this callback.
  return RunScript(session, options, [&window](HeadlessRunner& runner) {
    runner.afterFrame = [&window] { DrawSteppedFrame(window, [&window] { window.PumpEvents(); }); };
    runner.screenshot = [&window](const std::string& path) {
      window.Draw();  // the frame on screen now, read before it is presented
      std::string failed = window.SaveScreenshot(path);
      window.Present();
      return failed;
    };
  });
}

int RunScreenshot(Session& session, GameWindow& window, const HostOptions& options) {
  session.Start();
  // The loop stops one short because the last frame is stepped below: with frames = 3 it runs
  // twice and the third follows. With 0 or 1 it does not run, and the picture is still taken.
  for (long long i = 0; i + 1 < options.frames && !window.closeRequested(); ++i) {
    window.PumpEvents();
    window.Step(kFrameSeconds);
  }
  window.PumpEvents();
  // The last frame is split into its parts so the picture can be saved between Draw and Present. A
  // full-screen ad holds the engine still, so no step is taken under one.
  if (!FullScreenAdShown(&session.ads())) session.engine().Frame(kFrameSeconds);
  window.Draw();
  const std::string failed = window.SaveScreenshot(options.screenshot);
  window.Present();
  if (!failed.empty()) {
    std::cerr << "longshot: " << failed << '\n';
    return kExitBadInput;
  }
  // Through the session's standard output, so a line that cannot be written is reported.
  session.standardOutput() << "screenshot: " << EscapeControls(options.screenshot) << '\n' << std::flush;
  return 0;
}

int RunPlay(Session& session, GameWindow& window) {
  window.onKeepReplay = [&session] { return session.KeepLastReplay(); };
  window.listReplays = [&session] {
    return session.replayFolder() ? session.replayFolder()->List() : std::vector<ReplayListing>();
  };
  // The watchReplay callback holds this list by reference, so it may be called only while this
  // function runs.
  std::vector<pid_t> watching;  // replays playing in windows of their own
  window.watchReplay = [&session, &watching](const ReplayListing& listing) {
    std::string problem;
    const pid_t child = WatchReplay(listing.path, session.contentDir(), ReplayScreen::Window, problem);
    // The returned text is what the window has to say either way: the problem when no child
    // started, otherwise the title being watched.
    if (child < 0) return problem;
    watching.push_back(child);
    return "Watching " + listing.title + " in a window of its own";
  };
  session.Start();
  // Frames are drawn as often as the display takes them (with vsync the swap waits for it),
  // and no more often than the player's frame cap.
  FrameClock clock;
  SteadyPaceClock wall;
  FramePacer pacer(wall);
  int steps = 1;  // the first frame shows the game's first step
  while (!window.closeRequested()) {
    window.PumpEvents();
    // PumpEvents may just have taken the close request, and then no further step should run.
    if (window.closeRequested()) break;
    if (!PlayFrame(window, steps)) {
      // The message stays up a moment before the game stops.
      for (int i = 0; i < 90 && !window.closeRequested(); ++i) {
        window.PumpEvents();
        window.Draw();
        window.Present();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
      }
      return kExitProfile;
    }
    if (session.engine().device().quitRequested) break;
    // With WNOHANG, waitpid gives 0 while a child still plays, so it stays listed. An ended child
    // gives its pid and is reaped here; an error gives -1. Both leave the list, and the frame
    // never waits.
    std::erase_if(watching, [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });
    // The cap is read anew after each frame, so a changed setting holds from the next one. The
    // time the frame took becomes the number of fixed steps due, which may be none.
    steps = clock.Advance(pacer.FrameDone(window.display().frameCap));
  }
  return 0;
}

}  // namespace

bool DisplayAvailable() {
  // SDL would otherwise catch SIGINT and SIGTERM and turn them into quit events. The hint has to
  // be set before the video starts, since that is when SDL installs its handlers.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // The driver's name has to be read while the video is still up; after the quit below there may
  // be none.
  const char* chosen = SDL_GetCurrentVideoDriver();
  const bool counts = CountsAsDisplay(std::getenv("SDL_VIDEODRIVER"), chosen ? chosen : "");
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return counts;
}

int RunWindow(Session& session, const HostOptions& options) {
  std::unique_ptr<GameWindow> window;
  WindowSettings settings = SettingsFor(options);
  // The settings carry plain pointers into the session, which therefore has to outlive the window.
  settings.bindings = &session.bindings();
  settings.padBindings = &session.padBindings();
  try {
    window = std::make_unique<GameWindow>(session.engine(), &session.ads(), &session.mission(), settings);
  } catch (const ContentError& e) {
    std::cerr << "longshot: the content in " << EscapeControls(options.contentDir)
              << " cannot be used: " << EscapeControls(e.what()) << '\n';
    return kExitContent;
  } catch (const std::exception& e) {
    std::cerr << "longshot: " << EscapeControls(e.what()) << '\n';
    return kExitBadInput;
  }
  // The order decides when options are combined: headless with a replay must be tested before
  // headless alone, which would run a script, and both come before the screenshot.
  if (options.headless && !options.replay.empty())
    return PlayReplayHeadless(session, options, std::cout, std::cerr, [&window] {
      DrawSteppedFrame(*window, [] {
        // Events are dropped unread: a replay takes no input, and a lost focus must not pause it.
        for (SDL_Event event; SDL_PollEvent(&event);) {
        }
      });
    });
  if (options.headless) return RunScriptInWindow(session, *window, options);
  if (!options.screenshot.empty()) return RunScreenshot(session, *window, options);
  if (!options.replay.empty()) return RunWindowReplay(session, *window, options);
  return RunPlay(session, *window);
}

}  // namespace app
