#pragma once
// The menus, dialogs, top bar and the gameplay screen's own widgets, drawn with Dear ImGui
// at their authored places; a player's clicks, drags and typing go back to the widgets as the
// engine's posted input. Full-screen ads cover everything with their own buttons.

#include <map>
#include <string>
#include <vector>

#include "HostProbes.h"
#include "platform/engine/Engine.h"
#include "window/WidgetLayout.h"

struct ImFont;

namespace app {

// What one frame drew for a widget, kept for tests and for telling where the pointer is.
struct DrawnWidget {
  engine::Ref<engine::Component> widget;
  std::string id;
  std::string label;  // the text drawn on or beside it
  LayoutRect rect;    // the item ImGui laid out, in window pixels
  // A slider's track (where its knob moves) and its value's words beside it; zero-sized for
  // every other widget.
  LayoutRect track, value;
};

class MenuOverlay {
 public:
  MenuOverlay(engine::Engine& engine, AdScreen* ads, WidgetLayout layout);

  // A frame that shows none of the game's widgets (a replay's free camera): nothing is drawn
  // or reachable by the pointer.
  void DrawNone();
  // Inside an ImGui frame: draws every reachable widget and any full-screen ad.
  // `realSeconds` is the time since the last frame (an ad's countdown runs on it).
  // `drawnElsewhere`: a widget whose words the heads-up display already shows, or null.
  // `cards`: each panel's widgets stand on a card of the theme (MenuTheme.h), as on every
  // screen but the mission being played, whose few controls keep the view clear.
  void Draw(float width, float height, float realSeconds, ImFont* heading,
            const engine::Component* drawnElsewhere = nullptr, bool cards = false);

  const std::vector<DrawnWidget>& drawn() const { return drawn_; }
  // The banner strip drawn in the last frame; zero-sized when none was.
  LayoutRect bannerRect() const { return banner_; }
  // True when the point hits a drawn widget or an ad.
  bool Covers(float x, float y) const;
  // Presses the reachable button that Enter or Esc answers on a dialog, if any.
  bool AnswerDialog(bool accept);

  // Seconds a watched ad plays before it counts as watched.
  static constexpr float kAdWatchSeconds = 3.0f;

 private:
  void DrawWidget(const PlacedWidget& placed, float scale);
  void DrawCards(const std::vector<PlacedWidget>& placed, float width, float scale);
  void DrawAd(const ShownAd& ad, float width, float height, float realSeconds);
  void DrawBanner(const ShownAd& ad, float width, float height);

  engine::Engine& engine_;
  AdScreen* ads_;
  WidgetLayout layout_;
  std::vector<DrawnWidget> drawn_;
  std::map<std::string, std::string> editing_;  // text inputs being typed into, by widget id
  float watchLeft_ = -1;                        // seconds left of a watched ad; < 0: not watching
  bool adCovering_ = false;
  LayoutRect banner_;
};

}  // namespace app
