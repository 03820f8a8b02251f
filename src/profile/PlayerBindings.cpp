/*
 * Resolves which keys trigger which action for the current host, combining its default table with
 * the player's stored choices. Use must come first: it sets the host table and the store, then
 * Resolve builds the map that lookups, labels and conflict checks read. Rebinding runs from Await
 * through Offer to Bind, which checks a key before changing both store and map. Conflicts depend
 * on moments: two actions may share a key only if they are never read at the same moment.
 */
#include "profile/PlayerBindings.h"

#include <algorithm>
#include <array>

#include "platform/engine/KeyValueStore.h"

namespace bindings {
namespace {

// The id becomes part of the stored profile key, so changing one orphans the choices players saved
// under it. An entry that gives no moment belongs to Mission.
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
    ActionName{Action::SkipKillCamera, "SkipKillCamera", "Skip the kill camera", Moment::KillCamera},
    ActionName{Action::KeepReplay, "KeepReplay", "Keep the last replay", Moment::Always},
    ActionName{Action::ReplayPause, "ReplayPause", "Pause or play on", Moment::Replay},
    ActionName{Action::ReplayStep, "ReplayStep", "One step", Moment::Replay},
    ActionName{Action::ReplayFaster, "ReplayFaster", "Faster", Moment::Replay},
    ActionName{Action::ReplaySlower, "ReplaySlower", "Slower", Moment::Replay},
    ActionName{Action::ReplayCamera, "ReplayCamera", "Free camera or the player's view", Moment::Replay},
    ActionName{Action::ReplayLeave, "ReplayLeave", "Leave the replay", Moment::Replay},
};

// Keys returns a reference, so an action without an entry needs an empty list that outlives the
// call.
const std::vector<std::string> kNone;

// Whether one key may not serve both moments, or both actions.
bool Meet(Moment a, Moment b) { return a == b || a == Moment::Always || b == Moment::Always; }
bool Meet(Action one, Action other) { return Meet(NameOf(one).moment, NameOf(other).moment); }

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

// The store pointer and host table must be in place before Resolve, which uses both. A pending
// choice or message from an earlier host is dropped.
void Bindings::Use(HostKeys keys, engine::KeyValueStore& store) {
  keys_ = std::move(keys);
  store_ = &store;
  awaiting_.reset();
  said_.clear();
  Resolve();
}

// Reserved keys are refused for every action, the others only where moments meet. If W is kept at
// Replay, WalkForward may still use it, but ReplayStep may not, nor may KeepReplay, which is read
// at every moment.
bool Bindings::Kept(Action action, std::string_view key) const {
  if (std::find(keys_.reserved.begin(), keys_.reserved.end(), key) != keys_.reserved.end()) return true;
  const Moment moment = NameOf(action).moment;
  return std::any_of(keys_.keptAt.begin(), keys_.keptAt.end(),
                     [&](const auto& kept) { return kept.second == key && Meet(moment, kept.first); });
}

// Rebuilds the whole map in two passes, because a player's choice must take its key before any
// default can claim it. Only actions in the host's defaults get an entry, which is what Has tests.
void Bindings::Resolve() {
  bound_.clear();
  // The player's own choices first, each one a known key no other choice of its moment claims...
  std::map<Action, std::string> chosen;
  for (const auto& [action, defaults] : keys_.defaults) {
    const auto stored = store_->GetString(ProfileKey(keys_.host, action));
    // A rejected entry is skipped but stays in the store; the action then falls through to its
    // defaults below.
    if (!stored || !keys_.isKeyName || !keys_.isKeyName(*stored) || Kept(action, *stored)) continue;
    chosen[action] = *stored;
  }
  for (const auto& choice : chosen) {
    // The test runs against the full set of choices, which this loop leaves unchanged, so both
    // claimants of a key lose it, not just the later one. If Fire and Reload both stored "T", each
    // goes back to its defaults.
    const bool shared = std::any_of(chosen.begin(), chosen.end(), [&choice](const auto& other) {
      return other.first != choice.first && other.second == choice.second && Meet(choice.first, other.first);
    });
    if (!shared) bound_[choice.first] = {choice.second};
  }
  // ...then the defaults of the rest, less what an action met at the same moment already holds.
  for (const auto& [action, defaults] : keys_.defaults) {
    if (bound_.count(action)) continue;
    // Earlier entries in the host's table win a contested default. If the player chose "R" for
    // Fire and Reload's only default is "R", Reload ends with an empty list: it still has an
    // entry, so it can be given another key.
    std::vector<std::string> keys;
    for (const auto& key : defaults)
      if (!HolderBesides(action, key)) keys.push_back(key);
    bound_[action] = std::move(keys);
  }
}

// Skipping the action itself lets a player pick a key it already holds, for instance to narrow two
// defaults to one.
std::optional<Action> Bindings::HolderBesides(Action action, std::string_view key) const {
  for (const auto& [holder, keys] : bound_)
    if (holder != action && Meet(action, holder) && std::find(keys.begin(), keys.end(), key) != keys.end())
      return holder;
  return std::nullopt;
}

bool Bindings::Has(Action action) const { return bound_.count(action) != 0; }

// The reference points into the map, so don't hold it across Use, Bind or Reset, which replace the
// lists.
const std::vector<std::string>& Bindings::Keys(Action action) const {
  const auto it = bound_.find(action);
  return it == bound_.end() ? kNone : it->second;
}

// Returning the first match is enough, since Resolve and Bind keep actions that meet at a moment
// from sharing a key.
std::optional<Action> Bindings::ActionOf(std::string_view key, Moment moment) const {
  for (const auto& [action, keys] : bound_) {
    const Moment its = NameOf(action).moment;
    if ((its == moment || its == Moment::Always) && std::find(keys.begin(), keys.end(), key) != keys.end())
      return action;
  }
  return std::nullopt;
}

bool Bindings::Is(Action action, std::string_view key) const {
  const auto& keys = Keys(action);
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string Bindings::KeysText(Action action) const {
  const auto& keys = Keys(action);
  if (keys.empty()) return "none";
  std::string text;
  for (const auto& key : keys) text += (text.empty() ? "" : ", ") + key;
  return text;
}

// Every check comes before the first write, so a refusal leaves store and map as they were. The
// order also picks the message: an unknown name is reported before a kept key, and a kept key
// before one another action holds.
std::string Bindings::Bind(Action action, const std::string& key) {
  if (!store_ || !Has(action)) return "This game has no key for " + std::string(NameOf(action).label);
  if (!keys_.isKeyName || !keys_.isKeyName(key)) return key + " cannot be bound";
  if (Kept(action, key)) return key + " is kept for the game itself";
  if (const auto holder = HolderBesides(action, key))
    return key + " is already " + std::string(NameOf(*holder).label) + ": choose another " + keys_.control;
  store_->SetString(ProfileKey(keys_.host, action), key);
  // The new key replaces the action's whole list, so its other keys stop working at once.
  bound_[action] = {key};
  return {};
}

void Bindings::Reset() {
  std::vector<Action> all;
  for (const auto& [action, defaults] : keys_.defaults) all.push_back(action);
  Reset(all);
}

void Bindings::Reset(std::span<const Action> only) {
  if (!store_) return;
  // Stored choices must go before Resolve runs, or it would read them back in. Choices of actions
  // not named here survive and still take precedence over the restored defaults.
  for (const Action action : only) store_->DeleteKey(ProfileKey(keys_.host, action));
  awaiting_.reset();
  Resolve();
  said_ = "Every control is back to its default " + keys_.control;
}

void Bindings::Await(Action action) {
  if (!Has(action)) return;
  awaiting_ = action;
  // The message quotes the current keys because nothing is unbound while waiting; the old keys
  // stay in force until Bind accepts a new one.
  said_ = "Press a " + keys_.control + " for " + std::string(NameOf(action).label) + " (" + keys_.keepsOld + " keeps " +
          KeysText(action) + ")";
}

// The message needs the awaited action, so it is built before the reset. With nothing awaited, the
// last message stays.
void Bindings::Cancel() {
  if (awaiting_) said_ = std::string(NameOf(*awaiting_).label) + " keeps " + KeysText(*awaiting_);
  awaiting_.reset();
}

std::string Bindings::Offer(const std::string& key) {
  if (!awaiting_) return {};
  // The action is copied out first because the wait may be cleared before the message that names
  // it is built.
  const Action action = *awaiting_;
  const std::string refused = Bind(action, key);
  // A refused key leaves the panel waiting for another one; Esc gives up.
  if (refused.empty()) awaiting_.reset();
  said_ = refused.empty() ? std::string(NameOf(action).label) + ": " + key : refused;
  return said_;
}

}  // namespace bindings
