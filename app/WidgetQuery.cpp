#include "WidgetQuery.h"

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

engine::Button* FindButton(engine::Engine& engine, const AdScreen* ads, const std::vector<std::string>& labels,
                           bool interactableOnly) {
  const auto widgets = ReachableWidgets(engine, ads);
  for (const auto& label : labels)
    for (auto* widget : widgets)
      if (auto* button = engine::As<engine::Button>(widget);
          button && button->label == label && (!interactableOnly || button->interactable))
        return button;
  return nullptr;
}

engine::Button* EscapeButton(engine::Engine& engine, const AdScreen* ads) {
  return FindButton(engine, ads, {"Cancel", "Close", "Later", "Back", "Resume", "OK"}, true);
}

bool ModalShown(engine::Engine& engine) { return !engine.EnabledInWalkOrder<engine::ModalPanel>().empty(); }

namespace {

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : EscapeControls(text)) {
    if (c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::vector<std::string> ScreenLines(engine::Engine& engine, const AdScreen* ads) {
  std::vector<std::string> lines;
  for (auto* widget : ReachableWidgets(engine, ads)) {
    if (auto* text = engine::As<engine::Text>(widget)) {
      lines.push_back("text: " + EscapeControls(text->text));
    } else if (auto* button = engine::As<engine::Button>(widget)) {
      lines.push_back("button: " + EscapeControls(button->label) + (button->interactable ? "" : " (disabled)"));
    } else if (auto* toggle = engine::As<engine::Toggle>(widget)) {
      lines.push_back("toggle: " + EscapeControls(toggle->label) + (toggle->isOn() ? " on" : " off"));
    } else if (auto* slider = engine::As<engine::Slider>(widget)) {
      lines.push_back("slider: " + EscapeControls(slider->label) + " " + ShortestNumber(slider->value()));
    } else if (auto* input = engine::As<engine::InputField>(widget)) {
      lines.push_back("input: " + EscapeControls(input->label) + " " + Quoted(input->text));
    } else if (auto* image = engine::As<engine::Image>(widget)) {
      lines.push_back("fill: " + EscapeControls(image->gameObject().name) + " " + ShortestNumber(image->fillAmount()));
    }
  }
  // Immediate-mode labels (frame-time read-out and the like) sit on top of the panels.
  if (!FullScreenAdShown(ads) && !ModalShown(engine))
    for (const auto& label : engine.gui().labels()) lines.push_back("text: " + EscapeControls(label.text));
  if (ads)
    for (const auto& ad : ads->OnScreen()) lines.push_back("ad: " + ad.network + " " + ad.format);
  return lines;
}

std::vector<std::string> ReachableTexts(engine::Engine& engine, const AdScreen* ads) {
  std::vector<std::string> texts;
  for (auto* widget : ReachableWidgets(engine, ads))
    if (auto* text = engine::As<engine::Text>(widget)) texts.push_back(text->text);
  if (!FullScreenAdShown(ads) && !ModalShown(engine))
    for (const auto& label : engine.gui().labels()) texts.push_back(label.text);
  return texts;
}

}  // namespace app
