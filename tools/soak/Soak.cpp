// Soak: a seeded random player plays the real game headless, in this process, for thousands
// of missions: every button it can reach, every answer to every ad, ad fills switched on and
// off, kills, deaths, explosives, the key and the hostage, aimed play (aim, shoot, reload,
// switch, crouch, walk), time-outs, skips, purchases, survival, and the game quit and started
// again at any moment (in the middle of a scene load too). After every step it checks the profile against its own
// ledger:
//
//   cash      the starting cash plus every pay-out the player earned minus every purchase
//   unlocks   the unlocked counts never fall and rise by one only when the highest unlocked
//             mission is completed
//   doubling  a mission's pay is doubled at most once
//   owned     owned characters and weapons stay owned, and only a purchase makes one owned
//   time      the time scale is 1 whenever a control has left a mission, and in the menus
//   rounds    no weapon ever holds a negative count of rounds, or more than its magazine
//
// Usage: longshot_soak [--missions N] [--seconds S] [--seed N] [--profile FILE] [--memory FROM:TO]
// (default: 2000 missions or 120 s, seed 1, an in-memory profile). Exit code 0 when every
// check held, 1 at the first broken one (with the steps that led to it).

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "script/HeadlessRunner.h"
#include "Session.h"
#include "WidgetQuery.h"
#include "loadout/CharacterSelection.h"
#include "loadout/GearSelection.h"
#include "mission/EnemyManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MemoryStore.h"
#include "platform/engine/SqliteStore.h"
#include "platform/engine/Time.h"
#include "platform/engine/Ui.h"
#include "platform/fps/Player.h"
#include "platform/fps/RoundsInFlight.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponManager.h"
#include "profile/GameData.h"

namespace {

using Clock = std::chrono::steady_clock;

// The profile outlives every session the soak starts; each session borrows it.
class BorrowedStore final : public engine::KeyValueStore {
 public:
  explicit BorrowedStore(engine::KeyValueStore& inner) : inner_(inner) {}
  std::optional<std::int32_t> GetInt(std::string_view key) const override { return inner_.GetInt(key); }
  std::optional<std::string> GetString(std::string_view key) const override { return inner_.GetString(key); }
  bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
  void SetInt(std::string_view key, std::int32_t value) override { inner_.SetInt(key, value); }
  void SetString(std::string_view key, std::string_view value) override { inner_.SetString(key, value); }
  void DeleteKey(std::string_view key) override { inner_.DeleteKey(key); }
  void DeleteAll() override { inner_.DeleteAll(); }
  void BeginTransaction() override { inner_.BeginTransaction(); }
  void CommitTransaction() override { inner_.CommitTransaction(); }
  void RollbackTransaction() override { inner_.RollbackTransaction(); }
  void CatchUpAtScreenChange() override { inner_.CatchUpAtScreenChange(); }

 private:
  engine::KeyValueStore& inner_;
};

struct SoakOptions {
  long long missions = 2000;
  double seconds = 120;
  std::uint64_t seed = 1;
  std::string profile;                     // empty: in memory
  long long memoryFrom = 0, memoryTo = 0;  // --memory FROM:TO
};

constexpr int kWeapons = 6;
constexpr int kCharacters = 5;

struct Stats {
  long long steps = 0, frames = 0, missionsStarted = 0, completed = 0, failed = 0, timeOuts = 0;
  long long payOuts = 0, doublings = 0, coinRewards = 0, purchases = 0, bounties = 0, relaunches = 0;
  long long adsAnswered = 0, checks = 0, aimed = 0;
  std::map<std::string, long long> clicks;
};

class Soak {
 public:
  explicit Soak(const SoakOptions& options) : options_(options), rng_(options.seed) {
    if (options.profile.empty()) {
      store_ = std::make_unique<engine::MemoryStore>();
    } else {
      std::remove(options.profile.c_str());
      store_ = std::make_unique<engine::SqliteStore>(options.profile);
    }
    engine::TemplateLibrary templates;
    templates.Add(engine::Template{"PlayerRig", [](engine::GameObject&) {}, {}, {}});
    catalogue_ = GameData::Load(std::filesystem::path(LONGSHOT_CONTENT_DIR) / "data" / "catalogue.json", templates);
  }

