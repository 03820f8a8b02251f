// A gamepad in the window, played through SDL's virtual joystick as a real pad would be: the
// sticks past their dead zone, the triggers, the d-pad on the menus, and a pad plugged in or
// pulled out while playing.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "WindowGame.h"
#include "mission/EnemyManager.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/Player.h"
#include "window/GamepadControls.h"
#include "window/MenuFocus.h"
#include "window/PlayControls.h"
#include "window/WindowKeys.h"

namespace app {
namespace {

using testing::WindowGame;

// A pad plugged in for the test's length: every axis and button of SDL's game-controller
// layout, in its order.
class VirtualPad {
 public:
  VirtualPad() {
    // The offscreen window never has the focus, and SDL keeps a pad's input from a window
    // without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    EXPECT_GE(index_, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index_);
    EXPECT_NE(joystick_, nullptr) << SDL_GetError();
    Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  }
  ~VirtualPad() { Unplug(); }
  void Unplug() {
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    SDL_JoystickDetachVirtual(index_);
    joystick_ = nullptr;
  }
  // A stick from -1 to 1; a trigger from 0 (let go) to 1, whose whole travel the virtual pad's
  // axis spans from its least value to its greatest.
  void Axis(SDL_GameControllerAxis axis, float tilt) {
    const bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    const float raw =
        trigger ? std::clamp(tilt, 0.0f, 1.0f) * 65535.0f - 32768.0f : std::clamp(tilt, -1.0f, 1.0f) * 32767.0f;
    SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(std::lround(raw)));
  }
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }
  // Down for a frame, then up for two.
  void Tap(WindowGame& game, SDL_GameControllerButton button) {
    Button(button, true);
    game.Frames(1);
    Button(button, false);
    game.Frames(2);
  }

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

std::string FocusedLabel(WindowGame& game) {
  const DrawnWidget* focused = game.window->padFocused();
  return focused ? focused->label : "";
}

// Moves the d-pad's focus to the control of that label and presses A, as a player would: down
// (and right, on a grid) until it is lit. False when it never is.
bool PadPress(WindowGame& game, VirtualPad& pad, const std::string& label) {
  if (!game.Await(label)) return false;
  for (int press = 0; press < 40; ++press) {
    if (FocusedLabel(game) == label) {
      pad.Tap(game, SDL_CONTROLLER_BUTTON_A);
      game.Frames(2);
      return true;
    }
    pad.Tap(game, press % 8 < 6 ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  }
  ADD_FAILURE() << "the d-pad never reached " << label << " (at " << FocusedLabel(game) << ")";
  return false;
}

engine::GameObject* StandingGuard() {
  auto* manager = EnemyManager::instance.get();
  if (!manager) return nullptr;
  for (const auto& enemy : manager->activeEnemies)
    if (auto* body = enemy ? enemy->GetComponent<fps::CharacterDamageReceiver>() : nullptr; body && !body->dead)
      return enemy.get();
  return nullptr;
}

TEST(WindowGamepad, TheStickActsPastItsDeadZoneAlongItsCurve) {
  struct Case {
    float tilt, acts;
  } cases[] = {{0.0f, 0.0f}, {0.1f, 0.0f}, {0.15f, 0.0f}, {0.575f, 0.25f}, {1.0f, 1.0f}, {1.4f, 1.0f}};
  for (const Case& c : cases) EXPECT_NEAR(GamepadControls::Response(c.tilt), c.acts, 1e-5f) << c.tilt;
  // The player's own dead zone and curve (Setting.StickDeadZone, Setting.StickCurve).
  struct Chosen {
    float tilt, deadZone, power, acts;
  } chosen[] = {{0.25f, 0.3f, 2.0f, 0.0f},
                {0.65f, 0.3f, 2.0f, 0.25f},
                {0.5f, 0.0f, 1.0f, 0.5f},
                {0.6f, 0.2f, 3.0f, 0.125f},
                {1.0f, 0.4f, 3.0f, 1.0f}};
  for (const Chosen& c : chosen)
    EXPECT_NEAR(GamepadControls::Response(c.tilt, c.deadZone, c.power), c.acts, 1e-5f) << c.tilt << " " << c.deadZone;
}

// Under the kill camera a pad's press only skips it, and only by a button bound to: A, B or
// the right trigger, then whatever the player chose instead.
TEST(WindowGamepad, OnlyAButtonBoundToSkipTheKillCameraSkipsIt) {
  engine::Engine engine;
  bindings::Bindings keys, buttons;
  keys.Use(WindowKeys(), engine.store());
  buttons.Use(PadKeys(), engine.store());
  PlayControls hands(engine, nullptr, keys, false);
  GamepadControls pad(hands, buttons);
  const auto press = [](SDL_GameControllerButton button) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.button = static_cast<Uint8>(button);
    return event;
  };
  const auto trigger = [](float pull) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    event.caxis.value = static_cast<Sint16>(pull * 32767.0f);
    return event;
  };
  using Moment = GamepadControls::Moment;
  const auto skips = [&pad](const SDL_Event& event) {
    return pad.HandleEvent(event, Moment::KillCamera).skipKillCamera;
  };
  EXPECT_TRUE(skips(press(SDL_CONTROLLER_BUTTON_A)));
  EXPECT_TRUE(skips(press(SDL_CONTROLLER_BUTTON_B)));
  EXPECT_FALSE(skips(press(SDL_CONTROLLER_BUTTON_X))) << "X reloads, and nothing acts on a game standing still";
  EXPECT_FALSE(skips(press(SDL_CONTROLLER_BUTTON_START)));
  EXPECT_TRUE(skips(trigger(1.0f)));
  EXPECT_FALSE(skips(trigger(0.0f))) << "a trigger let go";
  EXPECT_FALSE(pad.HandleEvent(press(SDL_CONTROLLER_BUTTON_A), Moment::Mission).skipKillCamera);

