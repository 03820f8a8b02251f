#pragma once
// The window host's window: SDL2 for the window and its events, an OpenGL 3.3 core context
// through libepoxy, Dear ImGui for the menus and the heads-up display, and the 3D world.
// It reads the engine's state and posts the same inputs a player's keys do in the terminal.
//
// The host tracks the pointer from the events it receives and feeds ImGui itself, so events
// pushed into SDL's queue (as tests do on the offscreen driver, which has no focus and no
// relative mouse mode) act exactly like a player's.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "HostProbes.h"
#include "platform/engine/Engine.h"
#include "profile/PlayerBindings.h"
#include "replay/ReplayFolder.h"
#include "window/GamepadControls.h"
#include "window/MenuFocus.h"
#include "window/KillCamera.h"
#include "window/DisplayOptions.h"
#include "window/MenuOverlay.h"
#include "window/SceneDraws.h"
#include "window/WidgetLayout.h"

struct ImFont;

namespace app {

class WorldRenderer;
class HudOverlay;
struct HudPlaces;
class PlayControls;
class PreviewOrbit;
class WindowAudio;
class SoundCaptions;

struct WindowSettings {
  int width = 1280;
  int height = 720;
  bool touch = false;       // the touch layout: stick, look area and on-screen buttons
  std::string contentDir;   // layout.json and materials.json
  std::string picturesDir;  // where F12 saves; empty: the current folder
  std::string aboutLine;    // the version, shown small in a corner of the menus
  // Opens an address the game asks for in the desktop's browser; false when it could not.
  // Empty: SDL's URL opener. Tests put a recording stand-in here.
  std::function<bool(const std::string&)> openAddress;
  // Pictures that come out the same on every run: each frame counts 1/60 s, whatever the
  // clock says, and the frame-time readout is left out.
  bool steadyClock = false;
  // The keys and pad buttons the player bound, which must outlive the window (the session's);
  // null: the window keeps its own, read from the engine's store.
  bindings::Bindings* bindings = nullptr;
  bindings::Bindings* padBindings = nullptr;
};

class GameWindow {
 public:
  // Throws std::runtime_error saying what could not be opened.
  GameWindow(engine::Engine& engine, AdScreen* ads, MissionProbe* mission, const WindowSettings& settings);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Handles every event waiting in SDL's queue.
  void PumpEvents();
  void HandleEvent(const SDL_Event& event);

  // One game frame of `seconds` (unless a full-screen ad holds the game), then drawn.
  void Step(float seconds);
  // One game frame of `seconds` without drawing: the play loop takes as many as wall time asks.
  // None while the kill camera holds the game.
  void Simulate(float seconds);
  // Whether the kill camera (KillCamera.h) holds the game now, once it has heard what the
  // rounds that landed since the last look did. A host that steps the game itself steps
  // nothing while it holds, and draws on until it lets go.
  bool KillCameraHolds();
  void SkipKillCamera() { killCamera_.Skip(); }
  // What ends a kill camera before it does anything else: a press bound to skip it (Space and
  // the left button unless rebound), Esc, Enter, a tap, or a click on its Skip button.
  bool SkipsKillCamera(const SDL_Event& event) const;
  const KillCamera& killCamera() const { return killCamera_; }
  // Draws what the engine holds now; the picture stays readable until Present().
  void Draw();
  void Present();
  // Waits until the drawing is done (the software renderer draws behind the calls): for benches.
  void Finish();

  bool closeRequested() const { return closeRequested_; }
  // Set when a profile write failed during play: its message, shown before the host exits 3.
  const std::string& fatalMessage() const { return fatalMessage_; }
  void ShowFatal(const std::string& message);

  // F9: keeps the last mission's replay; says what became of it.
  std::function<std::string()> onKeepReplay;
  // F8 in the menus: the replays list, from `listReplays`; a click on one asks `watchReplay`,
  // which says what became of it.
  std::function<std::vector<ReplayListing>()> listReplays;
  std::function<std::string(const ReplayListing&)> watchReplay;
  bool replaysShown() const { return replaysShown_; }

