#pragma once
// Small helpers the scene builders share: panels, texts, buttons, toggles, sliders, fills,
// the authored "when shown" event, and the widgets both scenes build alike (the information
// dialog, the sensitivity setting).

#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Ui.h"

class InfoDialoge;
class OnOffManager;
class SenstivitySettings;

namespace content {

// Calls `method` on `target` while it still exists: a listener must not outlive what it calls.
template <class T>
void Call(const engine::Ref<T>& target, void (T::*method)()) {
  if (target) (target.get()->*method)();
}

// An authored event raised each time its object is shown (after the components added before
// it have run their own activation).
class OnShown final : public engine::Component {
 public:
  engine::Event<> onShown;

 protected:
  void OnEnable() override { onShown.Invoke(); }
};

// A turn about the upright axis, in degrees.
inline glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

engine::GameObject& Panel(engine::GameObject& parent, std::string name, bool shown = true);
engine::GameObject& ModalPanelObject(engine::GameObject& parent, std::string name, bool shown);
engine::Text& AddText(engine::GameObject& parent, std::string name, std::string text);
// A screen's heading or the game's title: a text whose FontFix sets it in the heading font.
engine::Text& AddHeading(engine::GameObject& parent, std::string name, std::string text);
engine::Button& AddButton(engine::GameObject& parent, std::string label, std::function<void()> onClick);
engine::Toggle& AddToggle(engine::GameObject& parent, std::string label, bool on);
engine::Slider& AddSlider(engine::GameObject& parent, std::string label, float min, float max, bool whole);
engine::Image& AddFill(engine::GameObject& parent, std::string name, float amount);
engine::AudioSource& AddClickSource(engine::GameObject& parent, std::string name, engine::AudioClipRef click);

using engine::Show;

// `act` preceded by the screen's click: menu controls sound before they act.
std::function<void()> Clicking(const engine::Ref<engine::AudioSource>& click, std::function<void()> act);

// A control that opens (`shown`) or closes `panel` through the scene's OnOffManager, which
// clicks first.
std::function<void()> Switching(const engine::Ref<OnOffManager>& panels, const engine::Ref<engine::GameObject>& panel,
                                bool shown);

// Makes `dialog` the information dialog: its message text and an OK button that clicks and
// hides it.
InfoDialoge& AddInfoDialoge(engine::GameObject& dialog, engine::AudioSource& click);

// The look-sensitivity setting under `parent`: a whole-step slider from 1 to 10, its value label,
// and `click` played on every change.
SenstivitySettings& AddSensitivitySetting(engine::GameObject& parent, engine::AudioSource& click);

}  // namespace content