  ASSERT_EQ(buttons.Bind(bindings::Action::SkipKillCamera, "X"), "") << "X may serve both moments";
  EXPECT_TRUE(skips(press(SDL_CONTROLLER_BUTTON_X)));
  EXPECT_FALSE(skips(press(SDL_CONTROLLER_BUTTON_A)));
  EXPECT_TRUE(buttons.Is(bindings::Action::Reload, "X"));
}

// On a grid of two columns the d-pad goes to the neighbour the way pressed, prefers what is
// straight ahead to what is nearer but aside, and stays put at an edge.
TEST(WindowGamepad, TheDPadMovesToTheNearestControlTheWayPressed) {
  using Way = MenuFocus::Way;
  const auto at = [](const char* id, float x, float y) {
    DrawnWidget widget;
    widget.id = id;
    widget.label = id;
    widget.rect = {x, y, 100, 30};
    return widget;
  };
  // A B      (C is lower, but right under A; D is the lone control far down the right)
  // C
  //     D
  const std::vector<DrawnWidget> grid = {at("A", 0, 0), at("B", 200, 0), at("C", 0, 40), at("D", 220, 300)};
  std::vector<const DrawnWidget*> drawn;
  drawn.reserve(grid.size());
  for (const auto& widget : grid) drawn.push_back(&widget);
  struct Case {
    std::vector<Way> presses;
    const char* focused;
  } cases[] = {
      {{Way::Down}, "A"},  // the first press shows the focus on the top left
      {{Way::Down, Way::Right}, "B"},
      {{Way::Down, Way::Down}, "C"},
      {{Way::Down, Way::Right, Way::Down}, "D"},
      {{Way::Down, Way::Up}, "A"},
      {{Way::Down, Way::Left}, "A"},
      {{Way::Down, Way::Down, Way::Right}, "B"},
  };
  for (const Case& c : cases) {
    MenuFocus focus;
    for (const Way way : c.presses) focus.Move(way, drawn);
    const DrawnWidget* focused = focus.Focused(drawn);
    EXPECT_EQ(focused ? focused->id : "", c.focused) << c.presses.size() << " presses";
  }
}

