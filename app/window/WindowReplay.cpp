/*
 * Plays a recorded mission in the window at the viewer's pace and checks its result against the
 * recording. Each turn of WindowReplay::Run handles events, plays the steps due, moves the free
 * camera and draws. Input reaches only the replay's controls, the camera and the window, never the
 * mission. A failure in the player is kept in problem_, which stops the stepping but leaves the
 * window open with the reason on screen until the viewer leaves.
 */
#include "window/WindowReplay.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <thread>

#include <SDL.h>
#include <glm/gtc/quaternion.hpp>

#include "ExitCodes.h"
#include "Options.h"
#include "Session.h"
#include "playback/ReplayControls.h"
#include "playback/ReplayHost.h"
#include "playback/ReplayPlayer.h"
#include "window/GameWindow.h"
#include "window/WindowKeys.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// A camera flown about the mission, starting where the player's eye was.
class FreeCamera {
 public:
  void StartAt(const ViewCamera& from) {
    camera_ = from;
    camera_.playerView = false;
    // Forward is +z, so yaw is the angle of (x, z): a view along +x gives atan2(1, 0), a quarter
    // turn.
    const glm::vec3 forward = from.rotation * glm::vec3(0, 0, 1);
    yaw_ = std::atan2(forward.x, forward.z);
    // Rounding can push forward.y just past 1, where asin gives NaN; the clamp prevents that.
    pitch_ = std::asin(std::clamp(forward.y, -1.0f, 1.0f));
    // Turning by nothing rebuilds the rotation from yaw and pitch alone, which drops any roll and
    // applies the pitch limit.
    Turn(0, 0);
  }
  void Turn(float dYaw, float dPitch) {
    yaw_ += dYaw;
    // The limit of 1.5 radians, about 86 degrees, stops short of straight up or down, so the view
    // cannot tip over backwards.
    pitch_ = std::clamp(pitch_ + dPitch, -1.5f, 1.5f);
    // A positive turn about x tips +z downwards, hence the minus sign to make positive pitch look
    // up.
    camera_.rotation = glm::angleAxis(yaw_, glm::vec3(0, 1, 0)) * glm::angleAxis(-pitch_, glm::vec3(1, 0, 0));
  }
  // The direction is in the camera's own axes, so flying forward while looking up also climbs.
  void Fly(const glm::vec3& along, float metres) { camera_.position += camera_.rotation * along * metres; }
  const ViewCamera& camera() const { return camera_; }

 private:
  ViewCamera camera_;
  float yaw_ = 0, pitch_ = 0;  // radians; yaw clockwise from +z seen from above, pitch up
};

class WindowReplay {
 public:
  WindowReplay(Session& session, GameWindow& window, Replay replay)
      : session_(session), window_(window), recorded_(replay.hash), player_(session, std::move(replay)) {}

  int Run() {
    // A replay that cannot begin still enters the loop, so the viewer can read why.
    try {
      player_.Begin();
    } catch (const ReplayError& e) {
      problem_ = e.what();
    }
    // The keys the player had bound when it was recorded: the profile played back is that one.
    session_.bindings().Use(WindowKeys(), session_.engine().store());
    auto last = Clock::now();
    while (!quit_) {
      HandleEvents();
      const auto now = Clock::now();
      const double seconds = std::chrono::duration<double>(now - last).count();
      last = now;
      // The kill camera holds the recorded mission as it holds a played one.
      if (!window_.KillCameraHolds()) PlaySteps(controls_.StepsFor(seconds));
      // After a stall the camera moves at most a tenth of a second's worth: 0.8 m, or 2.4 m with
      // Shift.
      Fly(static_cast<float>(std::min(seconds, 0.1)));
      window_.WatchReplay(Banner(), free_ ? std::optional<ViewCamera>(camera_.camera()) : std::nullopt, Ended());
      window_.Draw();
      window_.Present();
      // The wait counts from the start of the turn, giving about 60 frames a second. A turn that
      // has already taken longer does not sleep.
      std::this_thread::sleep_until(now + std::chrono::microseconds(16667));
    }
    // Leaving before the end is no divergence: the hash is compared only once the player has
    // finished. A stored problem fails the run either way.
    return problem_.empty() && (!player_.finished() || player_.ending()->hash == recorded_) ? 0 : kExitReplayDiverged;
  }

 private:
  void PlaySteps(int steps) {
    for (int i = 0; i < steps && problem_.empty() && !player_.finished(); ++i) {
      try {
        // A step may report several lines; only the latest is kept for the banner.
        for (auto& line : player_.Step()) lastShot_ = std::move(line);
      } catch (const ReplayError& e) {
        problem_ = e.what();
      }
      // The step just played may have started a kill camera. The steps left in this batch are
      // dropped so the mission does not run on beneath it.
      if (window_.KillCameraHolds()) break;
    }
  }

