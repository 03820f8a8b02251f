// The README's key table is made from the default bindings of both hosts and the gamepad's
// buttons and sticks, so it can never say a key the game does not use. LONGSHOT_UPDATE_README=1 rewrites
// it after an intended change.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "profile/PlayerBindings.h"
#include "terminal/TerminalKeyNames.h"
#include "window/GamepadControls.h"
#include "window/WindowKeys.h"

namespace app {
namespace {

std::string Keys(const bindings::HostKeys& host, bindings::Action action) {
  for (const auto& [each, keys] : host.defaults)
    if (each == action) {
      std::string text;
      for (const auto& key : keys) text += (text.empty() ? "`" : ", `") + key + "`";
      return text;
    }
  return "";
}

std::string Cell(const std::string& text) { return text.empty() ? std::string("-") : text; }

// The actions of a mission (the kill camera's skip and keeping the replay among them).
std::string MissionTable() {
  const bindings::HostKeys window = WindowKeys(), terminal = TerminalKeys(), gamepad = PadKeys();
  std::string table = "| in a mission | window | terminal | gamepad |\n| --- | --- | --- | --- |\n";
  for (const auto& name : bindings::Actions()) {
    if (name.moment == bindings::Moment::Replay) continue;
    std::string pad = Keys(gamepad, name.action);
    for (const PadStick& stick : PadSticks())
      if (stick.action == name.action) pad = stick.name;
    std::string inWindow = Keys(window, name.action);
    const std::string inTerminal = Keys(terminal, name.action);
    // The window has no aim keys: the mouse turns the view.
    using bindings::Action;
    for (const Action aim :
         {Action::AimLeft, Action::AimRight, Action::AimLeftFar, Action::AimRightFar, Action::AimUp, Action::AimDown})
      if (inWindow.empty() && name.action == aim) inWindow = "mouse";
    if (inWindow.empty() && inTerminal.empty() && pad.empty()) continue;
    table +=
        "| " + std::string(name.label) + " | " + Cell(inWindow) + " | " + Cell(inTerminal) + " | " + Cell(pad) + " |\n";
  }
  return table;
}

std::string ReplayTable() {
  const bindings::HostKeys window = WindowKeys(), terminal = TerminalKeys();
  std::string table = "| watching a replay | window | terminal |\n| --- | --- | --- |\n";
  for (const auto& name : bindings::Actions()) {
    if (name.moment != bindings::Moment::Replay) continue;
    table += "| " + std::string(name.label) + " | " + Cell(Keys(window, name.action)) + " | " +
             Cell(Keys(terminal, name.action)) + " |\n";
  }
  return table;
}

// Checks (or with LONGSHOT_UPDATE_README, rewrites) the table between the markers.
void CheckTable(std::string& readme, const std::string& name, const std::string& made, bool update) {
  const std::string begin = "<!-- " + name + ": begin", end = "<!-- " + name + ": end -->";
  const auto at = readme.find(begin);
  ASSERT_NE(at, std::string::npos) << "the README has no " << name << " marker";
  const auto tableAt = readme.find("-->\n", at) + 4;
  const auto endAt = readme.find(end, tableAt);
  ASSERT_NE(endAt, std::string::npos) << "the README's " << name << " table has no end marker";
  if (update)
    readme.replace(tableAt, endAt - tableAt, made);
  else
    EXPECT_EQ(readme.substr(tableAt, endAt - tableAt), made)
        << "remake it with LONGSHOT_UPDATE_README=1 ctest --test-dir build/default -R ReadmeKeys";
}

TEST(ReadmeKeys, TheKeyTablesAreMadeFromTheDefaultBindings) {
  const char* source = std::getenv("LONGSHOT_SOURCE_DIR");
  const std::string path = std::string(source ? source : ".") + "/README.md";
  std::ifstream in(path);
  ASSERT_TRUE(in) << "cannot read " << path;
  std::stringstream read;
  read << in.rdbuf();
  std::string readme = read.str();
  const bool update = std::getenv("LONGSHOT_UPDATE_README") != nullptr;
  CheckTable(readme, "mission keys", MissionTable(), update);
  CheckTable(readme, "replay keys", ReplayTable(), update);
  if (update) std::ofstream(path) << readme;
}

}  // namespace
}  // namespace app
