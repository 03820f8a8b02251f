/*
 * Creates the widgets from which the scene builders put their screens together. Most helpers make
 * a named child, add a component, set its first state and return a reference, so the caller can go
 * on wiring it. Clicking and Switching instead return closures to hand to a button, and the last
 * two functions build whole widgets out of the other helpers. The closures hold Refs and test the
 * object they call through when they run, because they can outlive it.
 */
#include "content/SceneKit.h"

#include "frontend/InfoDialoge.h"
#include "frontend/SenstivitySettings.h"
#include "mission/FontFix.h"
#include "mission/OnOffManager.h"

namespace content {

engine::GameObject& Panel(engine::GameObject& parent, std::string name, bool shown) {
  auto& panel = parent.CreateChild(std::move(name));
  panel.SetActive(shown);
  return panel;
}

engine::GameObject& ModalPanelObject(engine::GameObject& parent, std::string name, bool shown) {
  auto& panel = parent.CreateChild(std::move(name));
  // The modal component goes on before SetActive, so it is already present when the panel takes
  // its first shown or hidden state.
  panel.AddComponent<engine::ModalPanel>();
  panel.SetActive(shown);
  return panel;
}

engine::Text& AddText(engine::GameObject& parent, std::string name, std::string text) {
  auto& t = parent.CreateChild(std::move(name)).AddComponent<engine::Text>();
  t.text = std::move(text);
  return t;
}

engine::Text& AddHeading(engine::GameObject& parent, std::string name, std::string text) {
  engine::Text& heading = AddText(parent, std::move(name), std::move(text));
  heading.gameObject().AddComponent<FontFix>().theFont = engine::kHeadingFont;
  return heading;
}

engine::Button& AddButton(engine::GameObject& parent, std::string label, std::function<void()> onClick) {
  // The label names the child first and is moved into the button only afterwards; the other order
  // would pass a moved-from string as the name.
  auto& b = parent.CreateChild(label).AddComponent<engine::Button>();
  b.label = std::move(label);
  if (onClick) b.onClick.AddListener(std::move(onClick));
  return b;
}

engine::Toggle& AddToggle(engine::GameObject& parent, std::string label, bool on) {
  auto& t = parent.CreateChild(label).AddComponent<engine::Toggle>();
  t.label = std::move(label);
  // Set before the caller can add a listener, so the starting state is not reported as a player's
  // change.
  t.SetIsOn(on);
  return t;
}

engine::Slider& AddSlider(engine::GameObject& parent, std::string label, float min, float max, bool whole) {
  auto& s = parent.CreateChild(label).AddComponent<engine::Slider>();
  s.label = std::move(label);
  s.minValue = min;
  s.maxValue = max;
  s.wholeNumbers = whole;
  // The range is in place before the value is set, and the slider starts at its lower end.
  s.SetValue(min);
  return s;
}

engine::Image& AddFill(engine::GameObject& parent, std::string name, float amount) {
  auto& image = parent.CreateChild(std::move(name)).AddComponent<engine::Image>();
  image.SetFillAmount(amount);
  return image;
}

engine::AudioSource& AddClickSource(engine::GameObject& parent, std::string name, engine::AudioClipRef click) {
  auto& source = parent.CreateChild(std::move(name)).AddComponent<engine::AudioSource>();
  source.clip = std::move(click);
  return source;
}

std::function<void()> Clicking(const engine::Ref<engine::AudioSource>& click, std::function<void()> act) {
  // Either part may be missing: a null click leaves the action silent, an empty act leaves only
  // the sound.
  return [click, act = std::move(act)] {
    if (click) click->Play();
    if (act) act();
  };
}

std::function<void()> Switching(const engine::Ref<OnOffManager>& panels, const engine::Ref<engine::GameObject>& panel,
                                bool shown) {
  return [panels, panel, shown] {
    if (!panels) return;
    if (shown)
      panels->SetActive(panel);
    else
      panels->SetFasle(panel);
  };
}

InfoDialoge& AddInfoDialoge(engine::GameObject& dialog, engine::AudioSource& click) {
  auto& info = dialog.AddComponent<InfoDialoge>();
  info.infoText = &AddText(dialog, "Message", "");
  info.infoDialogeMenu = &dialog;
  engine::Ref<InfoDialoge> infoRef = &info;
  AddButton(dialog, "OK", Clicking(&click, [infoRef] { Call(infoRef, &InfoDialoge::HideDialoges); }));
  return info;
}

SenstivitySettings& AddSensitivitySetting(engine::GameObject& parent, engine::AudioSource& click) {
  auto& object = parent.CreateChild("SensitivitySetting");
  auto& sensitivity = object.AddComponent<SenstivitySettings>();
  sensitivity.slider = &AddSlider(object, "Sensitivity", 1, 10, true);
  sensitivity.settingText = &AddText(object, "SensitivityValue", "");
  // The setting's own text says the value; the slider does not say it again.
  sensitivity.slider->valueText = [](float) { return std::string(); };
  sensitivity.source = &click;
  engine::Ref<SenstivitySettings> sensitivityRef = &sensitivity;
  // Added after AddSlider has set the start value of 1, so building the setting does not itself
  // call Test.
  sensitivity.slider->onValueChanged.AddListener(
      [sensitivityRef](float) { Call(sensitivityRef, &SenstivitySettings::Test); });
  return sensitivity;
}

}  // namespace content