  int Run() {
    const auto started = Clock::now();
    residentKiB_ = {{300, 0}, {3000, 0}};
    if (options_.memoryFrom > 0) residentKiB_ = {{options_.memoryFrom, 0}, {options_.memoryTo, 0}};
    StartSession();
    while (stats_.missionsStarted < options_.missions &&
           std::chrono::duration<double>(Clock::now() - started).count() < options_.seconds) {
      if (!StepOnce()) {
        Report(std::cerr, started);
        return 1;
      }
    }
    EndSession();
    Report(std::cout, started);
    return MemoryHeld() ? 0 : 1;
  }

  // Resident size in KiB, as the system counts it.
  static long ResidentKiB() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
      std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
  }

  // With --memory FROM:TO, the resident size at mission TO is within 1 MiB of that at FROM.
  bool MemoryHeld() const {
    if (options_.memoryFrom == 0) return true;
    const long from = residentKiB_[0].second, to = residentKiB_[1].second;
    if (from == 0 || to == 0) {
      std::cerr << "soak: the run ended before mission " << options_.memoryTo << ": no memory figure\n";
      return false;
    }
    if (to - from <= 1024) return true;
    std::cerr << "soak: the resident size grew by " << to - from << " KiB from mission " << options_.memoryFrom
              << " to mission " << options_.memoryTo << "\n";
    return false;
  }

 private:
  // ------------------------------------------------------------------ sessions

  void StartSession() {
    app::HostOptions host;
    host.headless = true;
    host.seed = rng_();
    host.contentDir = LONGSHOT_CONTENT_DIR;
    session_ = std::make_unique<app::Session>(host, std::make_unique<BorrowedStore>(*store_));
    // Thousands of missions: nothing the game logs or reports is kept, so memory stays flat.
    session_->KeepInMemory(app::Session::Keep::Nothing);
    runner_ =
        std::make_unique<app::HeadlessRunner>(session_->engine(), &session_->ads(), &session_->mission(), sink_, sink_);
    session_->onEvent = [this](const kits::AnalyticsEvent& event) { OnEvent(event); };
    session_->Start();
    Execute(Wait(1));
    doubledThisMission_ = false;
    pendingPlacement_.clear();
    if (!initialised_) {
      // The first launch sets the profile up; the ledger starts from what it stored.
      initialised_ = true;
      expectedCash_ = Int("Cash");
      for (int story : {1, 2}) unlocked_[story] = Unlocked(story);
      for (int i = 0; i < kWeapons; ++i) ownedGun_[i] = Int("UnlockGun" + std::to_string(i)) == 3;
      for (int i = 0; i < kCharacters; ++i) ownedCharacter_[i] = Int("UnlockCharacter" + std::to_string(i)) == 3;
    }
  }

  void EndSession() {
    if (runner_) stats_.frames += runner_->framesRun();
    if (session_) session_->onEvent = nullptr;
    runner_.reset();
    session_.reset();
  }

  void Relaunch(const std::string& why) {
    Note("relaunch (" + why + ") in scene " + SceneName());
    ++stats_.relaunches;
    EndSession();
    StartSession();
  }

  // ------------------------------------------------------------------ what the game reports

  void OnEvent(const kits::AnalyticsEvent& event) {
    const auto index = event.parameters.find("level_index");
    const int mission = index == event.parameters.end() ? 0 : std::atoi(index->second.c_str());
    const int story = event.name.back() == '2' ? 2 : 1;
    if (event.name.rfind("level_start_", 0) == 0) {
      ++stats_.missionsStarted;
      for (auto& [at, kib] : residentKiB_)
        if (stats_.missionsStarted == at) kib = ResidentKiB();
      doubledThisMission_ = false;
      currentStory_ = story;
      currentMission_ = mission;
    } else if (event.name.rfind("level_complete_", 0) == 0) {
      ++stats_.completed;
      ++stats_.payOuts;
      expectedCash_ += catalogue_->CashFor(story, mission).value_or(0);
      // Completing the highest unlocked mission opens the next one.
      if (mission == unlocked_[story]) unlockDue_[story] = true;
    } else if (event.name.rfind("level_fail_", 0) == 0) {
      ++stats_.failed;
    }
  }

