#pragma once
// Which key does which mission action, one table per host (the window names its keys as SDL
// does, "Left Shift"; the terminal by what its keys type, "b", "Page Up"). A player's choice is
// stored the moment it is made under `Binding.<host>.<action>` and read back on the next launch;
// a stored name the host does not know, a key kept for the host itself, or a key two actions
// claim reads as the action's default keys (less any another action already holds), so a damaged
// entry never leaves the player without controls or with one key doing two things.
//
// One key may serve actions of different moments: Space fires in a mission and skips the kill
// camera, which holds the mission still while it shows, so the two never meet.

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class KeyValueStore;
}

namespace bindings {

enum class Action {
  WalkForward,
  WalkBack,
  WalkLeft,
  WalkRight,
  AimLeft,
  AimRight,
  AimLeftFar,
  AimRightFar,
  AimUp,
  AimDown,
  Fire,
  Scope,
  ZoomIn,
  ZoomOut,
  Reload,
  SwitchWeapon,
  FirstWeapon,
  SecondWeapon,
  Crouch,
  Breath,
  Pause,
  SkipKillCamera,  // a host with a kill camera lists it among its defaults
  KeepReplay,
  ReplayPause,  // watching a replay
  ReplayStep,
  ReplayFaster,
  ReplaySlower,
  ReplayCamera,
  ReplayLeave,
};

// When a host reads an action's keys. Two actions of one moment never share a key, nor an action
// of any moment with one read at every moment.
enum class Moment {
  Always,      // wherever the player is: keeping the last replay
  Mission,     // playing a mission
  KillCamera,  // while the kill camera holds the mission still
  Replay,      // watching a replay
};

struct ActionName {
  Action action;
  std::string_view id;     // in the profile key and the panel's widget id: "Breath"
  std::string_view label;  // what the player reads: "Hold breath"
  Moment moment = Moment::Mission;
};
// Every action, in the order the Controls panel lists them.
std::span<const ActionName> Actions();
const ActionName& NameOf(Action action);

// A host's own table: its default keys, which names it knows, and the keys it keeps for itself.
struct HostKeys {
  std::string host;                                                   // "Window", "Terminal"
  std::vector<std::pair<Action, std::vector<std::string>>> defaults;  // the actions this host has
  std::function<bool(std::string_view)> isKeyName;                    // a name this host can read back
  std::vector<std::string> reserved;                                  // never bound: "Escape", "F10"
  // Keys the host keeps for itself at one moment only: the replay's free camera flies on W.
  std::vector<std::pair<Moment, std::string>> keptAt;
  bool turnsByLookSpeed = false;  // the view turns at a look speed (mouse, stick), not by steps
  std::string control = "key";    // what the player presses, as the panel says it: "button"
  std::string keepsOld = "Esc";   // what gives up choosing: "Back or Esc"
};

class Bindings {
 public:
  // No host yet: no action has a key (a script plays by its commands).
  Bindings() = default;

  // Takes the host's table and reads the player's stored choices from `store`, which must
  // outlive this object.
  void Use(HostKeys keys, engine::KeyValueStore& store);
  bool inUse() const { return store_ != nullptr; }
  const std::string& host() const { return keys_.host; }
  bool turnsByLookSpeed() const { return keys_.turnsByLookSpeed; }
  const std::string& control() const { return keys_.control; }  // "key", "button"

  bool Has(Action action) const;  // this host has the action at all
  const std::vector<std::string>& Keys(Action action) const;
  // The action the key does at that moment (or at every moment), if any.
  std::optional<Action> ActionOf(std::string_view key, Moment moment = Moment::Mission) const;
  bool Is(Action action, std::string_view key) const;
  // "Left Shift, Right Shift", or "none".
  std::string KeysText(Action action) const;

  // Binds the action to that key alone and stores it; returns the refusal, or empty when done.
  std::string Bind(Action action, const std::string& key);
  // Every action back to its defaults, or only those named; their stored choices are removed.
  void Reset();
  void Reset(std::span<const Action> only);

  // A player choosing a key: the panel asks, the host hands over the next key pressed.
  void Await(Action action);
  void Cancel();
  std::optional<Action> awaiting() const { return awaiting_; }
  // Binds the awaited action to the key; says what became of it (also kept in `said`). A
  // refused key leaves the action awaited.
  std::string Offer(const std::string& key);
  // What the panel shows under its heading: the last answer, or what it waits for.
  const std::string& said() const { return said_; }
  // A page newly opened says nothing of another's.
  void Quiet() { said_.clear(); }

  static std::string ProfileKey(std::string_view host, Action action);

 private:
  void Resolve();
  // A key the host keeps for itself, always or at the action's moment.
  bool Kept(Action action, std::string_view key) const;
  // Another action that holds the key at a moment the action's own meets.
  std::optional<Action> HolderBesides(Action action, std::string_view key) const;

  HostKeys keys_;
  engine::KeyValueStore* store_ = nullptr;
  std::map<Action, std::vector<std::string>> bound_;
  std::optional<Action> awaiting_;
  std::string said_;
};

}  // namespace bindings
