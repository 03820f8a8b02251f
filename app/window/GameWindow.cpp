#include "window/GameWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <stb_image_write.h>

#include "SoundCaptions.h"
#include "TextFormat.h"
#include "profile/PlayerRecordsManager.h"
#include "WidgetQuery.h"
#include "platform/fps/Player.h"
#include "window/HudOverlay.h"
#include "window/Materials.h"
#include "window/MenuTheme.h"
#include "window/PlayControls.h"
#include "window/WindowKeys.h"
#include "window/PreviewOrbit.h"
#include "window/WindowAudio.h"
#include "window/WorldRenderer.h"
#include "window/XErrorTrap.h"

#ifndef LONGSHOT_FONT_FILE
#define LONGSHOT_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace app {
namespace {

int MouseIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

GameWindow::GameWindow(engine::Engine& engine, AdScreen* ads, MissionProbe* mission, const WindowSettings& settings)
    : engine_(engine), ads_(ads), mission_(mission), settings_(settings) {
  namespace fs = std::filesystem;
  // Authored data first: a bad file is reported before any window opens.
  WidgetLayout layout = LoadWidgetLayout(fs::path(settings.contentDir) / "data" / "layout.json");
  MaterialTable materials = LoadMaterials(fs::path(settings.contentDir) / "data" / "materials.json");
  SkyLooks skies = LoadSkyLooks(fs::path(settings.contentDir) / "data" / "skies.json");
  ModelLibrary models = LoadModels(fs::path(settings.contentDir) / "data" / "models.json");

  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the game's own signal handling stays in force
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("no display for a window: ") + SDL_GetError());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  OpenWithOpenGL(settings);
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_GetDrawableSize(window_, &width_, &height_);

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  theme::Apply(ImGui::GetStyle());
  ImGui_ImplSDL2_InitForOpenGL(window_, context_);
  ImGui_ImplOpenGL3_Init("#version 330");
  imguiReady_ = true;

  // The device keeps its graphics settings between launches: the window starts with the
  // stored ones, and the settings screen changes them from then on.
  if (engine::Engine::CurrentOrNull() == &engine_) {
    engine_.device().SetQualityLevel(PlayerRecordsManager::GetQuality(), false);
    engine_.device().SetResolution(PlayerRecordsManager::GetResolution());
  }
  ApplyDisplayOptions(true);
  menus_ = std::make_unique<MenuOverlay>(engine_, ads_, std::move(layout));
  world_ = std::make_unique<WorldRenderer>(std::move(materials), std::move(skies), std::move(models));
  hud_ = std::make_unique<HudOverlay>(mission_);
  keys_ = settings.bindings ? settings.bindings : &ownKeys_;
  if (!keys_->inUse()) keys_->Use(WindowKeys(), engine_.store());
  controls_ = std::make_unique<PlayControls>(engine_, mission_, *keys_, settings.touch);
  padKeys_ = settings.padBindings ? settings.padBindings : &ownPadKeys_;
  if (!padKeys_->inUse()) padKeys_->Use(PadKeys(), engine_.store());
  pad_ = std::make_unique<GamepadControls>(*controls_, *padKeys_);
  preview_ = std::make_unique<PreviewOrbit>(engine_);
  audio_ = std::make_unique<WindowAudio>(fs::path(settings.contentDir) / "data" / "sounds.json");
  captions_ = std::make_unique<SoundCaptions>(settings.contentDir);
  lastCounter_ = SDL_GetPerformanceCounter();
}

void GameWindow::BuildFonts(int percent) {
  ImGuiIO& io = ImGui::GetIO();
  io.Fonts->Clear();
  const float scale = static_cast<float>(percent) / 100.0f;
  bodyFontSize_ = 22.0f * scale;
  heading_ = nullptr;
  if (std::filesystem::exists(LONGSHOT_FONT_FILE)) {
    io.Fonts->AddFontFromFileTTF(LONGSHOT_FONT_FILE, bodyFontSize_);
    heading_ = io.Fonts->AddFontFromFileTTF(LONGSHOT_FONT_FILE, 40.0f * scale);
  } else {
    ImFontConfig config;
    config.SizePixels = bodyFontSize_;
    io.Fonts->AddFontDefault(&config);
  }
  // The backend's texture of the old glyphs goes and one of the new is made; before the first
  // frame the backend makes it itself.
  if (!imguiFramed_) return;
  ImGui_ImplOpenGL3_DestroyFontsTexture();
  ImGui_ImplOpenGL3_CreateFontsTexture();
}