  // ------------------------------------------------------------------ one step

  bool StepOnce() {
    ++stats_.steps;
    const std::string scene = SceneName();
    std::optional<app::ShownAd> ad = TopAd();
    std::string action;
    bool left = false;  // a control that leaves a mission was pressed

    if (ad) {
      action = AnswerAd(*ad);
    } else {
      const int roll = Uniform(0, 999);
      if (roll < 8) {
        Relaunch("at random");
        action = "relaunch";
      } else if (roll < 40) {
        action = FillAtRandom();
      } else if (InMission() && roll < 600) {
        action = MissionAction();
      } else if (roll < 490) {
        action = SetAtRandom();
      } else if (roll < 520) {
        const int frames = Uniform(1, 240);
        Execute(Wait(frames));
        action = "wait " + std::to_string(frames) + " frames";
      } else {
        action = ClickAtRandom(scene, left);
      }
    }
    if (runner_->quitRequested()) Relaunch("the game quit");
    Note(scene + ": " + action);
    return Check(action, left);
  }

  std::string AnswerAd(const app::ShownAd& ad) {
    static const app::AdAnswer answers[] = {app::AdAnswer::Watch, app::AdAnswer::Watch, app::AdAnswer::Watch,
                                            app::AdAnswer::Skip,  app::AdAnswer::Close, app::AdAnswer::Fail};
    static const char* names[] = {"watch", "watch", "watch", "skip", "close", "fail"};
    const int pick = Uniform(0, 5);
    const app::AdAnswer answer = answers[pick];
    const bool rewarded = ad.format == "rewarded";
    // How each network signals a reward: AdMob by its reward event (watched to the end),
    // Facebook by the close (whatever came before), the Quill placement by "finished".
    bool pays = false;
    if (rewarded) {
      if (ad.network == "admob") pays = answer == app::AdAnswer::Watch;
      if (ad.network == "facebook") pays = answer != app::AdAnswer::Fail;
      if (ad.network == "quill") pays = answer == app::AdAnswer::Watch;
    }
    if (rewarded && !pendingPlacement_.empty()) {
      if (pays && pendingPlacement_ == "Double reward" && !doubledThisMission_) {
        doubledThisMission_ = true;
        ++stats_.doublings;
        expectedCash_ += catalogue_->CashFor(currentStory_, currentMission_).value_or(0);
      } else if (pays && pendingPlacement_ == "Free coins") {
        ++stats_.coinRewards;
        expectedCash_ += 50;
      }
      // A skip pays through the mission's completion, which the game reports.
      pendingPlacement_.clear();
    }
    ++stats_.adsAnswered;
    app::ScriptCommand c;
    c.kind = app::CommandKind::Ad;
    c.answer = answer;
    Execute(c);
    return std::string("ad ") + ad.network + " " + ad.format + ": " + names[pick];
  }

  std::string FillAtRandom() {
    static const char* networks[] = {"admob", "facebook", "quill"};
    static const char* formats[][3] = {
        {"banner", "interstitial", "rewarded"}, {"banner", "interstitial", "rewarded"}, {"video", "rewarded", "video"}};
    app::ScriptCommand c;
    c.kind = app::CommandKind::Fill;
    const int n = Uniform(0, 2);
    c.network = networks[n];
    c.format = formats[n][Uniform(0, 2)];
    c.on = Uniform(0, 2) != 0;  // fills two times in three
    Execute(c);
    return "fill " + c.network + " " + c.format + (c.on ? " yes" : " no");
  }

