#include "profile/PlayerBindings.h"

#include <algorithm>
#include <array>
#include <set>

#include "platform/engine/KeyValueStore.h"

namespace bindings {
namespace {

constexpr std::array kActions{
    ActionName{Action::WalkForward, "WalkForward", "Walk forward"},
    ActionName{Action::WalkBack, "WalkBack", "Walk back"},
    ActionName{Action::WalkLeft, "WalkLeft", "Walk left"},
    ActionName{Action::WalkRight, "WalkRight", "Walk right"},
    ActionName{Action::AimLeft, "AimLeft", "Aim left"},
    ActionName{Action::AimRight, "AimRight", "Aim right"},
    ActionName{Action::AimLeftFar, "AimLeftFar", "Aim left ten steps"},
    ActionName{Action::AimRightFar, "AimRightFar", "Aim right ten steps"},
    ActionName{Action::AimUp, "AimUp", "Aim up"},
    ActionName{Action::AimDown, "AimDown", "Aim down"},
    ActionName{Action::Fire, "Fire", "Fire"},
    ActionName{Action::Scope, "Scope", "Raise or lower the scope"},
    ActionName{Action::ZoomIn, "ZoomIn", "Zoom in"},
    ActionName{Action::ZoomOut, "ZoomOut", "Zoom out"},
    ActionName{Action::Reload, "Reload", "Reload"},
    ActionName{Action::SwitchWeapon, "SwitchWeapon", "Switch weapon"},
    ActionName{Action::FirstWeapon, "FirstWeapon", "Chosen weapon"},
    ActionName{Action::SecondWeapon, "SecondWeapon", "Other weapon"},
    ActionName{Action::Crouch, "Crouch", "Crouch or stand"},
    ActionName{Action::Breath, "Breath", "Hold breath"},
    ActionName{Action::Pause, "Pause", "Pause"},
    ActionName{Action::SkipKillCamera, "SkipKillCamera", "Skip the kill camera"},
    ActionName{Action::KeepReplay, "KeepReplay", "Keep the last replay"},
};

const std::vector<std::string> kNone;

}  // namespace

std::span<const ActionName> Actions() { return kActions; }

const ActionName& NameOf(Action action) {
  for (const auto& name : kActions)
    if (name.action == action) return name;
  return kActions.front();  // every enumerator is listed above
}

std::string Bindings::ProfileKey(std::string_view host, Action action) {
  return "Binding." + std::string(host) + "." + std::string(NameOf(action).id);
}

void Bindings::Use(HostKeys keys, engine::KeyValueStore& store) {
  keys_ = std::move(keys);
  store_ = &store;
  awaiting_.reset();
  said_.clear();
  Resolve();
}

const std::vector<std::string>* Bindings::DefaultsOf(Action action) const {
  for (const auto& [each, keys] : keys_.defaults)
    if (each == action) return &keys;
  return nullptr;
}

void Bindings::Resolve() {
  bound_.clear();
  const auto reserved = [this](const std::string& key) {
    return std::find(keys_.reserved.begin(), keys_.reserved.end(), key) != keys_.reserved.end();
  };
  // The player's own choices first, each one a known, free key...
  std::map<Action, std::string> chosen;
  std::map<std::string, int> claims;
  for (const auto& [action, defaults] : keys_.defaults) {
    const auto stored = store_->GetString(ProfileKey(keys_.host, action));
    if (!stored || !keys_.isKeyName || !keys_.isKeyName(*stored) || reserved(*stored)) continue;
    chosen[action] = *stored;
    ++claims[*stored];
  }
  std::set<std::string> taken;
  for (const auto& [action, key] : chosen)
    if (claims[key] == 1) {
      bound_[action] = {key};
      taken.insert(key);
    }
  // ...then the defaults of the rest, less what a choice already holds.
  for (const auto& [action, defaults] : keys_.defaults) {
    if (bound_.count(action)) continue;
    auto& keys = bound_[action];
    for (const auto& key : defaults)
      if (!taken.count(key)) {
        keys.push_back(key);
        taken.insert(key);
      }
  }
}

bool Bindings::Has(Action action) const { return bound_.count(action) != 0; }

const std::vector<std::string>& Bindings::Keys(Action action) const {
  const auto it = bound_.find(action);
  return it == bound_.end() ? kNone : it->second;
}

std::optional<Action> Bindings::ActionOf(std::string_view key) const {
  for (const auto& [action, keys] : bound_)
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return action;
  return std::nullopt;
}

std::string Bindings::KeysText(Action action) const {
  const auto& keys = Keys(action);
  if (keys.empty()) return "none";
  std::string text;
  for (const auto& key : keys) text += (text.empty() ? "" : ", ") + key;
  return text;
}

std::string Bindings::Bind(Action action, const std::string& key) {
  if (!store_ || !Has(action)) return "This game has no key for " + std::string(NameOf(action).label);
  if (!keys_.isKeyName || !keys_.isKeyName(key)) return key + " cannot be bound";
  if (std::find(keys_.reserved.begin(), keys_.reserved.end(), key) != keys_.reserved.end())
    return key + " is kept for the game itself";
  if (const auto holder = ActionOf(key); holder && *holder != action)
    return key + " is already " + std::string(NameOf(*holder).label) + ": choose another key";
  store_->SetString(ProfileKey(keys_.host, action), key);
  bound_[action] = {key};
  return {};
}

void Bindings::Reset() {
  if (!store_) return;
  for (const auto& [action, defaults] : keys_.defaults) store_->DeleteKey(ProfileKey(keys_.host, action));
  awaiting_.reset();
  Resolve();
  said_ = "Every control is back to its default key";
}

void Bindings::Await(Action action) {
  if (!Has(action)) return;
  awaiting_ = action;
  said_ = "Press a key for " + std::string(NameOf(action).label) + " (Esc keeps " + KeysText(action) + ")";
}

void Bindings::Cancel() {
  if (awaiting_) said_ = std::string(NameOf(*awaiting_).label) + " keeps " + KeysText(*awaiting_);
  awaiting_.reset();
}

std::string Bindings::Offer(const std::string& key) {
  if (!awaiting_) return {};
  const Action action = *awaiting_;
  const std::string refused = Bind(action, key);
  // A refused key leaves the panel waiting for another one; Esc gives up.
  if (refused.empty()) awaiting_.reset();
  said_ = refused.empty() ? std::string(NameOf(action).label) + ": " + key : refused;
  return said_;
}

}  // namespace bindings