// From a fresh profile the d-pad and A take the player through consent, the guided tour and
// into story one's first mission; there the right stick turns onto each guard and the right
// trigger fires until the mission is won.
TEST(WindowGamepad, AVirtualPadWinsTheFirstMission) {
  WindowGame game;
  VirtualPad pad;
  game.Frames(2);
  EXPECT_EQ(game.window->gamepads().connected(), 1);
  EXPECT_NE(game.window->notice().find("Gamepad connected"), std::string::npos) << game.window->notice();
  for (const char* label :
       {"Relevant ads", "Characters", "Back", "Weapons", "Back", "Play", "Story", "Mission 1", "Start", "Play"})
    ASSERT_TRUE(PadPress(game, pad, label));
  game.Frames(30);
  ASSERT_TRUE(game.window->playing());

  fps::Player* player = game.session->engine().FindFirstActive<fps::Player>();
  ASSERT_NE(player, nullptr);
  // A rest inside the dead zone does not turn the view.
  MissionView before, after;
  ASSERT_TRUE(game.session->mission().View(before));
  pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0.1f);
  game.Frames(10);
  ASSERT_TRUE(game.session->mission().View(after));
  EXPECT_FLOAT_EQ(after.playerYawDegrees, before.playerYawDegrees);

  int shots = 0;
  for (int frame = 0; frame < 60 * 90 && shots < 40; ++frame) {
    engine::GameObject* guard = StandingGuard();
    if (!guard) break;
    MissionView view;
    ASSERT_TRUE(game.session->mission().View(view));
    const glm::vec3 to = guard->transform().position() + glm::vec3(0, 1.3f, 0) - player->view->transform().position();
    const float turn =
        std::fmod(glm::degrees(std::atan2(to.x, to.z)) - view.playerYawDegrees + 540.0f, 360.0f) - 180.0f;
    const float lift = glm::degrees(std::atan2(to.y, std::hypot(to.x, to.z))) - view.aimPitchDegrees;
    if (std::abs(turn) < 0.1f && std::abs(lift) < 0.1f && view.chambering <= 0.0f) {
      pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
      pad.Axis(SDL_CONTROLLER_AXIS_RIGHTY, 0);
      pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
      game.Frames(2);
      pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
      game.Frames(40);
      ++shots;
      continue;
    }
    // Half the way there each frame: the tilt that turns the view by that much, through the curve.
    const float fullTilt = GamepadControls::kLookDegreesPerSecond * game.window->controls().LookShare() / 60.0f;
    const auto tiltFor = [&](float degrees) {
      const float share = std::min(1.0f, std::abs(degrees) / 2 / fullTilt);
      const float tilt = GamepadControls::kDeadZone + (1 - GamepadControls::kDeadZone) * std::sqrt(share);
      return std::copysign(share > 0 ? tilt : 0.0f, degrees);
    };
    pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, tiltFor(turn));
    pad.Axis(SDL_CONTROLLER_AXIS_RIGHTY, -tiltFor(lift));  // up the stick looks up
    game.Frames(1);
  }
  EXPECT_EQ(StandingGuard(), nullptr) << "a guard outlived " << shots << " rounds";
  EXPECT_TRUE(game.Await("Next", 12));
  EXPECT_EQ(game.session->engine().store().GetInt("LevelsOfStory_One"), 2);
}