  std::string MissionAction() {
    app::ScriptCommand c;
    const int roll = Uniform(0, 99);
    std::string action;
    if (roll < 45) {
      return AimedAction();
    } else if (roll < 62) {
      c.kind = app::CommandKind::KillAll;
      action = "kill all";
    } else if (roll < 67) {
      c.kind = app::CommandKind::Kill;
      c.count = Uniform(1, 4);
      action = "kill " + std::to_string(c.count);
    } else if (roll < 74) {
      c.kind = app::CommandKind::DestroyExplosives;
      action = "destroy explosives";
    } else if (roll < 78) {
      c.kind = app::CommandKind::Die;
      action = "die";
    } else if (roll < 83) {
      c.kind = app::CommandKind::GotoKey;
      action = "goto key";
    } else if (roll < 88) {
      c.kind = app::CommandKind::GotoHostage;
      action = "goto hostage";
    } else if (roll < 91) {
      c.kind = app::CommandKind::GotoMine;
      c.count = Uniform(1, 3);
      action = "goto mine " + std::to_string(c.count);
    } else if (roll < 93) {
      // Just past the end of the mission's clock, when it has one.
      const std::string status = session_->mission().Status();
      const auto at = status.find("clock=");
      int minutes = 0, seconds = 0;
      if (at == std::string::npos || std::sscanf(status.c_str() + at, "clock=%d:%d", &minutes, &seconds) != 2)
        return "no clock to wait out";
      const bool survival = Int("GameMode") == 1;
      const std::int32_t before = Int("Cash");
      Execute(Wait(60LL * (minutes * 60 + seconds + 2)));
      if (survival) {
        // A player who outlasts survival's clock is paid for the kills, whole bounties each.
        const std::int32_t paid = Int("Cash") - before;
        if (paid % 10 != 0 || paid < 0)
          bountyFault_ = paid;
        else
          expectedCash_ += paid;
      }
      ++stats_.timeOuts;
      return "wait out the clock";
    } else {
      const int frames = Uniform(30, 420);
      Execute(Wait(frames));
      return "wait " + std::to_string(frames) + " frames in the mission";
    }
    return Booked(c, action);
  }

  // What a player's keys do: aim at something or anywhere, shoot (often in bursts), reload,
  // switch, crouch, walk a little or to the key or the hostage.
  std::string AimedAction() {
    ++stats_.aimed;
    app::ScriptCommand c;
    const int roll = Uniform(0, 99);
    if (roll < 30) {
      static const app::Target kinds[] = {app::Target::Enemy, app::Target::Barrel, app::Target::Mine, app::Target::Key,
                                          app::Target::Hostage};
      static const char* names[] = {"enemy", "barrel", "mine", "key", "hostage"};
      const int kind = Uniform(0, 4);
      c.kind = app::CommandKind::AimAt;
      c.target = kinds[kind];
      c.count = kind < 3 ? Uniform(0, 3) : 0;
      c.head = kind == 0 && Uniform(0, 1) == 1;
      return Booked(c, std::string("aim at ") + names[kind] + " " + std::to_string(c.count) + (c.head ? " head" : ""));
    }
    if (roll < 38) {
      c.kind = app::CommandKind::Aim;
      c.yaw = Uniform(-360, 360);
      c.pitch = Uniform(-120, 120);  // past the rig's limits too
      return Booked(c,
                    "aim " + std::to_string(static_cast<int>(c.yaw)) + " " + std::to_string(static_cast<int>(c.pitch)));
    }
    if (roll < 70) {
      const int shots = Uniform(1, 12);
      c.kind = app::CommandKind::Shoot;
      std::string action = "shoot x" + std::to_string(shots);
      // Rounds land frames after they are fired: every frame until the last one lands books
      // the bounties its kills pay.
      for (int i = 0; i < shots; ++i) {
        Booked(c, action);
        if (i + 1 < shots) Booked(Wait(Uniform(0, 40)), action);
      }
      for (int frame = 0; frame < 10 * 60 && RoundsInFlight(); ++frame) Booked(Wait(1), action);
      return action;
    }
    if (roll < 78) {
      c.kind = app::CommandKind::Reload;
      return Booked(c, "reload");
    }
    if (roll < 84) {
      c.kind = app::CommandKind::Switch;
      return Booked(c, "switch");
    }
    if (roll < 89) {
      c.kind = app::CommandKind::Crouch;
      c.on = Uniform(0, 1) == 1;
      return Booked(c, c.on ? "crouch on" : "crouch off");
    }
    if (roll < 97) {
      c.kind = app::CommandKind::Walk;
      c.forward = Uniform(-10, 10) / 10.0;
      c.right = Uniform(-10, 10) / 10.0;
      c.seconds = Uniform(1, 40) / 10.0;
      return Booked(c, "walk");
    }
    c.kind = app::CommandKind::WalkTo;
    c.target = Uniform(0, 1) ? app::Target::Key : app::Target::Hostage;
    return Booked(c, c.target == app::Target::Key ? "walk to key" : "walk to hostage");
  }

