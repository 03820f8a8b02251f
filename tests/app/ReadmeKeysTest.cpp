// The README's key table is made from the default bindings of both hosts and the gamepad's
// controls, so it can never say a key the game does not use. LONGSHOT_UPDATE_README=1 rewrites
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

constexpr std::string_view kBegin = "<!-- mission keys: begin";
constexpr std::string_view kEnd = "<!-- mission keys: end -->";

std::string Keys(const bindings::HostKeys& host, bindings::Action action) {
  for (const auto& [each, keys] : host.defaults)
    if (each == action) {
      std::string text;
      for (const auto& key : keys) text += (text.empty() ? "`" : ", `") + key + "`";
      return text;
    }
  return "";
}

std::string KeyTable() {
  const bindings::HostKeys window = WindowKeys(), terminal = TerminalKeys();
  std::string table = "| in a mission | window | terminal | gamepad |\n| --- | --- | --- | --- |\n";
  for (const auto& name : bindings::Actions()) {
    std::string pad;
    for (const PadControl& control : PadControls())
      if (control.action == name.action) pad = control.name;
    std::string inWindow = Keys(window, name.action);
    const std::string inTerminal = Keys(terminal, name.action);
    // The window has no aim keys: the mouse turns the view.
    using bindings::Action;
    for (const Action aim :
         {Action::AimLeft, Action::AimRight, Action::AimLeftFar, Action::AimRightFar, Action::AimUp, Action::AimDown})
      if (inWindow.empty() && name.action == aim) inWindow = "mouse";
    if (inWindow.empty() && inTerminal.empty() && pad.empty()) continue;
    const auto cell = [](const std::string& text) { return text.empty() ? std::string("-") : text; };
    table +=
        "| " + std::string(name.label) + " | " + cell(inWindow) + " | " + cell(inTerminal) + " | " + cell(pad) + " |\n";
  }
  return table;
}

TEST(ReadmeKeys, TheKeyTableIsMadeFromTheDefaultBindings) {
  const char* source = std::getenv("LONGSHOT_SOURCE_DIR");
  const std::string path = std::string(source ? source : ".") + "/README.md";
  std::ifstream in(path);
  ASSERT_TRUE(in) << "cannot read " << path;
  std::stringstream read;
  read << in.rdbuf();
  std::string readme = read.str();
  const auto begin = readme.find(kBegin);
  ASSERT_NE(begin, std::string::npos) << "the README has no key table marker";
  const auto tableAt = readme.find("-->\n", begin) + 4;
  const auto end = readme.find(kEnd, tableAt);
  ASSERT_NE(end, std::string::npos) << "the README's key table has no end marker";
  const std::string made = KeyTable();
  if (std::getenv("LONGSHOT_UPDATE_README")) {
    readme.replace(tableAt, end - tableAt, made);
    std::ofstream(path) << readme;
    return;
  }
  EXPECT_EQ(readme.substr(tableAt, end - tableAt), made)
      << "remake it with LONGSHOT_UPDATE_README=1 ctest --test-dir build/default -R ReadmeKeys";
}

}  // namespace
}  // namespace app
