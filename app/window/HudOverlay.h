#pragma once
// The heads-up display over the 3D view (the clock is the game's own time bar): health (the game's own readout shows
// the weapon, ammo and reserve), what the guards know together, a small mark over each guard in plain view (its
// colour and sign say what he knows), the minimap when the level uses one, messages, the crosshair, a hit marker when a
// shot lands, a red flash toward where incoming fire came from, the frame time, and through the scope a dark surround
// with a reticle.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "HostProbes.h"
#include "platform/engine/Engine.h"
#include "window/WidgetLayout.h"

struct ImDrawList;

namespace app {

struct HudPalette;
struct HudFrame {
  float width = 0, height = 0;
  float magnification = 1.0f;
  float frameMilliseconds = 0;        // negative: not shown
  bool shotLanded = false;            // a shot fired this frame damaged what it struck
  std::string shotWords;              // what the round that landed this frame did (ShotFeedback); empty: none landed
  double now = 0;                     // real seconds
  glm::mat4 viewProjection{1.0f};     // the world as drawn this frame, to clip space
  bool worldShown = false;            // a camera drew the world: marks may stand over it
  bool fieldView = false;             // a replay's free camera: the field alone, no crosshair or readouts
  bool colourBlind = false;           // the palette told apart with colour blindness
  std::vector<std::string> captions;  // the sounds of the last moments, in words, oldest first
  float textScale = 1.0f;             // the player's text size, over the normal
};

// The short line a landed round earns under the crosshair: "Headshot", "Kill", "Target down"
// (the kill of the last guard standing), "Hit", "Boom", or where a miss went at its distance,
// "Miss: 0.4 m high, 0.2 m left".
std::string ShotFeedback(const ShotSeen& shot, bool lastGuard);

// Where the last frame put what it drew, so a check can hold it clear of the widgets.
struct HudPlaces {
  float scopeRadius = 0;  // pixels, centred on the view; 0 while not through the scope
  std::vector<LayoutRect> messages;
  LayoutRect minimap;  // zero-sized when not drawn
  LayoutRect frameTime;
  LayoutRect health;        // its words and bar
  LayoutRect wind;          // its dial and speed
  LayoutRect alarm;         // what the guards know, over the health; zero-sized when not drawn
  LayoutRect betweenShots;  // "Chambering" or "Reloading" and its bar; zero-sized when not drawn
  // In the glass, zero-sized when not drawn: the range under the reticle, the zero's line at
  // the glass's foot (its gap on the post) and the breath held.
  LayoutRect range, zero, breath;
  std::vector<LayoutRect> captions;
  std::vector<LayoutRect> guardMarks;  // each guard's number over his wedge
  std::vector<LayoutRect> milNumbers;  // the reticle's numbers down the post
};

class HudOverlay {
 public:
  explicit HudOverlay(MissionProbe* mission) : mission_(mission) {}
  void Draw(engine::Engine& engine, ImDrawList& list, const HudFrame& frame);
  // The game's widget whose words the last frame drew as messages (the menus leave it out).
  const engine::Component* messageWidget() const { return messageWidget_; }
  const HudPlaces& places() const { return places_; }

  static constexpr float kCrosshairReach = 10.0f;  // pixels from the centre the crosshair spans
  static constexpr float kScopeFrom = 1.01f;       // magnification from which the scope shows
  static constexpr float kScopeGlass = 0.42f;      // the scope's radius over the view's height
  static constexpr float kMarkAbove = 0.45f;       // metres over a guard's head his mark stands
  // How many pixels a mil spans on a window `height` pixels high at the magnification.
  static float PixelsPerMil(float height, float magnification);

 private:
  // `unit` sizes shapes and places; `text` the words, at the player's text size.
  void DrawCaptions(ImDrawList& list, const HudFrame& frame, float unit, float text, bool scoped);
  void DrawGuardMarks(ImDrawList& list, const MissionView& view, const HudFrame& frame, float unit, float text,
                      const HudPalette& palette);

  MissionProbe* mission_;
  float lastHealth_ = -1;
  const engine::Component* messageWidget_ = nullptr;
  double hitAt_ = -10, hurtAt_ = -10;
  std::string shotWords_;  // the last landing's line, shown for a moment from shotAt_
  double shotAt_ = -10;
  float hurtAngle_ = 0;  // degrees from straight ahead, clockwise
  HudPlaces places_;
};

}  // namespace app