  bool RoundsInFlight() {
    auto* player = session_->engine().FindFirstActive<fps::Player>();
    return player && player->rounds && !player->rounds->rounds().empty();
  }

  // Runs a mission command; in survival, books the bounties it paid.
  std::string Booked(const app::ScriptCommand& c, const std::string& action) {
    const bool survivalBounty = Int("GameMode") == 1;
    const std::int32_t before = Int("Cash");
    const int enemies = EnemyManager::instance ? static_cast<int>(EnemyManager::instance->activeEnemies.size()) : 0;
    Execute(c);  // a mission command that cannot act now (before Play, no key) just does nothing
    if (survivalBounty) {
      // Each kill pays 10 at once in survival; the soak cannot foresee how many of the
      // enemies a blast takes, so it books what was paid after checking it is whole kills.
      const std::int32_t paid = Int("Cash") - before;
      if (paid % 10 != 0 || paid < 0 || paid > 10 * (enemies + 8)) bountyFault_ = paid;
      if (paid > 0) {
        ++stats_.bounties;
        expectedCash_ += paid;
      }
    }
    return action;
  }

  // A toggle, slider or text input within reach, set the way a player would.
  std::string SetAtRandom() {
    std::vector<engine::Component*> settable;
    for (auto* widget : app::ReachableWidgets(session_->engine(), &session_->ads())) {
      if (auto* toggle = dynamic_cast<engine::Toggle*>(widget); toggle && toggle->interactable)
        settable.push_back(widget);
      if (auto* slider = dynamic_cast<engine::Slider*>(widget); slider && slider->interactable)
        settable.push_back(widget);
      if (auto* input = dynamic_cast<engine::InputField*>(widget); input && input->interactable)
        settable.push_back(widget);
    }
    if (settable.empty()) {
      Execute(Wait(1));
      return "nothing to set";
    }
    engine::Component* widget = settable[static_cast<std::size_t>(Uniform(0, static_cast<int>(settable.size()) - 1))];
    app::ScriptCommand c;
    if (auto* toggle = dynamic_cast<engine::Toggle*>(widget)) {
      c.kind = app::CommandKind::Toggle;
      c.labels = {toggle->label};
      c.on = Uniform(0, 1) == 1;
    } else if (auto* slider = dynamic_cast<engine::Slider*>(widget)) {
      c.kind = app::CommandKind::Slide;
      c.labels = {slider->label};
      // Anywhere on the slider, and now and then past either end.
      const double span = slider->maxValue - slider->minValue;
      c.value = slider->minValue - 0.25 * span + std::uniform_real_distribution<double>(0, 1.5)(rng_) * span;
    } else if (auto* input = dynamic_cast<engine::InputField*>(widget)) {
      static const std::string names[] = {
          "Agent",  "", "\x1b[2J\x07", std::string(10000, 'W'), "\xff\xfe\xc3\x28", "Zo\xc3\xab \xe2\x80\xae",
          "a\tb\rc"};
      c.kind = app::CommandKind::Type;
      c.labels = {input->label};
      c.text = names[Uniform(0, 6)];
    }
    Execute(c);
    return "set " + c.labels[0];
  }