void GameWindow::ApplyDisplayOptions(bool first) {
  // Outside the game's own engine (a bench's bare window) the defaults stand.
  const DisplayOptions wanted =
      engine::Engine::CurrentOrNull() == &engine_ ? DisplayOptions::Stored() : DisplayOptions{};
  if (first || wanted.windowMode != display_.windowMode) {
    // A window that opens as a window needs no change; any other mode is asked of SDL.
    if (!first || wanted.windowMode != options::kWindowed)
      if (const std::string failed = ApplyWindowMode(window_, wanted.windowMode); !failed.empty()) {
        notice_ = "The window mode cannot be changed here: " + failed;
        noticeUntil_ = engine_.time().unscaledTime + 4.0;
      }
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
  }
  // Some drivers cannot turn the wait for the display off (or on); the game plays either way.
  if (first || wanted.vsync != display_.vsync) SDL_GL_SetSwapInterval(wanted.vsync ? 1 : 0);
  if (first || wanted.textSize != display_.textSize) BuildFonts(wanted.textSize);
  display_ = wanted;
}

void GameWindow::OpenWithOpenGL(const WindowSettings& settings) {
  const XErrorTrap trap;
  window_ = SDL_CreateWindow("Longshot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                             settings.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  const std::string windowWhy = window_ ? "" : SDL_GetError();
  if (window_) context_ = SDL_GL_CreateContext(window_);
  const std::string contextWhy = context_ ? "" : SDL_GetError();
  if (context_) SDL_GL_MakeCurrent(window_, context_);
  const std::string xError = trap.Caught(window_);
  if (context_ && xError.empty()) return;
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // Without a display there is no window at all; with one, what fails is OpenGL.
  if (!windowWhy.empty() && xError.empty()) throw std::runtime_error("the window cannot be opened: " + windowWhy);
  std::string why = "X error: " + xError;
  if (xError.empty()) why = contextWhy.empty() ? windowWhy : contextWhy;
  throw std::runtime_error("the window needs OpenGL 3.3, and no OpenGL driver here provides it (" + why +
                           "); install the graphics driver (Mesa's software one will do), or play in the terminal "
                           "with --terminal");
}

GameWindow::~GameWindow() {
  pad_.reset();  // its pads closed before SDL goes
  audio_.reset();
  if (context_) SDL_GL_MakeCurrent(window_, context_);
  if (frameFence_) glDeleteSync(static_cast<GLsync>(frameFence_));
  world_.reset();
  if (imguiReady_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
  if (relativeMouse_) SDL_SetRelativeMouseMode(SDL_FALSE);
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool GameWindow::playing() const {
  if (!mission_ || FullScreenAdShown(ads_) || !fatalMessage_.empty()) return false;
  if (engine_.time().timeScale < 0.5f || ModalShown(engine_)) return false;
  // The phase alone: a whole view (the map, the line of fire) is not needed to know it.
  return mission_->Phase() == "playing";
}

void GameWindow::ShowFatal(const std::string& message) {
  fatalMessage_ = message;
  controls_->Release();
  UpdateMouseMode();
}

void GameWindow::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

void GameWindow::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    closeRequested_ = true;
    return;
  }
  if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESIZED: SDL_GL_GetDrawableSize(window_, &width_, &height_); break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
      case SDL_WINDOWEVENT_MINIMIZED:
        // Away from the game mid-mission: pause it the way the player would.
        killCamera_.Skip();
        if (playing())
          if (engine::Ref<engine::Button> pause = FindButton(engine_, ads_, {kPauseId}, true))
            engine_.Post([pause] {
              if (pause) pause->Press();
            });
        controls_->Release();
        preview_->Release();
        break;
      default: break;
    }
    return;
  }
  if (killCamera_.showing() && HandleKillCameraEvent(event)) return;
  using PadMoment = GamepadControls::Moment;
  const PadMoment padMoment = killCamera_.showing() ? PadMoment::KillCamera
                              : playing()           ? PadMoment::Mission
                                                    : PadMoment::Menus;
  if (const GamepadControls::Asked asked = pad_->HandleEvent(event, padMoment); asked.taken) {
    AnswerPad(asked);
    return;
  }
  if (OfferToControls(event)) return;
  if (event.type == SDL_KEYDOWN && !event.key.repeat && !ImGui::GetIO().WantTextInput)
    if (const auto name = PressName(event)) {
      if (keys_->Is(bindings::Action::KeepReplay, *name) && onKeepReplay) {
        notice_ = onKeepReplay();
        noticeUntil_ = engine_.time().unscaledTime + 4.0;
        return;
      }
      if (keys_->Is(bindings::Action::Pause, *name) && playing()) {
        PressPause();
        return;
      }
    }
  if (event.type == SDL_KEYDOWN && !event.key.repeat) {
    switch (event.key.keysym.sym) {
      case SDLK_F12: pictureWanted_ = true; return;
      case SDLK_F8:
        if (replaysShown_ || (!playing() && listReplays)) {
          replaysShown_ = !replaysShown_;
          if (replaysShown_) replays_ = listReplays();
        }
        return;
      case SDLK_F11:
        // Kept like the options panel's choice, which the next frame applies.
        if (engine::Engine::CurrentOrNull() == &engine_) {
          options::Set(options::kWindowMode, ToggledWindowMode(display_.windowMode));
        } else {
          display_.windowMode = ToggledWindowMode(display_.windowMode);
          ApplyWindowMode(window_, display_.windowMode);
          SDL_GL_GetDrawableSize(window_, &width_, &height_);
        }
        return;
      case SDLK_F10: closeRequested_ = true; return;
      case SDLK_ESCAPE:
        if (!ImGui::GetIO().WantTextInput) {
          PressEscape();
          return;
        }
        break;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        if (!ImGui::GetIO().WantTextInput && menus_->AnswerDialog(true)) return;
        break;
      default: break;
    }
  }
  const bool isPlaying = playing();
  if (controls_->HandleEvent(event, isPlaying, width_, height_)) return;
  if (!isPlaying)
    preview_->HandleEvent(event, width_, height_, [this](float x, float y) {
      return !menus_->Covers(x, y) && !ModalShown(engine_) && fatalMessage_.empty();
    });

  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;  // the finger events carry touches
      // A move of the player's own (not our warp) means he has the pointer in hand.
      if (!relativeMouse_ &&
          (static_cast<float>(event.motion.x) != pointerX_ || static_cast<float>(event.motion.y) != pointerY_))
        parkPointer_ = false;
      pointerX_ = static_cast<float>(event.motion.x);
      pointerY_ = static_cast<float>(event.motion.y);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      const int i = MouseIndex(event.button.button);
      if (i < 0) return;
      pointerX_ = static_cast<float>(event.button.x);
      pointerY_ = static_cast<float>(event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        buttonDown_[i] = true;
        pressSeen_[i] = false;
        releasePending_[i] = false;
        pressScreen_[i] = screenDrawn_;
        stalePress_[i] = false;
      } else if (!pressSeen_[i] && buttonDown_[i]) {
        releasePending_[i] = true;  // ImGui must see the press before the release
      } else {
        buttonDown_[i] = false;
      }
      return;
    }
    case SDL_MOUSEWHEEL:
      if (event.wheel.which != SDL_TOUCH_MOUSEID) wheel_ += static_cast<float>(event.wheel.y);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
      // Outside play a finger is the pointer: a tap presses what it lands on.
      pointerX_ = event.tfinger.x * static_cast<float>(width_);
      pointerY_ = event.tfinger.y * static_cast<float>(height_);
      if (event.type == SDL_FINGERDOWN) {
        buttonDown_[0] = true;
        pressSeen_[0] = false;
        pressScreen_[0] = screenDrawn_;
        stalePress_[0] = false;
      } else if (!pressSeen_[0]) {
        releasePending_[0] = true;
      } else {
        buttonDown_[0] = false;
      }
      return;
    default:
      ImGui_ImplSDL2_ProcessEvent(&event);  // keys and typed text
      return;
  }
}