  // Watching a replay, from the frame it is first called: the mouse is never held for aiming,
  // `banner` stays at the top of the screen, and the world is seen from `freeCamera` (none:
  // the scene's camera, the player's view). The replay host handles the events itself.
  // `ended`, once the recording has played out, says how: the last state stays in view
  // without the game's screens and ads (which no one watching can answer), under a card saying it.
  void WatchReplay(std::string banner, std::optional<ViewCamera> freeCamera, std::string ended = {}) {
    watching_ = true;
    banner_ = std::move(banner);
    freeCamera_ = freeCamera;
    replayEnded_ = std::move(ended);
  }
  // Where the last frame drew the card of a replay that ended; zero-sized when none.
  LayoutRect replayEndedCard() const { return endedCard_; }

  // The frame last drawn, read back: RGBA rows from the top, width x height of the window.
  std::vector<std::uint8_t> ReadScreen(int& width, int& height) const;
  // Writes the frame last drawn as a PNG; returns an empty string or what went wrong.
  std::string SaveScreenshot(const std::string& path) const;

  // What the 3D pass drew at a window pixel: the object, or null for sky and ground.
  engine::GameObject* ObjectAt(int x, int y) const;
  int PixelsOf(const engine::GameObject* object) const;
  const std::vector<DrawnWidget>& drawnWidgets() const { return menus_->drawn(); }
  // Where the heads-up display and a banner stood in the last frame drawn.
  const HudPlaces& hudPlaces() const;
  LayoutRect bannerRect() const { return menus_->bannerRect(); }
  bool playing() const;                              // the mission is being played: mission input is live
  bool mouseAims() const { return relativeMouse_; }  // the mouse is held for aiming (relative mode asked for)
  float pointerX() const { return pointerX_; }       // where the host has the pointer, window pixels
  float pointerY() const { return pointerY_; }
  // The notice shown for a moment ("Opened: ADDRESS"), or empty.
  std::string notice() const { return engine_.time().unscaledTime < noticeUntil_ ? notice_ : std::string(); }
  SDL_Window* sdlWindow() const { return window_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const WorldRenderer& world() const { return *world_; }
  WorldRenderer& world() { return *world_; }
  PlayControls& controls() { return *controls_; }
  GamepadControls& gamepads() { return *pad_; }
  // The control a gamepad's d-pad has moved to on the menus now, or null.
  const DrawnWidget* padFocused() const;
  const bindings::Bindings& keys() const { return *keys_; }
  WindowAudio& audio() { return *audio_; }
  // The player's display options as the last frame applied them.
  const DisplayOptions& display() const { return display_; }
  // The size the body text's glyphs are made at, in pixels (the text size option's).
  float bodyFontSize() const { return bodyFontSize_; }

 private:
  // The window and its OpenGL 3.3 context; throws std::runtime_error saying what is missing.
  void OpenWithOpenGL(const WindowSettings& settings);
  void BeginImGuiFrame(float realSeconds);
  void SavePictureForPlayer();
  void UpdateMouseMode();
  void PressEscape();
  void PressPause();
  // While the Controls panel waits for a key: hands it the key, button or wheel turn pressed.
  bool OfferToControls(const SDL_Event& event);
  // A pad's wishes beyond the hands: a notice, the pause, a move or press on the menus.
  void AnswerPad(const GamepadControls::Asked& asked);
  std::vector<const DrawnWidget*> PadReachable() const;
  // What the player sees: which panels, dialogs and ads are up, and whether the mission is played.
  std::string ScreenShown() const;
  // A freed pointer left on a control moves to the nearest free place, so a click meant for the
  // mission does not press what appeared under it.
  void ParkPointer();
  void OpenAddresses();
  // Takes what ends the kill camera (SkipsKillCamera) and keeps the rest of the player's aiming
  // from the game while it shows; true when the event was its.
  bool HandleKillCameraEvent(const SDL_Event& event);
  void DrawKillCamera();
  // Over a watched replay that has ended, once no kill camera shows.
  void DrawReplayEnded(bool killShown);
  // Reads the stored display options and applies what changed since the last frame.
  void ApplyDisplayOptions(bool first);
  // The font atlas at the text size: glyphs made at that size stay sharp.
  void BuildFonts(int percent);

  engine::Engine& engine_;
  AdScreen* ads_;
  MissionProbe* mission_;
  long long landingsSeen_ = 0;     // rounds whose landing the window has shown
  const void* shooter_ = nullptr;  // the player whose fired rounds the window counts, and how many it has seen
  int firedSeen_ = 0;
  KillCamera killCamera_;
  float skipButton_[4] = {0, 0, 0, 0};  // the kill camera's Skip button as last drawn: left, top, right, bottom
  long long killsHeard_ = 0;            // rounds whose landing the kill camera has heard of
  float kickDegrees_ = 0;               // the last shot's recoil, and the game time it was fired
  double kickAt_ = 0;
  WindowSettings settings_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  void* frameFence_ = nullptr;  // the GL fence of the frame last presented
  bool imguiReady_ = false;
  bool imguiFramed_ = false;  // the backend has made its objects, the font texture among them
  ImFont* heading_ = nullptr;
  std::unique_ptr<MenuOverlay> menus_;
  std::unique_ptr<WorldRenderer> world_;
  std::unique_ptr<HudOverlay> hud_;
  bindings::Bindings ownKeys_, ownPadKeys_;  // when the settings bring none
  bindings::Bindings* keys_ = nullptr;
  bindings::Bindings* padKeys_ = nullptr;
  std::unique_ptr<PlayControls> controls_;
  std::unique_ptr<GamepadControls> pad_;
  MenuFocus padFocus_;                     // where the d-pad is on the menus
  std::unique_ptr<PreviewOrbit> preview_;  // drags and the wheel turning a preview camera
  std::unique_ptr<WindowAudio> audio_;
  std::unique_ptr<SoundCaptions> captions_;
  int width_ = 0, height_ = 0;
  bool closeRequested_ = false;
  bool relativeMouse_ = false;
  DisplayOptions display_;
  float bodyFontSize_ = 0;
  bool pictureWanted_ = false;  // F12 was pressed: save the next frame drawn
  std::string fatalMessage_;
  void DrawReplays();
  bool watching_ = false;  // a replay is being watched
  bool replaysShown_ = false;
  std::vector<ReplayListing> replays_;  // as the list was opened
  std::optional<ViewCamera> freeCamera_;
  std::string banner_;
  std::string replayEnded_;  // how a watched replay ended; empty while it plays
  LayoutRect endedCard_;
  std::string notice_;        // a passing message over the game ("Opened: ADDRESS", a picture not saved)
  double noticeUntil_ = 0.0;  // unscaled seconds of the engine's clock

  // The pointer as the events told it (ImGui is fed from here, not from SDL's global state).
  float pointerX_ = -1, pointerY_ = -1;
  bool buttonDown_[3] = {false, false, false};
  bool releasePending_[3] = {false, false, false};  // a release that came in the press's frame
  bool pressSeen_[3] = {false, false, false};       // ImGui saw the press in a frame
  float wheel_ = 0;
  // A press that began on another screen never presses what this one shows: it is kept from
  // the menus until its button is let go.
  std::string screenDrawn_;     // ScreenShown() as last drawn
  std::string pressScreen_[3];  // the screen each held button went down on
  bool stalePress_[3] = {false, false, false};
  bool parkPointer_ = false;  // the mouse was freed from aiming and the player has not moved it since
  std::string parkedOn_;      // the screen the pointer was last moved off the controls of
  size_t addressesOpened_ = 0;
  std::uint64_t lastCounter_ = 0;
};

}  // namespace app
