/*
 * Writes live player actions and widget inputs as the words of a replay record, and carries a
 * recorded input out again on the engine, the ad screen or the mission probe. The name tables
 * serve both directions, so what one side writes the other can read. A widget is recorded as a
 * path of names and places through the object tree, which playback walks down again; it therefore
 * finds the same widget only while the tree has the same shape. Words that are missing or unknown
 * end in a ReplayError.
 */
#include "replay/ReplayInputs.h"

#include <array>

#include "HostProbes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"
#include "platform/fps/PlayerInput.h"

namespace app {
namespace {

using Kind = fps::PlayerAction::Kind;

// These texts are stored in replay files, so changing one makes older recordings fail as unknown
// actions. A new Kind needs its entry here, or PlayerActionWords would write it as "fire".
constexpr std::array<std::pair<Kind, const char*>, 10> kActionNames = {{{Kind::Fire, "fire"},
                                                                        {Kind::Reload, "reload"},
                                                                        {Kind::Switch, "switch"},
                                                                        {Kind::Select, "select"},
                                                                        {Kind::Aim, "aim"},
                                                                        {Kind::Move, "move"},
                                                                        {Kind::WalkBy, "walk"},
                                                                        {Kind::Crouch, "crouch"},
                                                                        {Kind::Zoom, "zoom"},
                                                                        {Kind::Breath, "breath"}}};

constexpr std::array<std::pair<engine::WidgetInput::Kind, const char*>, 4> kWidgetNames = {
    {{engine::WidgetInput::Kind::Press, "press"},
     {engine::WidgetInput::Kind::Toggle, "toggle"},
     {engine::WidgetInput::Kind::Slide, "slide"},
     {engine::WidgetInput::Kind::Type, "type"}}};

// A root object has no parent, so its siblings are the scene's roots.
const std::vector<std::unique_ptr<engine::GameObject>>& Siblings(const engine::GameObject& object) {
  return object.parent() ? object.parent()->children() : object.scene().roots();
}

// The number counts earlier siblings of the same name, so among Door, Button, Button the last is
// "Button#1". It tells equally named objects apart, and depends on sibling order.
std::string Place(const engine::GameObject& object) {
  int place = 0;
  for (const auto& sibling : Siblings(object)) {
    if (sibling.get() == &object) break;
    if (sibling->name == object.name) ++place;
  }
  return object.name + "#" + std::to_string(place);
}

// Climbs from the object to its root, putting each parent in front, which gives for example
// "scene:Canvas#0/Menu#0/Button#1".
std::string PathOf(const engine::Engine& engine, const engine::GameObject& object) {
  std::string path = Place(object);
  for (const engine::GameObject* at = object.parent(); at; at = at->parent()) path.insert(0, Place(*at) + "/");
  // Objects kept across loads live in a scene of their own.
  const bool kept = &object.scene() == &const_cast<engine::Engine&>(engine).persistentScene();
  return (kept ? "kept:" : "scene:") + path;
}

// The reverse of PathOf, one tree level for each step of the path. Gives nullptr for an unknown
// prefix, an empty path, a step without '#', or a step that matches no object.
engine::GameObject* FindPath(engine::Engine& engine, const std::string& path) {
  const bool kept = path.rfind("kept:", 0) == 0;
  if (!kept && path.rfind("scene:", 0) != 0) return nullptr;
  std::string_view rest = std::string_view(path).substr(kept ? 5 : 6);
  const std::vector<std::unique_ptr<engine::GameObject>>* level =
      &(kept ? engine.persistentScene() : engine.activeScene()).roots();
  engine::GameObject* found = nullptr;
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view step = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    // Searching from the right lets a name hold a '#' itself: "Gun#1#0" is the first object named
    // "Gun#1".
    const std::size_t hash = step.rfind('#');
    if (hash == std::string_view::npos) return nullptr;
    const std::string name(step.substr(0, hash));
    const int place = std::atoi(std::string(step.substr(hash + 1)).c_str());
    found = nullptr;
    int seen = 0;
    // `seen` goes up only on a name match, since && stops before it otherwise. For "A#1" among A,
    // B, A the first A compares 0 with 1, B is not counted, and the second A matches.
    for (const auto& candidate : *level)
      if (candidate->name == name && seen++ == place) {
        found = candidate.get();
        break;
      }
    if (!found) return nullptr;
    level = &found->children();
  }
  return found;
}

const std::string& Word(const ReplayInput& input, std::size_t index) {
  if (index >= input.words.size()) throw ReplayError("a '" + input.kind + "' input misses its words");
  return input.words[index];
}

}  // namespace

// PerformInput reads these words by position: name, a, b. ExactFloat keeps the aim and movement
// values bit for bit.
std::vector<std::string> PlayerActionWords(const fps::PlayerAction& action) {
  std::string name = "fire";
  for (const auto& [kind, text] : kActionNames)
    if (kind == action.kind) name = text;
  return {name, ExactFloat(action.a), ExactFloat(action.b)};
}