bool GameWindow::SkipsKillCamera(const SDL_Event& event) const {
  if (PressSkipsKillCamera(event, *keys_)) return true;
  // The Skip button drawn on the film is a button whatever the keys: a click on it always skips.
  if (event.type != SDL_MOUSEBUTTONDOWN || event.button.which == SDL_TOUCH_MOUSEID) return false;
  const auto x = static_cast<float>(event.button.x), y = static_cast<float>(event.button.y);
  return x >= skipButton_[0] && x <= skipButton_[2] && y >= skipButton_[1] && y <= skipButton_[3];
}

bool GameWindow::HandleKillCameraEvent(const SDL_Event& event) {
  if (SkipsKillCamera(event)) {
    killCamera_.Skip();
    return true;
  }
  switch (event.type) {
    case SDL_KEYDOWN:
      // The window's own keys (F8 to F12) work as ever; no mission key acts on a game that
      // stands still.
      return event.key.keysym.sym < SDLK_F8 || event.key.keysym.sym > SDLK_F12;
    case SDL_MOUSEBUTTONDOWN:  // neither fires nor raises the scope
    case SDL_MOUSEMOTION:
      if (!relativeMouse_ && event.motion.which != SDL_TOUCH_MOUSEID) {
        pointerX_ = static_cast<float>(event.motion.x);
        pointerY_ = static_cast<float>(event.motion.y);
      }
      return true;  // the view does not turn under the kill camera
    case SDL_MOUSEWHEEL:
    case SDL_FINGERMOTION: return true;
    default: return false;  // a key, button or finger let go still lets go
  }
}

const HudPlaces& GameWindow::hudPlaces() const { return hud_->places(); }

void GameWindow::PressPause() {
  if (engine::Ref<engine::Button> pause = FindButton(engine_, ads_, {kPauseId}, true))
    engine_.Post([pause] {
      if (pause) pause->Press();
    });
  controls_->Release();
}

