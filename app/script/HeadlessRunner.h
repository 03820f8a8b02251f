#pragma once
// Plays a script against the running game, one command a line, and prints what it is asked
// (and every log line and analytics event as it happens).
//
// Exit codes: 0 at `quit` or the end of the script, 1 when a command's check fails (a label
// not found, an expectation not met, no ad to answer), 2 for a line that is not a command.
// Commands that act (click, toggle, slide, type, ad, kill, destroy, die, goto, aim, shoot,
// reload, switch, crouch) run one frame afterwards so that what they did is on screen for the
// next command; `walk` runs its own frames.

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

#include "HostProbes.h"
#include "script/ScriptCommand.h"
#include "platform/engine/Engine.h"

namespace app {

class SoundCaptions;

// A walk to the key or the hostage that has not arrived after this many frames is stuck.
constexpr long long kLongestWalkFrames = 180 * 60;

class HeadlessRunner {
 public:
  HeadlessRunner(engine::Engine& engine, AdScreen* ads, MissionProbe* mission, std::ostream& out, std::ostream& errors);

  // Runs the script until `quit`, its end, a failure or the game quitting; returns the exit code.
  int Run(std::istream& script);
  // Runs one command; returns an empty string, or what made it fail.
  std::string Execute(const ScriptCommand& command);
  bool quitRequested() const { return quit_; }

  // What the session forwards as it happens.
  void OnLogLine(std::string_view line);
  void OnEvent(const std::string& name, const std::map<std::string, std::string>& parameters);

  // One frame of 1/60 s, unless a full-screen ad holds the game; then a `shot:` line for each
  // round that landed in it.
  void Step();

  // Where a window plays the script: drawn after every frame, and `screenshot` writes the
  // frame on screen (an empty string, or what went wrong). Without it `screenshot` is a bad line.
  std::function<void()> afterFrame;
  std::function<std::string(const std::string& path)> screenshot;
  // The sounds of each frame in words, for `expect heard`; none: nothing is heard.
  SoundCaptions* captions = nullptr;
  // Every caption said so far while the sound captions option was on, in order.
  const std::vector<std::string>& heard() const { return heard_; }
  long long framesRun() const { return framesRun_; }

  // What the protocol's commands (ScriptProtocol.cpp) act on.
  engine::Engine& engine() { return engine_; }
  AdScreen* ads() { return ads_; }
  MissionProbe* mission() { return mission_; }
  std::ostream& out() { return out_; }
  void Steps(long long frames);
  void Quit() { quit_ = true; }

 private:
  engine::Engine& engine_;
  AdScreen* ads_;
  MissionProbe* mission_;
  std::ostream& out_;
  std::ostream& errors_;
  bool quit_ = false;
  long long framesRun_ = 0;
  std::vector<std::string> heard_;
  long long landingsSeen_ = 0;  // rounds whose `shot:` line is written
};

}  // namespace app
