#pragma once
// The shipped game on a profile in memory, and a script runner that plays lines on it as a
// headless player would: the fixture of tests that play the real game a few lines at a time.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "Session.h"
#include "platform/engine/MemoryStore.h"
#include "script/HeadlessRunner.h"

namespace testing_support {

class ScriptedSession : public testing::Test {
 protected:
  ScriptedSession() : session_(Options(), std::make_unique<engine::MemoryStore>()) { session_.Start(); }

  static app::HostOptions Options() {
    app::HostOptions options;
    options.contentDir = LONGSHOT_CONTENT_DIR;
    return options;
  }

  // Runs the lines; a failed one fails the test with the runner's words.
  void Play(const std::string& script) {
    std::istringstream in(script);
    ASSERT_EQ(runner_.Run(in), 0) << errors_.str();
  }

  app::Session session_;
  std::ostringstream out_, errors_;
  app::HeadlessRunner runner_{session_.engine(), &session_.ads(), &session_.mission(), out_, errors_};
};

}  // namespace testing_support