  std::string ClickAtRandom(const std::string& scene, bool& left) {
    std::vector<engine::Button*> buttons;
    std::vector<double> weights;
    for (auto* widget : app::ReachableWidgets(session_->engine(), &session_->ads())) {
      auto* button = dynamic_cast<engine::Button*>(widget);
      if (!button || !button->interactable) continue;
      buttons.push_back(button);
      weights.push_back(Weight(button->label));
    }
    if (buttons.empty()) {
      Execute(Wait(1));
      return "nothing to press";
    }
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    engine::Button* button = buttons[pick(rng_)];
    const std::string label = button->label;
    ++stats_.clicks[label];
    if (label == "Double reward" || label == "Skip mission" || label == "Free coins") pendingPlacement_ = label;
    if (label == "Buy") BookPurchase();
    left = IsGameplay(scene) && (label == "Next" || label == "Retry" || label == "Menu" || label == "Missions");
    app::ScriptCommand c;
    c.kind = app::CommandKind::Click;
    c.labels = {label};
    // The first button with the label wins, as in a script; duplicates are pressed alike.
    Execute(c);
    return "click " + label;
  }

  // The item on view is bought when it is not owned and the cash covers its price.
  void BookPurchase() {
    auto& engine = session_->engine();
    if (auto* gear = engine.FindFirstActive<GearSelection>()) {
      const int item = gear->currentGunIndex;
      const auto price = catalogue_->GunPrice(item);
      if (item >= 0 && item < kWeapons && !ownedGun_[item] && price && Int("Cash") >= *price) {
        expectedCash_ -= *price;
        ownedGun_[item] = true;
        ++stats_.purchases;
      }
    } else if (auto* characters = engine.FindFirstActive<CharacterSelection>()) {
      const int item = characters->currentCharacterIndex;
      const auto price = catalogue_->CharacterPrice(item);
      if (item >= 0 && item < kCharacters && !ownedCharacter_[item] && price && Int("Cash") >= *price) {
        expectedCash_ -= *price;
        ownedCharacter_[item] = true;
        ++stats_.purchases;
      }
    }
  }

  static double Weight(const std::string& label) {
    // Moving on through the game is likelier than browsing; leaving the game is rare.
    static const std::map<std::string, double> weights{{"Play", 6},          {"Start", 6},
                                                       {"Story", 4},         {"Survival", 2},
                                                       {"Skip", 4},          {"Next", 4},
                                                       {"Retry", 0.8},       {"OK", 6},
                                                       {"Double reward", 4}, {"Skip mission", 4},
                                                       {"Buy", 3},           {"Select", 2},
                                                       {"Menu", 0.5},        {"Missions", 0.5},
                                                       {"Free coins", 2},    {"Resume", 4},
                                                       {"Quit", 0.05},       {"Rate us", 0.2},
                                                       {"More games", 0.2},  {"Facebook", 0.2},
                                                       {"Rate", 0.2},        {"Achievements", 0.2},
                                                       {"Leaderboard", 0.2}, {"Pause", 0.3},
                                                       {"Relevant ads", 3},  {"Less relevant ads", 3}};
    if (label.rfind("Mission ", 0) == 0) return 1.5;
    const auto found = weights.find(label);
    return found == weights.end() ? 1.0 : found->second;
  }

  // ------------------------------------------------------------------ checks

