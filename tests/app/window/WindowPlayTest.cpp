#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "WindowGame.h"
#include "window/HudOverlay.h"
#include "mission/EnemyManager.h"
#include "mission/GameStateManager.h"
#include "platform/fps/CharacterDamageReceiver.h"
#include "platform/fps/Player.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponManager.h"
#include "window/HudOverlay.h"
#include "window/PlayControls.h"
#include "window/SceneDraws.h"
#include "window/WorldRenderer.h"

namespace app {
namespace {

using testing::WindowGame;

struct Rgb {
  int r, g, b;
};

Rgb PixelAt(const std::vector<std::uint8_t>& pixels, int width, int x, int y) {
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {pixels[at], pixels[at + 1], pixels[at + 2]};
}

int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

engine::GameObject* Enemy(int number) {
  auto* manager = EnemyManager::instance.get();
  if (!manager) return nullptr;
  int n = 0;
  for (const auto& enemy : manager->activeEnemies)
    if (enemy && ++n == number) return enemy.get();
  return nullptr;
}

fps::Player* ThePlayer(WindowGame& game) { return game.session->engine().FindFirstActive<fps::Player>(); }

// Brings the guard close in front of the player, on the player's floor and facing him, so a
// ring around the crosshair falls on his chest.
void StandInFront(WindowGame& game, engine::GameObject& enemy, float metres) {
  fps::Player* player = ThePlayer(game);
  ASSERT_NE(player, nullptr);
  const glm::vec3 forward = player->transform().forward();
  enemy.transform().SetPosition(player->transform().position() + glm::vec3(forward.x, 0, forward.z) * metres);
  enemy.transform().SetRotation(player->transform().rotation() * glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
}

TEST(WindowPlay, TheAimedGuardIsUnderTheCrosshairAndShotsKillHim) {
  WindowGame game;
  ASSERT_TRUE(game.PlayFirstMission());
  engine::GameObject* guard = Enemy(1);
  ASSERT_NE(guard, nullptr);
  StandInFront(game, *guard, 9.0f);
  ASSERT_EQ(game.session->mission().AimAt(Target::Enemy, 1, false), "");
  game.Frames(2);

  const int cx = game.window->width() / 2, cy = game.window->height() / 2;
  engine::GameObject* seen = game.window->ObjectAt(cx, cy);
  ASSERT_NE(seen, nullptr) << "nothing drawn under the crosshair";
  EXPECT_EQ(seen, guard) << "under the crosshair: " << seen->name;

  // Just outside the crosshair the picture shows the guard, not the sky or the ground.
  game.window->Draw();
  int w = 0, h = 0;
  const auto pixels = game.window->ReadScreen(w, h);
  game.window->Present();
  const Rgb sky = PixelAt(pixels, w, w / 2, 4 * h / 100 + 30);
  const Rgb ground = PixelAt(pixels, w, w / 10, h * 3 / 4);
  const float radius = HudOverlay::kCrosshairReach + 4;
  int onGuard = 0, samples = 0;
  for (int i = 0; i < 16; ++i, ++samples) {
    const float a = 2 * 3.14159265f * static_cast<float>(i) / 16;
    const Rgb p =
        PixelAt(pixels, w, cx + static_cast<int>(std::cos(a) * radius), cy + static_cast<int>(std::sin(a) * radius));
    if (Distance(p, sky) > 60 && Distance(p, ground) > 60) ++onGuard;
  }
  EXPECT_GE(onGuard, samples * 3 / 4) << "of " << samples << " ring pixels, " << onGuard << " show the guard";

  // The left button fires; the guard goes down within a magazine.
  auto* body = guard->GetComponent<fps::CharacterDamageReceiver>();
  ASSERT_NE(body, nullptr);
  for (int shot = 0; shot < 5 && !body->dead; ++shot) {
    WindowGame::MouseButton(true);
    game.Frames(1);
    WindowGame::MouseButton(false);
    game.Frames(45);
    if (!body->dead) {
      ASSERT_EQ(game.session->mission().AimAt(Target::Enemy, 1, false), "");
    }
  }
  EXPECT_TRUE(body->dead);
}

TEST(WindowPlay, AGuardsHeadIsDrawnWhereItIsHitAndOneShotThereKillsHim) {
  WindowGame game;
  ASSERT_TRUE(game.PlayFirstMission());
  engine::GameObject* guard = Enemy(1);
  ASSERT_NE(guard, nullptr);
  engine::GameObject* head = nullptr;
  for (const auto& child : guard->children())
    if (child->name == "Head") head = child.get();
  ASSERT_NE(head, nullptr);
  StandInFront(game, *guard, 12.0f);
  ASSERT_EQ(game.session->mission().AimAt(Target::Enemy, 1, true), "");
  game.Frames(2);

  engine::GameObject* seen = game.window->ObjectAt(game.window->width() / 2, game.window->height() / 2);
  ASSERT_NE(seen, nullptr) << "nothing drawn where the head is hit";
  EXPECT_EQ(seen, head) << "under the crosshair: " << seen->name;

  auto* body = guard->GetComponent<fps::CharacterDamageReceiver>();
  ASSERT_NE(body, nullptr);
  WindowGame::MouseButton(true);
  game.Frames(1);
  WindowGame::MouseButton(false);
  game.Frames(2);
  EXPECT_TRUE(body->dead);

  // He falls, and his head falls with him instead of staying in the air.
  game.Frames(60);
  const SceneDraws& drawn = game.window->world().lastDraws();
  int headParts = 0;
  for (const DrawInstance& part : drawn.instances) {
    if (part.id == 0 || drawn.objects[part.id - 1].get() != head) continue;
    ++headParts;
    EXPECT_LT(part.model[3].y, guard->transform().position().y + 0.6f) << "the head is still up";
  }
  EXPECT_GT(headParts, 0);
}

TEST(WindowPlay, ALandedRoundSaysWhatItDid) {
  struct Case {
    const char* word;
    bool killed, lastGuard;
    float above, right;
    const char* said;
  } cases[] = {
      {"headshot", true, false, 0, 0, "Headshot"},
      {"kill", true, false, 0, 0, "Kill"},
      {"headshot", true, true, 0, 0, "Target down"},
      {"wounded", false, false, 0, 0, "Hit"},
      {"hit", false, false, 0, 0, "Hit"},
      {"boom", false, false, 0, 0, "Boom"},
      {"miss", false, false, -0.44f, 0.21f, "Miss: 0.4 m low, 0.2 m right"},
      {"miss", false, false, 1.26f, -2.0f, "Miss: 1.3 m high, 2.0 m left"},
  };
  for (const Case& c : cases) {
    ShotSeen shot;
    shot.fired = true;
    shot.word = c.word;
    shot.killed = c.killed;
    shot.aboveAim = c.above;
    shot.rightOfAim = c.right;
    EXPECT_EQ(ShotFeedback(shot, c.lastGuard), c.said) << c.word;
  }
}

// Through the scope the view drifts with the aim: what is drawn under the crosshair is what the
// round strikes. Held on the top edge of the harbour wall, 71 m off, a wide drift carries the
// crosshair onto the wall and above it into the sky, and each round goes where it was drawn.
TEST(WindowPlay, TheCrosshairShowsWhereTheDriftingRoundGoes) {
  WindowGame game;
  ASSERT_TRUE(game.PlayFirstMission());
  fps::Player* player = ThePlayer(game);
  ASSERT_NE(player, nullptr);
  fps::Weapon* weapon = player->weapons->CurrentWeapon();
  ASSERT_NE(weapon, nullptr);
  weapon->swayMils = 12.0f;  // most of a metre at the wall
  WindowGame::MouseButton(true, SDL_BUTTON_RIGHT);
  game.Frames(1);
  WindowGame::MouseButton(false, SDL_BUTTON_RIGHT);
  long long landings = 0;
  int onTheWall = 0, overIt = 0;
  for (int shot = 0; shot < 6; ++shot) {
    ASSERT_EQ(game.session->mission().AimAngles(0.0f, 1.13f), "");
    game.Frames(17);
    engine::GameObject* seen = game.window->ObjectAt(game.window->width() / 2, game.window->height() / 2);
    const std::string drawn = seen ? seen->name : "";
    WindowGame::MouseButton(true);
    game.Frames(1);
    if (shot == 0) {
      // The bolt being worked is shown over the guards' word, not across it.
      const HudPlaces& hud = game.window->hudPlaces();
      const LayoutRect &bolt = hud.betweenShots, &alarm = hud.alarm;
      EXPECT_GT(bolt.width, 0.0f);
      EXPECT_GT(alarm.width, 0.0f);
      EXPECT_TRUE(bolt.y + bolt.height <= alarm.y || alarm.y + alarm.height <= bolt.y) << "they cover each other";
    }
    WindowGame::MouseButton(false);
    game.Frames(60);  // the round lands, even one that flies its whole range; the bolt is worked
    const auto landed = game.session->mission().LandingsSince(landings);
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(landed[0].objectName, drawn) << "shot " << shot << ": drawn under the crosshair was \"" << drawn
                                           << "\", the round " << landed[0].word << " at " << landed[0].metres << " m";
    ++(landed[0].objectName.empty() ? overIt : onTheWall);
  }
  EXPECT_GT(onTheWall, 0);
  EXPECT_GT(overIt, 0);
}

TEST(WindowPlay, TheScopeDarkensTheCornersAndBringsTheGuardCloser) {
  WindowGame game;
  ASSERT_TRUE(game.PlayFirstMission());
  engine::GameObject* guard = Enemy(1);
  ASSERT_NE(guard, nullptr);
  ASSERT_EQ(game.session->mission().AimAt(Target::Enemy, 1, false), "");
  game.Frames(2);
  const int plain = game.window->PixelsOf(guard);
  game.window->Draw();
  int w = 0, h = 0;
  const Rgb cornerBefore = PixelAt(game.window->ReadScreen(w, h), w, 20, h / 2);
  game.window->Present();

  WindowGame::MouseButton(true, SDL_BUTTON_RIGHT);  // up to the rifle's closest zoom
  game.Frames(1);
  WindowGame::MouseButton(false, SDL_BUTTON_RIGHT);
  game.Frames(2);
  EXPECT_GT(game.window->controls().Magnification(), 1.2f);
  const int zoomed = game.window->PixelsOf(guard);
  game.window->Draw();
  const Rgb cornerAfter = PixelAt(game.window->ReadScreen(w, h), w, 20, h / 2);
  game.window->Present();

  EXPECT_GT(plain, 0);
  EXPECT_GT(zoomed, plain * 2) << "unzoomed " << plain << " pixels, zoomed " << zoomed;
  EXPECT_GT(cornerBefore.r + cornerBefore.g + cornerBefore.b, 200);
  EXPECT_LT(cornerAfter.r + cornerAfter.g + cornerAfter.b, 40);
}

TEST(WindowPlay, MouseLookIsSlowerThroughTheScopeBySlopeOfTheView) {
  WindowGame game;
  ASSERT_TRUE(game.PlayFirstMission());
  PlayControls& controls = game.window->controls();
  const float unzoomed = controls.DegreesPerPixel();
  WindowGame::MouseButton(true, SDL_BUTTON_RIGHT);
  game.Frames(1);
  WindowGame::MouseButton(false, SDL_BUTTON_RIGHT);
  game.Frames(1);
  const float m = controls.Magnification();
  const float fov = WorldRenderer::ZoomedFieldOfView(PlayControls::kBaseFieldOfView, m);
  const float expected =
      unzoomed * std::tan(glm::radians(fov) / 2) / std::tan(glm::radians(PlayControls::kBaseFieldOfView) / 2);
  EXPECT_NEAR(controls.DegreesPerPixel(), expected, 1e-5f);
  EXPECT_NEAR(controls.DegreesPerPixel(), unzoomed / m, 1e-4f);

  // A motion of 100 pixels turns the view by that much.
  MissionView before;
  ASSERT_TRUE(game.session->mission().View(before));
  WindowGame::MouseMove(100, 0);
  game.Frames(1);
  MissionView after;
  ASSERT_TRUE(game.session->mission().View(after));
  EXPECT_NEAR(after.playerYawDegrees - before.playerYawDegrees, 100 * controls.DegreesPerPixel(), 0.05f);

  // The Controls panel's scoped look share scales the matched speed through the scope only; a
  // damaged stored share reads as 100 %.
  game.session->engine().store().SetInt("Binding.ZoomedLook", 50);
  EXPECT_NEAR(controls.DegreesPerPixel(), expected / 2, 1e-5f);
  game.session->engine().store().SetInt("Binding.ZoomedLook", 900);
  EXPECT_NEAR(controls.DegreesPerPixel(), expected, 1e-5f);
  game.session->engine().store().SetInt("Binding.ZoomedLook", 50);
  WindowGame::MouseButton(true, SDL_BUTTON_RIGHT);
  game.Frames(1);
  WindowGame::MouseButton(false, SDL_BUTTON_RIGHT);
  game.Frames(1);
  EXPECT_NEAR(controls.DegreesPerPixel(), unzoomed, 1e-6f) << "without the scope the share does not apply";
}

// The options panel's Invert look, clicked as a player would, turns the mouse's pitch
// around from the next mission on; the choice is kept in the profile.
TEST(WindowPlay, InvertedLookFromTheOptionsPanelLooksDownWhenTheMouseGoesUp) {
  WindowGame game;
  for (const char* label : {"Relevant ads", "Characters", "Back", "Weapons", "Back", "Options"})
    ASSERT_TRUE(game.Click(label)) << "never offered " << label;
  const DrawnWidget* invert = game.DrawnOf<engine::Toggle>("Invert look");
  ASSERT_NE(invert, nullptr);
  game.ClickOn(*invert);
  EXPECT_EQ(game.session->engine().store().GetInt("OptionInvertLook"), 3);
  for (const char* label : {"Back", "Play", "Story", "Mission 1", "Start", "Play"})
    ASSERT_TRUE(game.Click(label)) << "never offered " << label;
  game.Frames(30);
  ASSERT_TRUE(game.window->playing());
  MissionView before;
  ASSERT_TRUE(game.session->mission().View(before));
  WindowGame::MouseMove(0, -100);  // the mouse pushed away: up, unless the look is inverted
  game.Frames(1);
  MissionView after;
  ASSERT_TRUE(game.session->mission().View(after));
  EXPECT_NEAR(after.aimPitchDegrees - before.aimPitchDegrees, -100 * game.window->controls().DegreesPerPixel(), 0.05f);
}

TEST(WindowPlay, FingersOnTheStickTheLookAreaAndFireWorkAtOnce) {
  WindowGame game(true);
  ASSERT_TRUE(game.PlayFirstMission());
  fps::Player* player = ThePlayer(game);
  ASSERT_NE(player, nullptr);
  fps::Weapon* weapon = player->weapons->CurrentWeapon();
  ASSERT_NE(weapon, nullptr);
  const int ammo = weapon->ammo;
  const glm::vec3 start = player->transform().position();
  MissionView before;
  ASSERT_TRUE(game.session->mission().View(before));

  const TouchLayout layout = TouchLayoutFor(game.window->width(), game.window->height());
  const float w = static_cast<float>(game.window->width()), h = static_cast<float>(game.window->height());
  // Each touch control stands clear of the widgets on screen: a button drawn over the zoom
  // slider would hide it and leave a player guessing which one a finger presses.
  const auto clearOfWidgets = [&](glm::vec2 at, float radius, const char* control) {
    for (const DrawnWidget& d : game.window->drawnWidgets()) {
      const float nearX = std::clamp(at.x, d.rect.x, d.rect.x + d.rect.width);
      const float nearY = std::clamp(at.y, d.rect.y, d.rect.y + d.rect.height);
      EXPECT_GT(std::hypot(at.x - nearX, at.y - nearY), radius) << control << " covers " << d.id;
    }
  };
  clearOfWidgets(layout.stickCentre, layout.stickRadius, "the stick");
  clearOfWidgets(layout.fire, layout.buttonRadius, "FIRE");
  clearOfWidgets(layout.zoom, layout.buttonRadius, "ZOOM");
  clearOfWidgets(layout.reload, layout.buttonRadius, "R");
  const auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x / w;
    e.tfinger.y = y / h;
    WindowGame::Push(e);
  };
  // The mouse SDL makes from a touch must not count a second time.
  SDL_Event fromTouch{};
  fromTouch.type = SDL_MOUSEMOTION;
  fromTouch.motion.which = SDL_TOUCH_MOUSEID;
  fromTouch.motion.xrel = 500;

  finger(SDL_FINGERDOWN, 1, layout.stickCentre.x, layout.stickCentre.y);
  finger(SDL_FINGERDOWN, 2, w * 0.6f, h * 0.3f);
  finger(SDL_FINGERDOWN, 3, layout.fire.x, layout.fire.y);
  game.Frames(1);
  for (int i = 1; i <= 10; ++i) {
    finger(SDL_FINGERMOTION, 1, layout.stickCentre.x, layout.stickCentre.y - 8.0f * static_cast<float>(i));
    finger(SDL_FINGERMOTION, 2, w * 0.6f + 6.0f * static_cast<float>(i), h * 0.3f);
    WindowGame::Push(fromTouch);
    game.Frames(1);
  }
  game.Frames(20);
  MissionView after;
  ASSERT_TRUE(game.session->mission().View(after));
  finger(SDL_FINGERUP, 1, 0, 0);
  finger(SDL_FINGERUP, 2, 0, 0);
  finger(SDL_FINGERUP, 3, layout.fire.x, layout.fire.y);
  game.Frames(1);

  EXPECT_EQ(weapon->ammo, ammo - 1) << "the fire button shoots once";
  const float turned = after.playerYawDegrees - before.playerYawDegrees;
  EXPECT_NEAR(turned, 60 * game.window->controls().DegreesPerPixel(), 0.1f) << "only the finger turns the view";
  const glm::vec3 walked = player->transform().position() - start;
  EXPECT_GT(glm::length(glm::vec2(walked.x, walked.z)), 0.5f) << "the stick walks";
}

// A player's whole mission in the window, every action a synthesised mouse event: the menus
// by clicks, then each guard found by turning the view with mouse motion and shot with the left
// button, until the mission is won and paid.
TEST(WindowPlay, AMissionIsWonWithTheMouseAlone) {
  WindowGame game;
  ASSERT_TRUE(game.PlayFirstMission());
  fps::Player* player = ThePlayer(game);
  ASSERT_NE(player, nullptr);
  PlayControls& controls = game.window->controls();
  int shots = 0;
  for (; shots < 40; ++shots) {
    engine::GameObject* guard = nullptr;
    for (int n = 1; Enemy(n); ++n)
      if (auto* body = Enemy(n)->GetComponent<fps::CharacterDamageReceiver>(); body && !body->dead) {
        guard = Enemy(n);
        break;
      }
    if (!guard) break;
    // Where the guard's chest is, as yaw and pitch from the eye; the mouse turns the view there.
    MissionView view;
    ASSERT_TRUE(game.session->mission().View(view));
    const glm::vec3 eye = player->view->transform().position();
    const glm::vec3 to = guard->transform().position() + glm::vec3(0, 1.3f, 0) - eye;
    const float yaw = glm::degrees(std::atan2(to.x, to.z));
    const float pitch = glm::degrees(std::atan2(to.y, std::hypot(to.x, to.z)));
    float turn = std::fmod(yaw - view.playerYawDegrees + 540.0f, 360.0f) - 180.0f;
    const float perPixel = controls.DegreesPerPixel();
    WindowGame::MouseMove(static_cast<int>(std::lround(turn / perPixel)),
                          static_cast<int>(std::lround(-(pitch - view.aimPitchDegrees) / perPixel)));
    game.Frames(1);
    WindowGame::MouseButton(true);
    game.Frames(1);
    WindowGame::MouseButton(false);
    game.Frames(40);
  }
  EXPECT_LT(shots, 40) << "the guards outlived 40 shots";
  // The last guard down wins the mission: its result screen pays and unlocks the next one.
  EXPECT_TRUE(game.Await("Next", 12));
  EXPECT_EQ(game.session->engine().store().GetInt("LevelsOfStory_One"), 2);
}

// Watching a replay, the player's view shows what he saw; the free camera shows the field
// without his crosshair, readouts or buttons.
TEST(WindowPlay, AReplaysFreeCameraShowsTheFieldWithoutTheHeadsUpDisplay) {
  WindowGame game;
  ASSERT_TRUE(game.PlayFirstMission());
  ASSERT_NE(GameStateManager::instance, nullptr);
  GameStateManager::instance->SetObjectiveInGameplay("You got 10 cash", 5);
  const auto hudDrawn = [&] { return !game.window->hudPlaces().messages.empty(); };
  game.window->WatchReplay("Replay", std::nullopt);
  game.Frames(2);
  EXPECT_TRUE(hudDrawn());
  EXPECT_NE(game.Drawn("Pause"), nullptr);
  game.window->WatchReplay("Replay", FindViewCamera(game.session->engine()));
  game.Frames(2);
  EXPECT_FALSE(hudDrawn());
  EXPECT_EQ(game.Drawn("Pause"), nullptr);
  EXPECT_TRUE(game.window->drawnWidgets().empty());
}

// A replay that has played out shows how it ended over its last state, not the game's
// screens and ads it stopped on, which no one watching can answer.
TEST(WindowPlay, AnEndedReplayShowsItsEndingInsteadOfTheAdItStoppedOn) {
  WindowGame game;
  ASSERT_TRUE(game.PlayFirstMission());
  const auto adShown = [&] {
    for (const ShownAd& ad : game.session->ads().OnScreen())
      if (ad.fullScreen) return true;
    return false;
  };
  // The share of the screen in the ad card's colour.
  const auto adCovers = [&] {
    int width = 0, height = 0;
    const std::vector<std::uint8_t> pixels = game.window->ReadScreen(width, height);
    long card = 0;
    for (size_t at = 0; at + 3 < pixels.size(); at += 4)
      card += pixels[at] == 20 && pixels[at + 1] == 24 && pixels[at + 2] == 34 ? 1 : 0;
    return static_cast<double>(card) / (static_cast<double>(width) * height);
  };
  WindowGame::Key(SDLK_ESCAPE);
  WindowGame::Key(SDLK_ESCAPE, false);
  for (int i = 0; i < 120 && !adShown(); ++i) game.Frames(1);
  ASSERT_TRUE(adShown()) << "the pause brought no interstitial";
  game.window->WatchReplay("Replay", std::nullopt);
  game.Frames(2);
  EXPECT_GT(adCovers(), 0.5) << "a replay still playing shows the ad as the player saw it";
  EXPECT_EQ(game.window->replayEndedCard().width, 0.0f);

  game.window->WatchReplay("Replay", std::nullopt, "Mission complete, as recorded");
  game.Frames(2);
  EXPECT_LT(adCovers(), 0.05);
  EXPECT_TRUE(game.window->drawnWidgets().empty()) << "the paused mission's buttons are still up";
  const LayoutRect card = game.window->replayEndedCard();
  ASSERT_GT(card.width, 0.0f);
  EXPECT_NEAR(card.x + card.width / 2, game.window->width() / 2.0f, 2.0f);
}

}  // namespace
}  // namespace app