bool GameWindow::OfferToControls(const SDL_Event& event) {
  if (!keys_->awaiting()) return false;
  const bool press = (event.type == SDL_KEYDOWN && !event.key.repeat) ||
                     (event.type == SDL_MOUSEBUTTONDOWN && event.button.which != SDL_TOUCH_MOUSEID) ||
                     event.type == SDL_MOUSEWHEEL;
  if (!press) return false;
  // The key goes to the panel alone: Esc gives up, anything else is offered (and maybe refused).
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE)
    keys_->Cancel();
  else if (const auto name = PressName(event))
    keys_->Offer(*name);
  return true;
}

std::vector<const DrawnWidget*> GameWindow::PadReachable() const {
  std::vector<const DrawnWidget*> reachable;
  const auto widgets = ReachableWidgets(engine_, ads_);
  for (const DrawnWidget& drawn : menus_->drawn()) {
    engine::Component* widget = drawn.widget.get();
    if (!widget || std::find(widgets.begin(), widgets.end(), widget) == widgets.end()) continue;
    const auto* button = dynamic_cast<engine::Button*>(widget);
    const auto* toggle = dynamic_cast<engine::Toggle*>(widget);
    const auto* slider = dynamic_cast<engine::Slider*>(widget);
    if ((button && button->interactable) || (toggle && toggle->interactable) || (slider && slider->interactable))
      reachable.push_back(&drawn);
  }
  return reachable;
}

const DrawnWidget* GameWindow::padFocused() const { return padFocus_.Focused(PadReachable()); }

void GameWindow::AnswerPad(const GamepadControls::Asked& asked) {
  if (asked.skipKillCamera) killCamera_.Skip();
  if (!asked.notice.empty()) {
    notice_ = asked.notice;
    noticeUntil_ = engine_.time().unscaledTime + 3.0;
  }
  if (asked.pause && playing()) PressPause();
  using Menu = GamepadControls::Asked::Menu;
  if (asked.menu == Menu::None || !fatalMessage_.empty()) return;
  if (asked.menu == Menu::Back) {
    PressEscape();
    return;
  }
  if (FullScreenAdShown(ads_)) {
    // A full-screen ad has no controls of ours: A watches what it offers, B closed it above.
    if (asked.menu == Menu::Press) ads_->Answer(AdAnswer::Watch);
    return;
  }
  const auto reachable = PadReachable();
  const DrawnWidget* focused = padFocus_.Focused(reachable);
  auto* slider = focused ? dynamic_cast<engine::Slider*>(focused->widget.get()) : nullptr;
  if (slider && (asked.menu == Menu::Left || asked.menu == Menu::Right)) {
    // Left and right move a slider the d-pad is on, as the terminal's arrows do.
    PostNudge(engine_, *slider, asked.menu == Menu::Right ? 1 : -1);
    return;
  }
  switch (asked.menu) {
    case Menu::Up: padFocus_.Move(MenuFocus::Way::Up, reachable); break;
    case Menu::Down: padFocus_.Move(MenuFocus::Way::Down, reachable); break;
    case Menu::Left: padFocus_.Move(MenuFocus::Way::Left, reachable); break;
    case Menu::Right: padFocus_.Move(MenuFocus::Way::Right, reachable); break;
    case Menu::Press: {
      if (!focused) {
        padFocus_.Move(MenuFocus::Way::Down, reachable);  // the first press shows where the focus is
        break;
      }
      PostPress(engine_, focused->widget.get());
      break;
    }
    default: break;
  }
}

void GameWindow::PressEscape() {
  if (playing()) {
    // Esc pauses the mission being played, whatever key is bound to pause besides.
    PressPause();
    return;
  }
  if (FullScreenAdShown(ads_)) {
    ads_->Answer(AdAnswer::Close);
    return;
  }
  // On menus and dialogs it is their way out: Cancel, Close, Back, Resume.
  if (!engine::Engine::CurrentOrNull() || !fatalMessage_.empty()) return;
  if (engine::Ref<engine::Button> out = EscapeButton(engine_, ads_))
    engine_.Post([out] {
      if (out) out->Press();
    });
}

std::string GameWindow::ScreenShown() const {
  std::string shown = playing() ? "playing" : "menus";
  if (FullScreenAdShown(ads_)) shown += " ad";
  // Panels by the objects that hold their widgets: a button coming or going on a panel
  // already up is the same screen.
  std::vector<const engine::GameObject*> panels;
  for (engine::Component* widget : ReachableWidgets(engine_, ads_)) {
    const engine::GameObject* panel = widget->gameObject().parent();
    if (std::find(panels.begin(), panels.end(), panel) == panels.end()) panels.push_back(panel);
  }
  for (const auto* panel : panels) shown += " " + std::to_string(reinterpret_cast<std::uintptr_t>(panel));
  return shown;
}

