// Key bindings: a choice is stored at once and read back by the next launch, a key two actions
// would share is refused with a message, and a damaged stored entry reads as the default.

#include <string>

#include <gtest/gtest.h>

#include "platform/engine/MemoryStore.h"
#include "profile/PlayerBindings.h"

namespace {

using bindings::Action;
using bindings::Bindings;

// A small host: four actions, names of one lower-case letter or "F1" to "F12", Esc its own.
bindings::HostKeys SmallHost() {
  bindings::HostKeys keys;
  keys.host = "Test";
  keys.defaults = {{Action::Reload, {"r"}},
                   {Action::SwitchWeapon, {"q"}},
                   {Action::Breath, {"b", "n"}},
                   {Action::KeepReplay, {"F9"}}};
  keys.isKeyName = [](std::string_view name) {
    return (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') || name == "F9" || name == "F10" || name == "Esc";
  };
  keys.reserved = {"Esc", "F10"};
  return keys;
}

TEST(PlayerBindings, AChoiceIsKeptForTheNextLaunchAndResetRemovesIt) {
  engine::MemoryStore store;
  {
    Bindings first;
    first.Use(SmallHost(), store);
    EXPECT_EQ(first.KeysText(Action::Breath), "b, n");
    EXPECT_FALSE(first.Has(Action::Fire));  // not this host's
    EXPECT_EQ(first.Bind(Action::Breath, "v"), "");
    EXPECT_EQ(store.GetString("Binding.Test.Breath"), "v");
    EXPECT_EQ(first.ActionOf("v"), Action::Breath);
    EXPECT_EQ(first.ActionOf("b"), std::nullopt) << "the rebound action keeps only its new key";
  }
  Bindings next;
  next.Use(SmallHost(), store);
  EXPECT_EQ(next.KeysText(Action::Breath), "v");
  EXPECT_TRUE(next.Is(Action::KeepReplay, "F9"));
  // A page's reset puts back its own actions only.
  EXPECT_EQ(next.Bind(Action::Reload, "e"), "");
  const Action page[] = {Action::Reload};
  next.Reset(page);
  EXPECT_EQ(next.KeysText(Action::Reload), "r");
  EXPECT_EQ(next.KeysText(Action::Breath), "v");
  next.Reset();
  EXPECT_EQ(next.KeysText(Action::Breath), "b, n");
  EXPECT_FALSE(store.HasKey("Binding.Test.Breath"));
}

TEST(PlayerBindings, AKeyInUseKeptOrUnknownIsRefusedWithAMessage) {
  engine::MemoryStore store;
  Bindings keys;
  keys.Use(SmallHost(), store);
  struct Case {
    Action action;
    const char* key;
    const char* refusal;
  } cases[] = {
      {Action::Reload, "q", "q is already Switch weapon: choose another key"},
      {Action::Reload, "n", "n is already Hold breath: choose another key"},
      {Action::Reload, "Esc", "Esc is kept for the game itself"},
      {Action::Reload, "F10", "F10 is kept for the game itself"},
      {Action::Reload, "Shift", "Shift cannot be bound"},
      {Action::Fire, "f", "This game has no key for Fire"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keys.Bind(c.action, c.key), c.refusal) << c.key;
    EXPECT_TRUE(keys.Is(Action::Reload, "r")) << c.key;
  }
  EXPECT_EQ(keys.Bind(Action::Breath, "n"), "") << "an action may take back one of its own keys";
  EXPECT_TRUE(store.Entries().size() == 1);
}

TEST(PlayerBindings, ThePanelWaitsForAKeyUntilOneIsTakenOrEscGivesUp) {
  engine::MemoryStore store;
  Bindings keys;
  keys.Use(SmallHost(), store);
  keys.Await(Action::Reload);
  EXPECT_EQ(keys.said(), "Press a key for Reload (Esc keeps r)");
  EXPECT_EQ(keys.Offer("q"), "q is already Switch weapon: choose another key");
  EXPECT_EQ(keys.awaiting(), Action::Reload) << "a refused key leaves the action waiting";
  EXPECT_EQ(keys.Offer("e"), "Reload: e");
  EXPECT_EQ(keys.awaiting(), std::nullopt);
  keys.Await(Action::SwitchWeapon);
  keys.Cancel();
  EXPECT_EQ(keys.said(), "Switch weapon keeps q");
  EXPECT_EQ(keys.Offer("z"), "") << "nothing awaited, nothing bound";
  EXPECT_TRUE(keys.Is(Action::SwitchWeapon, "q"));
}

TEST(PlayerBindings, ADamagedStoredEntryReadsAsTheDefaultWithoutSharingAKey) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> stored;
    const char *reload, *switchWeapon, *breath;
  } cases[] = {
      {"unknown name", {{"Binding.Test.Reload", "Left Shift"}}, "r", "q", "b, n"},
      {"kept key", {{"Binding.Test.Reload", "Esc"}}, "r", "q", "b, n"},
      {"empty", {{"Binding.Test.Reload", ""}}, "r", "q", "b, n"},
      {"two claim one key", {{"Binding.Test.Reload", "x"}, {"Binding.Test.Breath", "x"}}, "r", "q", "b, n"},
      {"a choice takes another's default", {{"Binding.Test.Reload", "q"}}, "q", "none", "b, n"},
      {"a choice takes one of two defaults", {{"Binding.Test.Reload", "n"}}, "n", "q", "b"},
  };
  for (const Case& c : cases) {
    engine::MemoryStore store;
    for (const auto& [key, value] : c.stored) store.SetString(key, value);
    store.SetInt("Binding.Test.SwitchWeapon.Extra", 4);  // not ours: ignored
    Bindings keys;
    keys.Use(SmallHost(), store);
    EXPECT_EQ(keys.KeysText(Action::Reload), c.reload) << c.name;
    EXPECT_EQ(keys.KeysText(Action::SwitchWeapon), c.switchWeapon) << c.name;
    EXPECT_EQ(keys.KeysText(Action::Breath), c.breath) << c.name;
  }
  // A number where a name belongs reads as the default too.
  engine::MemoryStore store;
  store.SetInt("Binding.Test.Reload", 7);
  Bindings keys;
  keys.Use(SmallHost(), store);
  EXPECT_EQ(keys.KeysText(Action::Reload), "r");
}