// The path describes where the widget stands at the time of the call, so take it before the input
// can move or remove the object. `input.widget` must not be null. The text comes last and may be
// empty.
std::vector<std::string> WidgetInputWords(const engine::Engine& engine, const engine::WidgetInput& input) {
  std::string name = "press";
  for (const auto& [kind, text] : kWidgetNames)
    if (kind == input.kind) name = text;
  return {name, PathOf(engine, input.widget->gameObject()), ExactFloat(input.value), input.text};
}

// Returns a line for the host to print, or an empty string when there is none. An input that names
// something unknown throws instead of being skipped, so playback does not quietly run on without
// it.
std::string PerformInput(engine::Engine& engine, AdScreen& ads, MissionProbe& mission, const ReplayInput& input) {
  if (input.kind == "act") {
    const std::string& name = Word(input, 0);
    fps::PlayerAction action;
    bool known = false;
    for (const auto& [kind, text] : kActionNames)
      if (name == text) action.kind = kind, known = true;
    if (!known) throw ReplayError("an unknown player action '" + EscapeWord(name) + "'");
    action.a = ParseExactFloat(Word(input, 1));
    action.b = ParseExactFloat(Word(input, 2));
    if (action.kind == Kind::Fire) {
      // Fired as a script fires, so the same shot line is printed.
      std::string shot;
      const std::string stopped = mission.Fire(shot);
      return stopped.empty() && !shot.empty() ? "shot: " + shot : "";  // else its line comes when it lands
    }
    // With no active PlayerInput the action is dropped without an error.
    if (auto* player = engine.FindFirstActive<fps::PlayerInput>()) player->Perform(action);
    return {};
  }
  if (input.kind == "widget") {
    const std::string& kind = Word(input, 0);
    engine::GameObject* object = FindPath(engine, Word(input, 1));
    if (!object) throw ReplayError("the recorded widget " + EscapeWord(Word(input, 1)) + " is not on screen");
    // The value is parsed for each kind of widget input, so a press needs a valid number too,
    // though it goes unused. The fourth word is read just for typing. An object that lacks the
    // expected component is left alone.
    const float value = ParseExactFloat(Word(input, 2));
    if (kind == "press") {
      if (auto* button = object->GetComponent<engine::Button>()) button->Press();
    } else if (kind == "toggle") {
      if (auto* toggle = object->GetComponent<engine::Toggle>()) toggle->UserSet(value != 0.0f);
    } else if (kind == "slide") {
      if (auto* slider = object->GetComponent<engine::Slider>()) slider->UserSet(value);
    } else if (kind == "type") {
      if (auto* field = object->GetComponent<engine::InputField>()) field->UserType(Word(input, 3));
    } else {
      throw ReplayError("an unknown widget input '" + EscapeWord(kind) + "'");
    }
    return {};
  }
  if (input.kind == "ad") {
    const std::string& answer = Word(input, 0);
    static const std::pair<const char*, AdAnswer> kAnswers[] = {{"watch", AdAnswer::Watch},
                                                                {"skip", AdAnswer::Skip},
                                                                {"fail", AdAnswer::Fail},
                                                                {"close", AdAnswer::Close},
                                                                {"click", AdAnswer::Click}};
    for (const auto& [text, value] : kAnswers)
      if (answer == text) {
        ads.Answer(value);
        return {};
      }
    throw ReplayError("an unknown ad answer '" + EscapeWord(answer) + "'");
  }
  if (input.kind == "fill") {
    // The third word must be exactly "yes" to count as true; other text means false.
    ads.Fill(Word(input, 0), Word(input, 1), Word(input, 2) == "yes");
    return {};
  }
  if (input.kind == "banner") {
    ads.ClickBanner(Word(input, 0));
    return {};
  }
  if (input.kind == "probe") {
    const std::string& name = Word(input, 0);
    // The number is optional and falls back to 0. "kill" and "gotomine" use it, so the words "kill
    // 3" call Kill(3); the other shortcuts ignore it.
    const long long number = input.words.size() > 1 ? std::atoll(input.words[1].c_str()) : 0;
    if (name == "killall")
      mission.KillAll();
    else if (name == "kill")
      mission.Kill(number);
    else if (name == "explosives")
      mission.DestroyExplosives();
    else if (name == "die")
      mission.Die();
    else if (name == "gotokey")
      mission.GotoKey();
    else if (name == "gotohostage")
      mission.GotoHostage();
    else if (name == "gotomine")
      mission.GotoMine(number);
    else
      throw ReplayError("an unknown shortcut '" + EscapeWord(name) + "'");
    return {};
  }
  throw ReplayError("an unknown input '" + EscapeWord(input.kind) + "'");
}

}  // namespace app