  void HandleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      // The skipping press is used up here. Otherwise Space, bound by default to both actions,
      // would also pause the replay.
      if (window_.killCamera().showing() && window_.SkipsKillCamera(event)) {
        window_.SkipKillCamera();
        continue;
      }
      switch (event.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
          if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
          // Only the window's size: losing the focus must not pause the recorded mission.
          if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)
            window_.HandleEvent(event);
          break;
        case SDL_KEYDOWN: Key(event); break;
        case SDL_MOUSEMOTION:
          // The camera turns only while a mouse button is held, by 0.005 radians a pixel: a drag
          // of 100 pixels turns it half a radian. Screen y grows downwards, so its sign is
          // flipped.
          if (free_ && event.motion.state != 0)
            camera_.Turn(static_cast<float>(event.motion.xrel) * 0.005f,
                         -static_cast<float>(event.motion.yrel) * 0.005f);
          break;
        default: break;
      }
    }
  }

  void Key(const SDL_Event& event) {
    switch (event.key.keysym.sym) {
      case SDLK_ESCAPE: quit_ = true; return;
      case SDLK_F11:
      case SDLK_F12: window_.HandleEvent(event); return;  // full screen, a picture
      default: break;
    }
    // The rest are the player's replay keys; a held one repeats (a step key held steps on).
    const auto name = PressName(event);
    // Press is given every named key, but only the camera switch needs work here, because the
    // camera belongs to this class.
    if (name && controls_.Press(session_.bindings(), *name) == bindings::Action::ReplayCamera) {
      free_ = !free_;
      // Each switch to the free camera starts again from the player's present eye; an earlier
      // flight is not resumed.
      if (free_) camera_.StartAt(FindViewCamera(session_.engine()));
    }
  }

  // The free camera flies at 8 m/s while its keys are held (24 with Shift).
  void Fly(float seconds) {
    if (!free_) return;
    // The state is as fresh as the last event pump, which HandleEvents did earlier in the turn.
    // Scancodes are places on the keyboard, so these keys keep their positions on any layout.
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    const float metres = seconds * ((keys[SDL_SCANCODE_LSHIFT] || keys[SDL_SCANCODE_RSHIFT]) ? 24.0f : 8.0f);
    const auto held = [keys](SDL_Scancode code) { return keys[code] ? 1.0f : 0.0f; };
    // Opposite keys held together cancel out, and the zero vector then means no movement.
    const glm::vec3 along(held(SDL_SCANCODE_D) - held(SDL_SCANCODE_A), held(SDL_SCANCODE_R) - held(SDL_SCANCODE_F),
                          held(SDL_SCANCODE_W) - held(SDL_SCANCODE_S));
    if (along != glm::vec3(0)) camera_.Fly(along, metres);
  }

  // How the recording ended, once it has: empty while it plays on.
  std::string Ended() const {
    if (!problem_.empty()) return "It left its recorded mission: " + problem_;
    if (!player_.finished()) return {};
    // The ending is read only after the finished() check above.
    const auto& ending = *player_.ending();
    const std::string how = ending.outcome == "completed" ? "Mission complete"
                            : ending.outcome == "failed"  ? "Mission failed"
                                                          : "It stopped " + ending.outcome;
    return how + (ending.hash == recorded_ ? ", as recorded" : ", NOT as it was recorded");
  }

  std::string Banner() const {
    std::string line = "Replay: " + player_.replay().scene + "   step " + std::to_string(player_.step()) + " of " +
                       std::to_string(player_.steps()) + "   " + controls_.Describe() +
                       (free_ ? "   free camera" : "   player's view");
    if (!lastShot_.empty()) line += "\nLast " + lastShot_;
    if (!problem_.empty()) return line + "\nIt left its recorded mission: " + problem_;
    if (player_.finished()) {
      const auto& ending = *player_.ending();
      line += "\nEnded " + ending.outcome + (ending.hash == recorded_ ? ", as recorded" : ", NOT as it was recorded");
    }
    line += "\n";
    // The flying hint is hung on the help item whose text ends in "camera", so it depends on that
    // wording.
    for (const std::string& item : ReplayControls::Help(session_.bindings()))
      line += item + (item.ends_with("camera") && free_ ? " (W A S D R F fly, drag to look)" : "") + "   ";
    return line + "Esc leave";
  }

  Session& session_;
  GameWindow& window_;
  // Has to stay declared before player_: members are initialised in this order, and the hash must
  // be copied before the replay is moved into the player.
  std::string recorded_;
  ReplayPlayer player_;
  ReplayControls controls_;
  FreeCamera camera_;
  bool free_ = false;
  bool quit_ = false;
  std::string lastShot_;
  // Empty while all goes well. Once set it is not cleared, so no further step plays and Run
  // returns kExitReplayDiverged.
  std::string problem_;
};

}  // namespace

int RunWindowReplay(Session& session, GameWindow& window, const HostOptions& options) {
  Replay replay;
  // A replay that fails to load ends here with the loader's own exit code, before anything is
  // played.
  if (const int code = LoadReplay(options, replay, std::cerr)) return code;
  WindowReplay play(session, window, std::move(replay));
  return play.Run();
}

}  // namespace app
