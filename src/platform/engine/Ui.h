#pragma once
// User-interface widgets: plain state and change listeners. Setting a value from code never
// calls the listeners; only a player's input does (the Press/User… operations, which the
// host calls). A host draws the active widgets and forwards input to them.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace engine {

// What a host draws and a player reaches: text, images, buttons, toggles, sliders and inputs.
class Widget : public Component {};

// The large font of headings and titles; an empty font is the body font.
inline constexpr const char* kHeadingFont = "heading";

class Text final : public Widget {
 public:
  std::string text;
  std::string font;  // empty, or kHeadingFont
};

class Image final : public Widget {
 public:
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to [0, 1]
  std::string sprite;

 private:
  float fillAmount_ = 1.0f;
};

class Button final : public Widget {
 public:
  std::string label;
  bool interactable = true;
  Event<> onClick;
  // A player's press: listeners run only when the button is active, enabled and interactable.
  bool Press();
};

class ToggleGroup;

class Toggle final : public Widget {
 public:
  std::string label;
  bool interactable = true;
  Event<bool> onValueChanged;
  ToggleGroup* group = nullptr;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);  // from code: no listener runs
  // A player's input: listeners run when the value changes, and on every press of a group's
  // chosen toggle, which stays on.
  bool UserSet(bool on);

 private:
  friend class ToggleGroup;
  bool isOn_ = false;
};

// Keeps at most one of its toggles on: switching one on switches the others off.
class ToggleGroup final : public Component {
 public:
  std::vector<Toggle*> toggles;
  void Add(Toggle& toggle);
  void TurnOthersOff(Toggle& on, bool notify);
};

class Slider final : public Widget {
 public:
  std::string label;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  Event<float> onValueChanged;
  // How a host shows the value (a zoom's magnification, or nothing where a text beside the
  // slider already says it); empty: the number itself.
  std::function<std::string(float)> valueText;

  float value() const { return value_; }
  void SetValue(float v);  // clamped; no listener runs
  bool UserSet(float v);   // a player's input

 private:
  float Clamp(float v) const;
  float value_ = 0.0f;
};

class InputField final : public Widget {
 public:
  std::string label;
  std::string text;
  std::string placeholder;
  bool interactable = true;
  // The most characters a player may type, counted in whole UTF-8 characters; 0: no limit.
  // Text set from code is not cut.
  int characterLimit = 0;
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;
  // A player's input: replaces the text (cut to the character limit), runs listeners.
  bool UserType(std::string typed);
  // `typed` cut to the character limit, never inside a character.
  std::string Limited(std::string typed) const;
};

// A modal panel: while it is shown, input reaches only the widgets below it.
class ModalPanel final : public Component {};

// Active widgets in scene order, as the host draws them and a player can reach them. While a
// modal panel is shown only the widgets below the last shown one in scene order count. The
// answer comes from the component index and is kept until a widget or panel changes.
std::vector<Component*> ActiveWidgets(Engine& engine);

}  // namespace engine