void GameWindow::ParkPointer() {
  // Each screen that comes before the player takes the mouse again (the failed countdown, an ad,
  // then the failed panel) gets the pointer moved off its controls.
  parkedOn_ = screenDrawn_;
  if (pointerX_ < 0 || !menus_->Covers(pointerX_, pointerY_)) return;
  // Rings of places around the pointer, nearest first, kept a little clear of every control.
  const float step = static_cast<float>(height_) / 30.0f, clear = step;
  const auto free = [&](float x, float y) {
    if (x < clear || y < clear || x > static_cast<float>(width_) - clear || y > static_cast<float>(height_) - clear)
      return false;
    for (float dx : {-clear, 0.0f, clear})
      for (float dy : {-clear, 0.0f, clear})
        if (menus_->Covers(x + dx, y + dy)) return false;
    return true;
  };
  for (int ring = 1; ring < 60; ++ring)
    for (int k = 0; k < 8 * ring; ++k) {
      const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(8 * ring);
      const float x = pointerX_ + std::cos(a) * step * static_cast<float>(ring);
      const float y = pointerY_ + std::sin(a) * step * static_cast<float>(ring);
      if (!free(x, y)) continue;
      pointerX_ = x;
      pointerY_ = y;
      SDL_WarpMouseInWindow(window_, static_cast<int>(x), static_cast<int>(y));
      return;
    }
}

void GameWindow::OpenAddresses() {
  const auto& opened = engine_.device().openedAddresses;
  for (; addressesOpened_ < opened.size(); ++addressesOpened_) {
    const std::string& address = opened[addressesOpened_];
    const bool done = settings_.openAddress ? settings_.openAddress(address) : SDL_OpenURL(address.c_str()) == 0;
    notice_ = (done ? "Opened: " : "Could not open: ") + address;
    noticeUntil_ = engine_.time().unscaledTime + 4.0;
  }
}

void GameWindow::UpdateMouseMode() {
  const bool wanted = playing() && !controls_->touch() && !watching_;
  if (wanted == relativeMouse_) return;
  relativeMouse_ = wanted;
  parkPointer_ = !wanted;
  parkedOn_.clear();
  // Fails quietly where there is no relative mode (the offscreen driver): motion deltas still turn the view.
  SDL_SetRelativeMouseMode(wanted ? SDL_TRUE : SDL_FALSE);
}

bool GameWindow::KillCameraHolds() {
  if (mission_)
    for (const ShotSeen& shot : mission_->LandingsSince(killsHeard_))
      if (shot.killed)
        killCamera_.Offer(shot, NoGuardStanding(*mission_), KillCameraCue::Wanted(), engine_.time().unscaledTime);
  // A full-screen ad or a failed write takes the screen: nothing is left to look back on.
  if (FullScreenAdShown(ads_) || !fatalMessage_.empty()) killCamera_.Skip();
  return killCamera_.showing();
}

void GameWindow::Simulate(float seconds) {
  if (KillCameraHolds()) return;  // the game stands still while the kill camera looks back
  const bool isPlaying = playing();
  pad_->Update(isPlaying, seconds);
  controls_->Update(isPlaying);
  if (!FullScreenAdShown(ads_)) engine_.Frame(seconds);
}

void GameWindow::Step(float seconds) {
  Simulate(seconds);
  Draw();
  Present();
}

void GameWindow::BeginImGuiFrame(float realSeconds) {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width_), static_cast<float>(height_));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  io.DeltaTime = std::max(1e-4f, realSeconds);
  // The pointer as our events saw it; none while the mouse aims.
  const bool aiming = playing();
  io.MousePos = aiming || pointerX_ < 0 ? ImVec2(-FLT_MAX, -FLT_MAX) : ImVec2(pointerX_, pointerY_);
  const std::string shown = ScreenShown();
  for (int i = 0; i < 3; ++i) {
    if (buttonDown_[i] && pressScreen_[i] != shown) stalePress_[i] = true;
    io.MouseDown[i] = buttonDown_[i] && !aiming && !stalePress_[i];
    if (buttonDown_[i]) pressSeen_[i] = true;
    if (releasePending_[i] && pressSeen_[i]) {
      buttonDown_[i] = false;  // released next frame
      releasePending_[i] = false;
    }
  }
  io.MouseWheel = aiming ? 0.0f : wheel_;
  wheel_ = 0;
  screenDrawn_ = shown;
  ImGui::NewFrame();
  imguiFramed_ = true;
}