// The kill camera holds the mission still, so its skip may share a key with a mission action,
// but never with another of its moment or with one that acts everywhere (keeping the replay).
TEST(PlayerBindings, ActionsOfDifferentMomentsShareAKeyAndNoOthers) {
  bindings::HostKeys host = SmallHost();
  host.defaults.push_back({Action::SkipKillCamera, {"r", "F9"}});
  engine::MemoryStore store;
  Bindings keys;
  keys.Use(host, store);
  EXPECT_EQ(keys.KeysText(Action::SkipKillCamera), "r") << "F9 keeps the replay wherever the player is";
  EXPECT_EQ(keys.ActionOf("r"), Action::Reload);
  EXPECT_EQ(keys.ActionOf("r", bindings::Moment::KillCamera), Action::SkipKillCamera);
  EXPECT_EQ(keys.ActionOf("F9", bindings::Moment::KillCamera), Action::KeepReplay);
  EXPECT_TRUE(keys.Is(Action::Reload, "r"));
  EXPECT_TRUE(keys.Is(Action::SkipKillCamera, "r"));

  EXPECT_EQ(keys.Bind(Action::SkipKillCamera, "F9"), "F9 is already Keep the last replay: choose another key");
  EXPECT_EQ(keys.Bind(Action::SkipKillCamera, "q"), "");
  EXPECT_EQ(keys.Bind(Action::Reload, "q"), "q is already Switch weapon: choose another key");
  EXPECT_TRUE(keys.Is(Action::SwitchWeapon, "q")) << "the skip's key took nothing from the mission";

  // Stored choices: one key for two actions of different moments is kept for both.
  store.SetString("Binding.Test.Reload", "x");
  store.SetString("Binding.Test.SkipKillCamera", "x");
  keys.Use(host, store);
  EXPECT_EQ(keys.KeysText(Action::Reload), "x");
  EXPECT_EQ(keys.KeysText(Action::SkipKillCamera), "x");
}

}  // namespace