// On the Controls panel's Gamepad page the player gives Fire to the d-pad's up and widens the
// sticks' dead zone: a button in use is refused, each choice is stored at once, and in the
// mission the d-pad fires, the trigger does not, and a quarter tilt no longer turns the view.
TEST(WindowGamepad, AButtonChosenOnTheGamepadPageFiresAndTheOldTriggerDoesNot) {
  WindowGame game;
  VirtualPad pad;
  for (const char* label :
       {"Relevant ads", "Characters", "Back", "Weapons", "Back", "Controls", "Gamepad buttons", "Fire: Right Trigger"})
    ASSERT_TRUE(game.Click(label)) << label;
  game.Frames(2);
  EXPECT_EQ(game.Said("Gamepad"), "Press a button for Fire (Back or Esc keeps Right Trigger)");
  pad.Tap(game, SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(game.Said("Gamepad"), "Y is already Switch weapon: choose another button");
  pad.Tap(game, SDL_CONTROLLER_BUTTON_DPAD_UP);
  EXPECT_EQ(game.Said("Gamepad"), "Fire: D-pad Up");
  EXPECT_EQ(game.session->engine().store().GetString("Binding.Gamepad.Fire"), "D-pad Up");
  ASSERT_TRUE(game.Await("Fire: D-pad Up"));
  // The page's dead zone, widened to 30%, is stored at once.
  const DrawnWidget* deadZone = game.DrawnOf<engine::Slider>("Stick dead zone %");
  ASSERT_NE(deadZone, nullptr);
  EXPECT_EQ(static_cast<engine::Slider*>(deadZone->widget.get())->value(), 15.0f);
  static_cast<engine::Slider*>(deadZone->widget.get())->UserSet(30.0f);
  EXPECT_EQ(game.session->engine().store().GetInt("Setting.StickDeadZone"), 30);

  for (const char* label : {"Back", "Back", "Play", "Story", "Mission 1", "Start", "Play"})
    ASSERT_TRUE(game.Click(label)) << label;
  game.Frames(30);
  ASSERT_TRUE(game.window->playing());
  ASSERT_EQ(game.session->mission().AimAngles(0.0f, 0.0f), "");
  pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
  game.Frames(2);
  pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  EXPECT_EQ(game.RoundsLanded(60), 0) << "the right trigger no longer fires";
  pad.Tap(game, SDL_CONTROLLER_BUTTON_DPAD_UP);
  EXPECT_EQ(game.RoundsLanded(60), 1) << "the d-pad's up fires";

  // A quarter tilt rests inside the wider dead zone; past it the view turns.
  MissionView before, after;
  ASSERT_TRUE(game.session->mission().View(before));
  pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0.25f);
  game.Frames(10);
  ASSERT_TRUE(game.session->mission().View(after));
  EXPECT_FLOAT_EQ(after.playerYawDegrees, before.playerYawDegrees) << "inside the chosen dead zone";
  pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0.5f);
  game.Frames(10);
  pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
  ASSERT_TRUE(game.session->mission().View(after));
  EXPECT_NE(after.playerYawDegrees, before.playerYawDegrees) << "past it";
}

// Pulled out mid-mission, the pad pauses the game and lets go of what it held; plugged back
// in, it is heard from again.
TEST(WindowGamepad, APadPulledOutMidMissionPausesItAndOneComingBackIsHeard) {
  WindowGame game;
  ASSERT_TRUE(game.PlayFirstMission());
  auto pad = std::make_unique<VirtualPad>();
  game.Frames(2);
  ASSERT_EQ(game.window->gamepads().connected(), 1);
  pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);  // walking forward
  game.Frames(2);
  pad->Unplug();
  game.Frames(3);
  EXPECT_EQ(game.window->gamepads().connected(), 0);
  EXPECT_EQ(game.window->notice(), "Gamepad disconnected");
  EXPECT_TRUE(game.AwaitClosingAds([&] { return game.Drawn("Resume") != nullptr; })) << "the mission did not pause";
  VirtualPad again;
  game.Frames(2);
  EXPECT_EQ(game.window->gamepads().connected(), 1);
  // B on the pause menu is the way out: the mission plays on.
  again.Tap(game, SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(game.AwaitClosingAds([&] { return game.window->playing(); }));
}

}  // namespace
}  // namespace app