void GameWindow::Draw() {
  SDL_GL_MakeCurrent(window_, context_);
  const std::uint64_t counter = SDL_GetPerformanceCounter();
  const float realSeconds = settings_.steadyClock ? 1.0f / 60.0f
                                                  : static_cast<float>(counter - lastCounter_) /
                                                        static_cast<float>(SDL_GetPerformanceFrequency());
  lastCounter_ = counter;
  ApplyDisplayOptions(false);
  UpdateMouseMode();
  audio_->Update(engine_, realSeconds);
  bool killShown = KillCameraHolds();
  if (killShown) {
    killCamera_.Advance(realSeconds);
    killShown = killCamera_.showing();
  }
  captions_->Update(engine_);

  WorldFrame frame;
  frame.windowWidth = width_;
  frame.windowHeight = height_;
  frame.magnification = controls_->Magnification();
  // Rounds fired since the last frame, by whatever fired them (a click, a script, a replay).
  if (const auto* player = engine::Engine::CurrentOrNull() ? engine_.FindFirstActive<fps::Player>() : nullptr) {
    if (player == shooter_) frame.fired = std::max(0, player->shots.fired - firedSeen_);
    shooter_ = player;
    firedSeen_ = player->shots.fired;
  } else {
    shooter_ = nullptr;
  }
  if (mission_) frame.guards = mission_->Guards();
  frame.camera = freeCamera_;
  frame.renderScale = static_cast<float>(display_.renderScale) / 100.0f;
  if (killShown) {
    frame.camera = killCamera_.Camera();
    frame.extras = killCamera_.Draws();
  }
  if (mission_) {
    // The view turns with the aim's drift, so the crosshair shows where a round leaves for, and
    // a shot kicks it up and lets it settle back over a tenth of a second of game time.
    frame.swayMils = mission_->SwayMils();
    const double now = engine_.time().time;
    if (frame.fired > 0) {
      kickDegrees_ = mission_->RecoilDegrees();
      kickAt_ = now;
    }
    frame.recoilDegrees = kickDegrees_ * std::exp(-static_cast<float>(now - kickAt_) / 0.1f);
  }
  bool landed = false;  // a round that struck something that took the hit
  std::string shotWords;
  // Under the kill camera the landing's marker and words wait for the player's own view.
  if (mission_ && !killShown)
    for (const ShotSeen& shot : mission_->LandingsSince(landingsSeen_)) {
      landed = landed || (shot.word != "miss" && shot.word != "hit");
      shotWords = ShotFeedback(shot, shot.killed && NoGuardStanding(*mission_));
      frame.landings.push_back(shot);
    }
  world_->Render(engine_, frame);

  BeginImGuiFrame(realSeconds);
  HudFrame hud;
  hud.width = static_cast<float>(width_);
  hud.height = static_cast<float>(height_);
  hud.magnification = world_->lastDraws().camera.playerView ? frame.magnification : 1.0f;
  hud.frameMilliseconds = settings_.steadyClock ? -1.0f : realSeconds * 1000.0f;
  hud.shotLanded = landed;
  hud.shotWords = shotWords;
  hud.now = engine_.time().unscaledTime;
  hud.viewProjection = world_->viewProjection();
  hud.worldShown = world_->lastDraws().camera.found;
  // A replay's free camera looks over the field, not through the player's eyes: without his
  // crosshair, scope, readouts and buttons, under the replay's own banner alone.
  hud.fieldView = watching_ && (freeCamera_.has_value() || !replayEnded_.empty());
  hud.colourBlind = display_.colourBlind;
  hud.textScale = static_cast<float>(display_.textSize) / 100.0f;
  if (display_.captions) hud.captions = captions_->Shown(engine_.time().unscaledTime);
  if (killShown) {
    // The mission's widgets are left as they are (the zoom slider keeps its place), only not drawn.
    DrawKillCamera();
  } else {
    hud_->Draw(engine_, *ImGui::GetBackgroundDrawList(), hud);
    if (controls_->touch() && playing() && !hud.fieldView)
      controls_->DrawTouch(*ImGui::GetBackgroundDrawList(), width_, height_);
    if (hud.fieldView)
      menus_->DrawNone();
    else
      menus_->Draw(static_cast<float>(width_), static_cast<float>(height_), realSeconds, heading_,
                   hud_->messageWidget(), !playing());
  }
  DrawReplayEnded(killShown);
  OpenAddresses();
  if (parkPointer_ && screenDrawn_ != parkedOn_) ParkPointer();
  // The build a player quotes in a report, out of the way in the menus' lower left corner: not
  // over a mission's ending or a kill camera.
  if (!playing() && !killShown && !(mission_ && mission_->InputCounts()) && !settings_.aboutLine.empty())
    ImGui::GetForegroundDrawList()->AddText(ImGui::GetFont(), 15.0f, ImVec2(8.0f, static_cast<float>(height_) - 21.0f),
                                            IM_COL32(255, 255, 255, 120), settings_.aboutLine.c_str());
  if (replaysShown_) DrawReplays();
  if (const DrawnWidget* focused = playing() || pad_->connected() == 0 ? nullptr : padFocused()) {
    const LayoutRect& r = focused->rect;
    ImGui::GetForegroundDrawList()->AddRect(ImVec2(r.x - 3, r.y - 3), ImVec2(r.x + r.width + 3, r.y + r.height + 3),
                                            IM_COL32(255, 214, 90, 255), 6.0f, 0, 3.0f);
  }
  if (!banner_.empty()) {
    // The top left corner: clear of the pause button and of the result panels in the middle.
    ImGui::SetNextWindowPos(ImVec2(12.0f, 12.0f));
    ImGui::Begin("##banner", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize);
    for (std::size_t at = 0; at <= banner_.size();) {
      const std::size_t end = std::min(banner_.find('\n', at), banner_.size());
      ImGui::TextUnformatted(SanitizeForTerminal(banner_.substr(at, end - at)).c_str());
      at = end + 1;
    }
    ImGui::End();
  }
  if (!notice_.empty() && engine_.time().unscaledTime < noticeUntil_) {
    ImGui::SetNextWindowPos(ImVec2(width_ * 0.5f, 60.0f), 0, ImVec2(0.5f, 0.0f));
    ImGui::Begin("##notice", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::TextUnformatted(SanitizeForTerminal(notice_).c_str());
    ImGui::End();
  }
  if (!fatalMessage_.empty()) {
    ImGui::SetNextWindowPos(ImVec2(width_ * 0.5f, height_ * 0.5f), 0, ImVec2(0.5f, 0.5f));
    ImGui::Begin("##fatal", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::TextUnformatted(SanitizeForTerminal(fatalMessage_).c_str());
    ImGui::End();
  }
  ImGui::Render();
  glViewport(0, 0, width_, height_);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void GameWindow::DrawKillCamera() {
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  const float bar = h * 0.1f;
  // Black bars above and below: the film of the shot, not the player's own view.
  list.AddRectFilled(ImVec2(0, 0), ImVec2(w, bar), IM_COL32(0, 0, 0, 255));
  list.AddRectFilled(ImVec2(0, h - bar), ImVec2(w, h), IM_COL32(0, 0, 0, 255));
  ImFont* font = ImGui::GetFont();
  const float big = bar * 0.42f, small = bar * 0.3f;
  list.AddText(heading_ ? heading_ : font, big, ImVec2(w * 0.04f, (bar - big) / 2), IM_COL32(255, 196, 84, 255),
               "KILL CAM");
  const std::string caption = SanitizeForTerminal(killCamera_.cue().caption());
  list.AddText(font, small, ImVec2(w * 0.04f, h - bar + (bar - small) / 2), IM_COL32(235, 235, 228, 255),
               caption.c_str());
  // How far the round has flown, a thin line along the lower bar's top edge.
  list.AddRectFilled(ImVec2(0, h - bar), ImVec2(w * killCamera_.cue().flown(), h - bar + 3.0f),
                     IM_COL32(255, 196, 84, 200));
  // The Skip button names the first key bound to skip (a click on it or a tap anywhere skips too).
  const auto& keys = keys_->Keys(bindings::Action::SkipKillCamera);
  const std::string skip = keys.empty() ? std::string("Skip") : "Skip  (" + SanitizeForTerminal(keys.front()) + ")";
  const ImVec2 size = font->CalcTextSizeA(small, FLT_MAX, 0, skip.c_str());
  const ImVec2 at(w * 0.96f - size.x, h - bar + (bar - size.y) / 2);
  const ImVec2 from(at.x - 14, at.y - 8), to(at.x + size.x + 14, at.y + size.y + 8);
  skipButton_[0] = from.x, skipButton_[1] = from.y, skipButton_[2] = to.x, skipButton_[3] = to.y;
  list.AddRect(from, to, IM_COL32(235, 235, 228, 200), 6.0f, 0, 2.0f);
  list.AddText(font, small, at, IM_COL32(235, 235, 228, 255), skip.c_str());
}

void GameWindow::DrawReplayEnded(bool killShown) {
  endedCard_ = {};
  if (!watching_ || replayEnded_.empty() || killShown) return;
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  const float scale = std::max(0.5f, std::min(w / 1280.0f, h / 720.0f));
  // Over the middle of the player's last view; low out of the way while a free camera flies.
  const bool flying = freeCamera_.has_value();
  if (!flying) list.AddRectFilled(ImVec2(0, 0), ImVec2(w, h), theme::kDim);
  ImFont* font = ImGui::GetFont();
  ImFont* big = heading_ ? heading_ : font;
  const float headingSize = big->FontSize * scale, bodySize = font->FontSize * scale;
  const std::string said = SanitizeForTerminal(replayEnded_);
  const char* heading = "Replay ended";
  const char* keys = "Esc leaves   C looks round the field";
  const float width = std::max({big->CalcTextSizeA(headingSize, FLT_MAX, 0, heading).x,
                                font->CalcTextSizeA(bodySize, FLT_MAX, 0, said.c_str()).x,
                                font->CalcTextSizeA(bodySize, FLT_MAX, 0, keys).x});
  const float height = headingSize + bodySize * 2.6f;
  const LayoutRect card{(w - width) / 2, flying ? h - height - 40 * scale : (h - height) / 2, width, height};
  theme::DrawCard(list, card, 18 * scale, scale, true);
  list.AddText(big, headingSize, ImVec2(card.x, card.y), IM_COL32(240, 240, 235, 255), heading);
  list.AddText(font, bodySize, ImVec2(card.x, card.y + headingSize + bodySize * 0.2f), theme::kAccent, said.c_str());
  list.AddText(font, bodySize, ImVec2(card.x, card.y + headingSize + bodySize * 1.5f), IM_COL32(200, 200, 190, 255),
               keys);
  endedCard_ = card;
}

void GameWindow::DrawReplays() {
  ImGui::SetNextWindowPos(ImVec2(width_ * 0.5f, height_ * 0.5f), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSize(ImVec2(std::min(720.0f, width_ * 0.9f), std::min(480.0f, height_ * 0.8f)),
                           ImGuiCond_Appearing);
  bool open = true;
  ImGui::SetNextWindowBgAlpha(1.0f);  // the menu's buttons must not show through the list
  ImGui::Begin("Replays (F8 closes)", &open, ImGuiWindowFlags_NoCollapse);
  if (replays_.empty()) ImGui::TextUnformatted("No replays yet: every mission you play is kept here.");
  ImGui::TextDisabled("Click one to watch it in a window of its own. * kept: never pruned.");
  for (std::size_t i = 0; i < replays_.size(); ++i) {
    const ReplayListing& listing = replays_[i];
    const std::string line = std::string(listing.kept ? "* " : "  ") + SanitizeForTerminal(listing.title) + "   " +
                             listing.outcome + "##replay" + std::to_string(i);
    if (ImGui::Selectable(line.c_str()) && watchReplay) {
      notice_ = watchReplay(listing);
      noticeUntil_ = engine_.time().unscaledTime + 4.0;
    }
  }
  ImGui::End();
  if (!open) replaysShown_ = false;
}

void GameWindow::Present() {
  // F12's picture is the frame just drawn, read before the swap leaves it undefined.
  if (pictureWanted_) {
    pictureWanted_ = false;
    SavePictureForPlayer();
  }
  SDL_GL_SwapWindow(window_);
  // One frame in flight at most: nothing else paces a software rasteriser, which would queue
  // dozens of frames ahead and hold gigabytes of binned triangles for them.
  if (frameFence_) {
    auto* fence = static_cast<GLsync>(frameFence_);
    glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
    glDeleteSync(fence);
  }
  frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GameWindow::Finish() { glFinish(); }

std::vector<std::uint8_t> GameWindow::ReadScreen(int& width, int& height) const {
  width = width_;
  height = height_;
  std::vector<std::uint8_t> pixels(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL reads from the bottom row up; pictures go top down.
  const size_t row = static_cast<size_t>(width_) * 4;
  for (int y = 0; y < height_ / 2; ++y)
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)),
                     pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y + 1)),
                     pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height_ - 1 - y)));
  return pixels;
}

