// The window's kill camera: how it follows the round and lets go, and the proof that it only
// looks: a mission played with it on and off keeps every event on its frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "WindowGame.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MemoryStore.h"
#include "profile/PlayerOptions.h"
#include "support/StraightKill.h"
#include "window/KillCamera.h"
#include "window/WindowKeys.h"

namespace app {
namespace {

using testing_support::StraightKill;

// Steps the camera by hand at 60 frames a second, with no window or engine behind it. Every check
// reads the state before Advance, so lastZ and lastFlown end up holding the values of the last
// frame that was shown. The 600-frame limit, ten seconds, turns a camera that never lets go into a
// failed check at the end instead of an endless loop.
TEST(KillCamera, FollowsTheRoundToTheHitAndTurnsRoundTheMan) {
  const float metres = 300;
  KillCamera camera;
  ASSERT_TRUE(camera.Offer(StraightKill(metres), false, true, 0));
  // Both start below anything a first frame can give, so the "never back" checks pass on frame 0
  // and compare real frames from then on.
  float lastZ = -1e9f, lastFlown = -1;
  int frames = 0;
  bool heldAtTheHit = false;
  for (; camera.showing() && frames < 600; ++frames) {
    const ViewCamera view = camera.Camera();
    ASSERT_TRUE(view.found);
    EXPECT_FALSE(view.playerView) << "no scope, no weapon in hand";
    const glm::vec3 forward = view.rotation * glm::vec3(0, 0, 1);
    EXPECT_LE(view.position.z, metres - KillCamera::kShortOfHit) << "stops short of the man, frame " << frames;
    EXPECT_GE(camera.cue().flown(), lastFlown);
    // A flown() below 1 is the flight and 1 is the hit. The two halves have different rules: in
    // flight the view keeps to the +z line of fire and may only move forward, while after the hit
    // it may swing round, so only its aim at the hit point is held.
    if (camera.cue().flown() < 1.0f) {
      EXPECT_GT(forward.z, 0.99f) << "looks down the line of fire, frame " << frames;
      EXPECT_GE(view.position.z, lastZ - 1e-3f) << "never flies back, frame " << frames;
      EXPECT_FALSE(camera.Draws().empty()) << "the round is drawn in flight";
      EXPECT_LT(glm::distance(view.position, camera.RoundAt()), 4.0f) << "the round stays in view";
    } else {
      heldAtTheHit = true;
      const glm::vec3 hit(0.0f, 1.7f, metres);
      // Both vectors have length 1, so the dot product is the cosine of the angle between them:
      // above 0.999 means the hit is within about 2.6 degrees of the middle of the view.
      EXPECT_GT(glm::dot(forward, glm::normalize(hit - view.position)), 0.999f) << "looks at the hit, frame " << frames;
      for (const DrawInstance& draw : camera.Draws())
        EXPECT_EQ(draw.primitive, Primitive::Sphere) << "no round in flight once it is in the man";
    }
    lastZ = view.position.z;
    lastFlown = camera.cue().flown();
    camera.Advance(1.0f / 60.0f);
  }
  EXPECT_TRUE(heldAtTheHit);
  EXPECT_FLOAT_EQ(lastFlown, 1.0f);
  EXPECT_FALSE(camera.showing()) << "it lets go by itself";
}

TEST(KillCamera, ItsBoundKeysEscEnterOrATapSkipItAndNothingElse) {
  const auto key = [](SDL_Keycode code, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    // SDL marks the key-downs it repeats for a held key, and such a repeat must not count as a
    // fresh press.
    event.key.repeat = repeat ? 1 : 0;
    return event;
  };
  const auto click = [](Uint8 button, Uint32 type = SDL_MOUSEBUTTONDOWN) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    return event;
  };
  const auto of = [](Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
  };
  engine::MemoryStore store;
  bindings::Bindings keys;
  keys.Use(WindowKeys(), store);
  // The same rows run twice against the same bindings, before and after the rebind. Space and the
  // left click change from true to false and K the other way, while Enter, Esc and a tap hold in
  // both columns because they do not depend on what is bound.
  const struct {
    const char* what;
    SDL_Event event;
    bool skips, skipsRebound;  // by default, and once the skip is bound to K alone
  } cases[] = {
      {"Space", key(SDLK_SPACE), true, false},
      {"a left click", click(SDL_BUTTON_LEFT), true, false},
      {"K", key(SDLK_k), false, true},
      {"Enter", key(SDLK_RETURN), true, true},
      {"Esc", key(SDLK_ESCAPE), true, true},
      {"a tap", of(SDL_FINGERDOWN), true, true},
      {"a right click", click(SDL_BUTTON_RIGHT), false, false},
      {"a held Space repeating", key(SDLK_SPACE, true), false, false},
      {"W", key(SDLK_w), false, false},
      {"the mouse moving", of(SDL_MOUSEMOTION), false, false},
      {"a button let go", click(SDL_BUTTON_LEFT, SDL_MOUSEBUTTONUP), false, false},
  };
  for (const auto& c : cases) EXPECT_EQ(PressSkipsKillCamera(c.event, keys), c.skips) << c.what;
  // An empty string means the binding was accepted. This is an ASSERT because the second pass
  // would mean nothing with the old keys still bound.
  ASSERT_EQ(keys.Bind(bindings::Action::SkipKillCamera, "K"), "");
  for (const auto& c : cases) EXPECT_EQ(PressSkipsKillCamera(c.event, keys), c.skipsRebound) << c.what << ", rebound";
}

// What a mission did, each line with the game frame it came in.
struct Played {
  // Frame number, kind and text are joined in one string, so comparing two of these vectors checks
  // content, order and timing at once.
  std::vector<std::string> lines;
  // Counts frames drawn after the mission has begun, including those in which the game's own frame
  // count stands still.
  long long framesDrawn = 0;
  int killCameras = 0;
};

// Story one's first mission, both guards shot in the head at fixed game frames, to the
// completed screen and a little past it; with `skip`, the skip is bound to K and K ends the kill
// camera early, after Space and a click (no longer bound to it) did not.
Played PlayFirstMission(bool killCamera, bool skip = false) {
  WindowSettings small;  // a small window: the software renderer's frames come quickly
  small.width = 400;
  small.height = 225;
  testing::WindowGame game(small);
  options::Set(options::kKillCamera, killCamera ? 3 : 0);
  engine::Engine& engine = game.session->engine();
  Played played;
  // Lines are stamped with the engine's frame count, not the number of frames drawn, or a kill
  // camera would shift everything after it. The callbacks are set before the mission starts so
  // that its opening lines are compared too.
  game.session->onLogLine = [&](std::string_view line) {
    played.lines.push_back(std::to_string(engine.time().frameCount) + " log " + std::string(line));
  };
  game.session->onEvent = [&](const kits::AnalyticsEvent& event) {
    played.lines.push_back(std::to_string(engine.time().frameCount) + " event " + event.name);
  };
  if (skip) {
    EXPECT_EQ(game.session->bindings().Bind(bindings::Action::SkipKillCamera, "K"), "");
  }
  EXPECT_TRUE(game.PlayFirstMission());
  MissionProbe& mission = game.session->mission();
  const long long start = engine.time().frameCount;
  const long long shots[] = {start + 1, start + 121};
  size_t fired = 0;
  long long landings = 0;
  int killCameraFrames = 0;
  // Runs until 541 game frames after the start, 420 past the second shot. As game frames stop
  // during a kill camera, the limit on drawn frames is what ends the loop if the game never moves
  // again.
  while (engine.time().frameCount < start + 121 + 420 && played.framesDrawn < 4000) {
    // The game frame can stay the same over several turns of this loop, so `fired` moves on with
    // each shot to keep one from being fired twice.
    if (fired < std::size(shots) && engine.time().frameCount == shots[fired]) {
      EXPECT_EQ(mission.AimAt(Target::Enemy, 0, true), "");
      EXPECT_TRUE(mission.Shoot().fired);
      ++fired;
    }
    // The count only rises while the camera is showing, and it equals 3 just once, so this block
    // runs at most once in a mission.
    if (skip && game.window->killCamera().showing() && ++killCameraFrames == 3) {
      // Neither skips once rebound, and the click fires nothing on a game standing still.
      testing::WindowGame::Key(SDLK_SPACE);
      testing::WindowGame::Key(SDLK_SPACE, false);
      testing::WindowGame::MouseButton(true, SDL_BUTTON_LEFT, 200, 110);
      testing::WindowGame::MouseButton(false, SDL_BUTTON_LEFT, 200, 110);
      game.Frames(1);
      ++played.framesDrawn;
      EXPECT_TRUE(game.window->killCamera().showing()) << "Space and a click no longer skip it";
      testing::WindowGame::Key(SDLK_k);
      game.Frames(1);
      ++played.framesDrawn;
      EXPECT_FALSE(game.window->killCamera().showing()) << "the key it was bound to skips it";
      testing::WindowGame::Key(SDLK_k, false);
    }
    game.Frames(1);
    ++played.framesDrawn;
    for (const ShotSeen& shot : mission.LandingsSince(landings))
      played.lines.push_back(std::to_string(engine.time().frameCount) + " shot " + shot.word + " " + shot.what);
  }
  played.killCameras = game.window->killCamera().cue().shown();
  // Both callbacks hold references to locals of this function, and `played` is destroyed before
  // `game`. They are cleared so that nothing logged while the game shuts down can reach it.
  game.session->onLogLine = nullptr;
  game.session->onEvent = nullptr;
  return played;
}

TEST(KillCameraWindow, AMissionKeepsEveryEventOnItsFrameWithTheKillCameraOnOffOrSkipped) {
  const Played on = PlayFirstMission(true), off = PlayFirstMission(false), skipped = PlayFirstMission(true, true);
  EXPECT_GE(on.killCameras, 1) << "the last guard down is seen again";
  EXPECT_EQ(off.killCameras, 0);
  EXPECT_GT(on.framesDrawn, off.framesDrawn) << "the kill camera drew frames in which the game stood still";
  EXPECT_EQ(on.lines, off.lines);
  EXPECT_EQ(skipped.lines, off.lines);
  EXPECT_LT(skipped.framesDrawn, on.framesDrawn) << "the skipped kill camera drew fewer frames";
  // Looks only in on.lines, which is enough as the other two runs must equal it. Without these
  // checks three missions in which nothing happened would pass as equal.
  const auto said = [&](const std::string& words) {
    for (const std::string& line : on.lines)
      if (line.find(words) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(said("shot headshot")) << "the guards fell to aimed rounds";
  EXPECT_TRUE(said("event level_complete_1")) << "the mission was won, its ending delay run out";
}

}  // namespace
}  // namespace app