  bool Check(const std::string& action, bool left) {
    ++stats_.checks;
    std::string fault;
    if (bountyFault_) {
      fault = "a kill command paid " + std::to_string(*bountyFault_) + ", which is no whole number of bounties";
      bountyFault_.reset();
    }
    // Rewards arrive on the frame after the ad closes (the asking screen polls its flag);
    // give the cash a few frames to settle before calling it wrong.
    for (int i = 0; fault.empty() && Int("Cash") != expectedCash_ && i < 30 && !TopAd(); ++i) Execute(Wait(1));
    if (fault.empty() && Int("Cash") != expectedCash_)
      fault = "cash is " + std::to_string(Int("Cash")) + " but the ledger says " + std::to_string(expectedCash_);
    for (int story : {1, 2}) {
      if (!fault.empty()) break;
      const int now = Unlocked(story);
      const int before = unlocked_[story];
      if (now < before)
        fault = "story " + std::to_string(story) + "'s unlocked count fell from " + std::to_string(before) + " to " +
                std::to_string(now);
      else if (now > before && !(unlockDue_[story] && now == before + 1))
        fault = "story " + std::to_string(story) + "'s unlocked count rose from " + std::to_string(before) + " to " +
                std::to_string(now) + " without its highest mission completed";
      if (now != before) unlockDue_[story] = false;
      unlocked_[story] = now;
    }
    for (int i = 0; fault.empty() && i < kWeapons; ++i) {
      const bool owned = Int("UnlockGun" + std::to_string(i)) == 3;
      if (owned != ownedGun_[i])
        fault = "weapon " + std::to_string(i) + (owned ? " became owned without a purchase" : " is no longer owned");
    }
    for (int i = 0; fault.empty() && i < kCharacters; ++i) {
      const bool owned = Int("UnlockCharacter" + std::to_string(i)) == 3;
      if (owned != ownedCharacter_[i])
        fault = "character " + std::to_string(i) + (owned ? " became owned without a purchase" : " is no longer owned");
    }
    if (fault.empty()) fault = AmmunitionFault();
    const float scale = engine::Time::timeScale();
    if (fault.empty() && left && scale != 1.0f)
      fault = "the time scale is " + std::to_string(scale) + " after a control left the mission";
    const std::string scene = SceneName();
    if (fault.empty() && !IsGameplay(scene) && scale != 1.0f)
      fault = "the time scale is " + std::to_string(scale) + " in " + scene;
    if (fault.empty()) return true;
    std::cerr << "soak: after \"" << action << "\": " << fault << "\nlast steps:\n";
    for (const auto& line : history_) std::cerr << "  " << line << '\n';
    return false;
  }

  // Every weapon the player carries holds no negative count of rounds, and no more in its
  // magazine than it takes.
  std::string AmmunitionFault() {
    auto* player = session_->engine().FindFirstActive<fps::Player>();
    if (!player || !player->weapons) return {};
    for (const auto& object : player->weapons->weaponOrder) {
      auto* weapon = object ? object->GetComponent<fps::Weapon>() : nullptr;
      if (!weapon) continue;
      if (weapon->ammo < 0 || weapon->reserveAmmo < 0 || weapon->ammo > weapon->magazineSize)
        return "weapon " + std::to_string(weapon->weaponIndex) + " holds " + std::to_string(weapon->ammo) +
               " rounds (magazine " + std::to_string(weapon->magazineSize) + ") and " +
               std::to_string(weapon->reserveAmmo) + " in reserve";
    }
    return {};
  }

  // ------------------------------------------------------------------ helpers

  void Execute(const app::ScriptCommand& command) { runner_->Execute(command); }

  static app::ScriptCommand Wait(long long frames) {
    app::ScriptCommand c;
    c.kind = app::CommandKind::Frames;
    c.count = frames;
    return c;
  }

  std::optional<app::ShownAd> TopAd() const {
    std::optional<app::ShownAd> top;
    for (const auto& ad : session_->ads().OnScreen())
      if (ad.fullScreen) top = ad;
    return top;
  }

  bool InMission() const { return !session_->mission().Status().empty(); }
  std::string SceneName() { return session_->engine().activeScene().name(); }
  static bool IsGameplay(const std::string& scene) { return scene == "StoryOne_Levels" || scene == "StoryTwo_Levels"; }

  std::int32_t Int(const std::string& key) const { return store_->GetInt(key).value_or(0); }
  int Unlocked(int story) const { return Int(story == 1 ? "LevelsOfStory_One" : "LevelsOfStory_Two"); }

  int Uniform(int least, int most) { return std::uniform_int_distribution<int>(least, most)(rng_); }

  void Note(std::string line) {
    history_.push_back(std::move(line));
    if (history_.size() > 40) history_.pop_front();
  }