std::string GameWindow::SaveScreenshot(const std::string& path) const {
  int w = 0, h = 0;
  std::vector<std::uint8_t> pixels = ReadScreen(w, h);
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // a picture, not a mask
  // Encoded in memory and written here, so a full disk is noticed: the file library's own
  // writer does not look at what its writes return.
  std::string png;
  const auto append = [](void* to, void* data, int size) {
    static_cast<std::string*>(to)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &png, w, h, 4, pixels.data(), w * 4))
    return "cannot make the screenshot " + EscapeControls(path);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return "cannot write the screenshot " + EscapeControls(path) + ": " + std::strerror(errno);
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  const int error = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored))
      std::filesystem::remove(path, ignored);  // no empty picture left
    return "cannot write the screenshot " + EscapeControls(path) + ": " + std::strerror(written ? errno : error);
  }
  return {};
}

void GameWindow::SavePictureForPlayer() {
  namespace fs = std::filesystem;
  fs::path folder = settings_.picturesDir.empty() ? fs::current_path() : fs::path(settings_.picturesDir);
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  fs::path file = folder / ("longshot-" + std::string(stamp) + ".png");
  for (int n = 2; fs::exists(file); ++n)
    file = folder / ("longshot-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
  const std::string failed = SaveScreenshot(file.string());
  if (failed.empty()) {
    std::cout << "screenshot: " << EscapeControls(file.string()) << std::endl;
    return;
  }
  // The player sees why there is no picture; the game goes on.
  std::cerr << "longshot: " << failed << std::endl;
  notice_ = failed;
  noticeUntil_ = engine_.time().unscaledTime + 4.0;
}

engine::GameObject* GameWindow::ObjectAt(int x, int y) const { return world_->ObjectAt(x, y); }

int GameWindow::PixelsOf(const engine::GameObject* object) const { return world_->PixelsOf(object); }

}  // namespace app
