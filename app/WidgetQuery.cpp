/*
 * Gathers the widgets a player can reach, then searches, prints or presses them. ReachableWidgets
 * is the shared filter: button searches and the listings start from it, so a full-screen ad hides
 * the widgets from all of them at once. Presses and nudges do not act at once; they are posted to
 * the engine and run later against a Ref to the target.
 */
#include "WidgetQuery.h"

#include <optional>
#include <string_view>
#include <utility>

#include "TextFormat.h"
#include "platform/engine/Gui.h"

namespace app {

bool FullScreenAdShown(const AdScreen* ads) {
  if (!ads) return false;
  for (const auto& ad : ads->OnScreen())
    if (ad.fullScreen) return true;
  return false;
}

std::vector<engine::Component*> ReachableWidgets(engine::Engine& engine, const AdScreen* ads) {
  if (FullScreenAdShown(ads)) return {};
  std::vector<engine::Component*> widgets = engine::ActiveWidgets(engine);
  // An image on a button's own object is the button's face (a mission button's picture),
  // not a fill: listing it would show a bar at 100% beside every mission.
  std::erase_if(widgets, [](engine::Component* widget) {
    return engine::As<engine::Image>(widget) && widget->gameObject().GetComponent<engine::Button>();
  });
  return widgets;
}

std::string WidgetId(const engine::Component& widget) {
  std::string id = widget.gameObject().name;
  // Walks up to the root, putting each name in front: Play, MainMenu/Play, Canvas/MainMenu/Play.
  for (const engine::GameObject* at = widget.gameObject().parent(); at; at = at->parent()) id.insert(0, at->name + "/");
  return id;
}

bool Names(const std::string& word, const std::string& id, const std::string& label) {
  if (!word.starts_with('@')) return word == label;
  const std::string_view tail = std::string_view(word).substr(1);
  // A bare "@" would be a tail of every id, so it names nothing.
  if (tail.empty() || !std::string_view(id).ends_with(tail)) return false;
  // The size test comes first because a tail as long as the id would make the index wrap. "@Play"
  // matches Canvas/MainMenu/Play, where id[15] is '/'; "@lay" finds 'P' there and fails.
  return tail.size() == id.size() || id[id.size() - tail.size() - 1] == '/';
}

// Words are the outer loop, so their order outranks scene order: with kWayOutIds, a Cancel late in
// the scene still beats an earlier Close.
engine::Button* FindButton(engine::Engine& engine, const AdScreen* ads, const std::vector<std::string>& labels,
                           bool interactableOnly) {
  const auto widgets = ReachableWidgets(engine, ads);
  for (const auto& label : labels)
    for (auto* widget : widgets)
      if (auto* button = engine::As<engine::Button>(widget);
          button && Names(label, WidgetId(*button), button->label) && (!interactableOnly || button->interactable))
        return button;
  return nullptr;
}

// Const objects at namespace scope are internal by default; the extern declarations in the header
// make these two visible to other files.
const std::vector<std::string> kWayOutIds = {"@Cancel", "@Close", "@Later", "@Back", "@Resume", "@OK"};
const std::vector<std::string> kWayOnIds = {"@OK", "@Yes", "@Resume", "@Next", "@Retry", "@Play", "@Close"};

void PostPress(engine::Engine& engine, engine::Component* widget) {
  engine::Ref<engine::Component> target = widget;
  engine.Post([target] {
    // The widget may be gone by the time the posted work runs. A toggle's state is also read only
    // then, so each queued press flips what it finds.
    if (!target) return;
    if (auto* button = dynamic_cast<engine::Button*>(target.get()))
      button->Press();
    else if (auto* toggle = dynamic_cast<engine::Toggle*>(target.get()))
      toggle->UserSet(!toggle->isOn());
  });
}

void PostNudge(engine::Engine& engine, engine::Slider& slider, int direction) {
  const float step = slider.wholeNumbers ? 1.0f : (slider.maxValue - slider.minValue) / 20.0f;
  engine::Ref<engine::Slider> target = &slider;
  // Worked out at the time of the call, not when the posted work runs. With a range of 0 to 1 the
  // step is 0.05, so direction 1 takes 0.5 to 0.55.
  const float value = slider.value() + step * static_cast<float>(direction);
  engine.Post([target, value] {
    if (target) target->UserSet(value);
  });
}

engine::Button* EscapeButton(engine::Engine& engine, const AdScreen* ads) {
  return FindButton(engine, ads, kWayOutIds, true);
}

bool ModalShown(engine::Engine& engine) { return !engine.EnabledInWalkOrder<engine::ModalPanel>().empty(); }

namespace {

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  // Escaping goes first: it doubles the text's own backslashes, and the ones added here for quotes
  // stay single.
  for (char c : EscapeControls(text)) {
    if (c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

// A widget's line of `screen`, or nothing for a kind it does not list.
std::optional<std::string> WidgetLine(engine::Component* widget) {
  if (auto* text = engine::As<engine::Text>(widget)) return "text: " + EscapeControls(text->text);
  if (auto* button = engine::As<engine::Button>(widget))
    return "button: " + EscapeControls(button->label) + (button->interactable ? "" : " (disabled)");
  if (auto* toggle = engine::As<engine::Toggle>(widget))
    return "toggle: " + EscapeControls(toggle->label) + (toggle->isOn() ? " on" : " off");
  if (auto* slider = engine::As<engine::Slider>(widget))
    return "slider: " + EscapeControls(slider->label) + " " + ShortestNumber(slider->value());
  if (auto* input = engine::As<engine::InputField>(widget))
    return "input: " + EscapeControls(input->label) + " " + Quoted(input->text);
  if (auto* image = engine::As<engine::Image>(widget))
    return "fill: " + EscapeControls(image->gameObject().name) + " " + ShortestNumber(image->fillAmount());
  return std::nullopt;
}

}  // namespace

// Lists widgets only; immediate-mode labels and ads have no object to take an id from.
std::vector<std::string> IdLines(engine::Engine& engine, const AdScreen* ads) {
  std::vector<std::string> lines;
  for (auto* widget : ReachableWidgets(engine, ads))
    if (auto line = WidgetLine(widget)) lines.push_back("@" + EscapeControls(WidgetId(*widget)) + " " + *line);
  return lines;
}

// Under a full-screen ad only the ad lines remain. A dialog drops the immediate-mode labels but
// does not filter the widgets.
std::vector<std::string> ScreenLines(engine::Engine& engine, const AdScreen* ads) {
  std::vector<std::string> lines;
  for (auto* widget : ReachableWidgets(engine, ads))
    if (auto line = WidgetLine(widget)) lines.push_back(std::move(*line));
  // Immediate-mode labels (frame-time read-out and the like) sit on top of the panels.
  if (!FullScreenAdShown(ads) && !ModalShown(engine))
    for (const auto& label : engine.gui().labels()) lines.push_back("text: " + EscapeControls(label.text));
  if (ads)
    for (const auto& ad : ads->OnScreen()) lines.push_back("ad: " + ad.network + " " + ad.format);
  return lines;
}

// Texts come back raw, without the escaping ScreenLines applies, so one may hold line breaks.
// Labels follow the same conditions as there.
std::vector<std::string> ReachableTexts(engine::Engine& engine, const AdScreen* ads) {
  std::vector<std::string> texts;
  for (auto* widget : ReachableWidgets(engine, ads))
    if (auto* text = engine::As<engine::Text>(widget)) texts.push_back(text->text);
  if (!FullScreenAdShown(ads) && !ModalShown(engine))
    for (const auto& label : engine.gui().labels()) texts.push_back(label.text);
  return texts;
}

}  // namespace app