  void Report(std::ostream& out, Clock::time_point started) const {
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    out << "soak: seed " << options_.seed << ", " << stats_.missionsStarted << " missions in " << seconds << " s ("
        << (seconds > 0 ? stats_.missionsStarted / seconds : 0) << " missions/s; " << stats_.completed + stats_.failed
        << " played to a result, " << (seconds > 0 ? (stats_.completed + stats_.failed) / seconds : 0) << "/s), "
        << stats_.steps << " steps, " << stats_.frames << " frames, " << stats_.checks << " checks\n"
        << "soak: " << stats_.completed << " completed, " << stats_.failed << " failed, " << stats_.timeOuts
        << " clocks waited out, " << stats_.payOuts << " pay-outs, " << stats_.doublings << " doublings, "
        << stats_.coinRewards << " coin rewards, " << stats_.bounties << " bounties, " << stats_.purchases
        << " purchases, " << stats_.adsAnswered << " ads answered, " << stats_.relaunches << " relaunches, "
        << stats_.aimed << " aimed-play actions\n"
        << "soak: cash " << Int("Cash") << ", unlocked " << Int("LevelsOfStory_One") << " and "
        << Int("LevelsOfStory_Two") << "\nsoak: presses:";
    for (const auto& [label, count] : stats_.clicks) out << " \"" << label << "\" " << count;
    out << '\n';
    for (const auto& [at, kib] : residentKiB_)
      if (kib > 0) out << "soak: resident size at mission " << at << ": " << kib << " KiB\n";
  }

  SoakOptions options_;
  std::mt19937_64 rng_;
  std::unique_ptr<engine::KeyValueStore> store_;
  std::shared_ptr<const GameData> catalogue_;
  std::unique_ptr<app::Session> session_;
  std::unique_ptr<app::HeadlessRunner> runner_;
  std::ostream sink_{nullptr};  // what the runner prints, dropped: the soak reads the game directly

  bool initialised_ = false;
  std::int32_t expectedCash_ = 0;
  std::map<int, int> unlocked_;
  std::map<int, bool> unlockDue_;
  bool ownedGun_[kWeapons] = {};
  bool ownedCharacter_[kCharacters] = {};
  bool doubledThisMission_ = false;
  int currentStory_ = 1, currentMission_ = 1;
  std::string pendingPlacement_;
  std::optional<std::int32_t> bountyFault_;
  std::deque<std::string> history_;
  Stats stats_;
  std::vector<std::pair<long long, long>> residentKiB_;  // at which mission, how much (0: not yet)
};

}  // namespace

int main(int argc, char** argv) {
  SoakOptions options;
  CLI::App cli{"A seeded random player soaks the game headless and checks the profile against its ledger."};
  cli.name("longshot_soak");
  cli.add_option("--missions", options.missions, "Stop after this many missions")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  cli.add_option("--seconds", options.seconds, "Stop after this many seconds")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  cli.add_option("--seed", options.seed, "Seed of the player and the game")->capture_default_str();
  cli.add_option("--profile", options.profile, "A profile file (default: in memory)")->type_name("FILE");
  std::string memory;
  cli.add_option("--memory", memory, "Check the resident size at mission TO stays within 1 MiB of FROM")
      ->type_name("FROM:TO")
      ->check(
          [&options](const std::string& value) -> std::string {
            long long from = 0, to = 0;
            char end = 0;
            if (std::sscanf(value.c_str(), "%lld:%lld%c", &from, &to, &end) != 2 || from <= 0 || to <= from)
              return "must be FROM:TO with 0 < FROM < TO";
            options.memoryFrom = from;
            options.memoryTo = to;
            return "";
          },
          "FROM:TO");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A bad command line is 2, as for the game itself.
    return cli.exit(e) == 0 ? 0 : 2;
  }
  try {
    return Soak(options).Run();
  } catch (const std::exception& error) {
    std::cerr << "soak: the game threw: " << error.what() << '\n';
    return 1;
  }
}
