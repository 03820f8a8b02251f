#pragma once
// Small menu scenes for the front-end tests: an engine with an in-memory profile, a fixed
// frame step, and helpers to build the widgets a screen is wired to.

#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"
#include "profile/PlayerRecordsManager.h"

namespace frontend_test {

constexpr float kStep = 1.0f / 60.0f;

class MenuTest : public testing::Test {
 protected:
  engine::Engine engine;
  using Prm = PlayerRecordsManager;

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(kStep);
  }
  // Runs frames until `seconds` of game time have passed.
  void RunFor(double seconds) {
    const double until = engine.time().time + seconds;
    while (engine.time().time + 1e-9 < until) engine.Frame(kStep);
  }

  engine::GameObject& Object(const std::string& name, engine::GameObject* parent = nullptr) {
    return parent ? parent->CreateChild(name) : engine.CreateObject(name);
  }
  engine::Toggle& MakeToggle(const std::string& name, engine::GameObject* parent = nullptr) {
    return Object(name, parent).AddComponent<engine::Toggle>();
  }
  engine::Button& MakeButton(const std::string& name, engine::GameObject* parent = nullptr) {
    auto& button = Object(name, parent).AddComponent<engine::Button>();
    button.label = name;
    return button;
  }
  // A click source with a clip, so every Play() shows up in played().
  engine::AudioSource& MakeClick(const std::string& name, engine::GameObject* parent = nullptr) {
    auto& source = Object(name, parent).AddComponent<engine::AudioSource>();
    source.clip = engine::MakeClip("click", 0.1f);
    return source;
  }
};

inline int Clicks(const engine::AudioSource& source) { return static_cast<int>(source.played().size()); }

}  // namespace frontend_test
