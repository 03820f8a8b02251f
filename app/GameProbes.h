#pragma once
// The host's probes over the real game: the simulated ad networks and the mission code.

#include <functional>
#include <map>
#include <string>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "HostProbes.h"
#include "MissionHappenings.h"

#include "platform/engine/Ref.h"
#include "platform/fps/ShotOutcome.h"

namespace engine {
class Component;
class Engine;
class GameObject;
}  // namespace engine

namespace fps {
class Player;
class RoundsInFlight;
}  // namespace fps

namespace content {
struct GameContent;
}

namespace app {

// The ads the network simulator (adsdk::NetworkSimulator::Current()) has on screen.
class SimulatorAdScreen final : public AdScreen {
 public:
  std::vector<ShownAd> OnScreen() const override;
  bool Answer(AdAnswer answer) override;
  void Fill(const std::string& network, const std::string& format, bool fills) override;
  bool ClickBanner(const std::string& network) override;

  // Hears each answer, fill rule and banner tap before it is carried out (a replay keeps them).
  std::function<void(std::string kind, std::vector<std::string> words)> onInput;
};

// The menus' top bar and tutorial.
class GameMenuProbe final : public MenuProbe {
 public:
  explicit GameMenuProbe(engine::Engine& engine) : engine_(engine) {}
  bool InTopBar(const engine::Component& widget) const override;
  engine::Component* TutorialPointsAt() const override;

 private:
  engine::Engine& engine_;
};

// Reaches into the running mission through its single instances.
class GameMissionProbe final : public MissionProbe {
 public:
  explicit GameMissionProbe(engine::Engine& engine) : engine_(engine) {}
  // Hears each of a script's shortcuts (kill, die, goto) before it is carried out.
  std::function<void(std::vector<std::string> words)> onShortcut;

  // What one mission hands the next within a run of the game (the missions finished, whose
  // turn it is for an interstitial), by name; a replay carries it into its playback.
  std::vector<std::pair<std::string, std::string>> CarriedState() const;
  void RestoreCarriedState(const std::vector<std::pair<std::string, std::string>>& carried);
  // Shows again the full-screen ad leaving the last mission put up, which the next mission
  // found on screen as it began ("quill video", "facebook interstitial", "admob
  // interstitial"); false for any other.
  bool ShowAdLeftOnScreen(const std::string& ad);
  std::string Status() const override;
  std::vector<GuardReport> GuardReports() const override;  // GuardList.cpp
  std::string KillAll() override;
  std::string Kill(long long number) override;
  std::string DestroyExplosives() override;
  std::string Die() override;
  std::string GotoKey() override;
  std::string GotoHostage() override;
  std::string GotoMine(long long number) override;
  std::string Phase() const override;
  bool InputCounts() const override;
  bool View(MissionView& view) const override;
  std::vector<GuardSeen> Guards() const override;  // GuardsSeen.cpp
  void Walk(float forward, float right) override;
  void Turn(float degrees) override;
  void Pitch(float degrees) override;
  ShotSeen Shoot() override;
  std::vector<ShotSeen> LandingsSince(long long& seen) const override;
  void Zoom(float steps) override;
  bool CutScenePlaying(engine::Component*& skip) const override;

  // The authored levels, whose routes a script's walk follows.
  void SetContent(std::shared_ptr<const content::GameContent> content) { content_ = std::move(content); }

  // Aimed play (AimedPlay.cpp); the status fields it adds.
  std::string AimedStatus() const;
  std::string StarsStatus() const;
  // The shot's fields after `state=`: range, wind, breath, sway, zero.
  std::string ShotStatus() const;
  std::vector<glm::vec3> AuthoredRoute(Target target) const;
  std::string AimAt(Target target, long long number, bool head) override;
  std::string AimAngles(float yawDegrees, float pitchDegrees) override;
  std::string Fire(std::string& shot) override;
  std::string Reload() override;
  std::string SwitchWeapon() override;
  std::string SelectWeapon(int slot) override;
  std::string Crouch(bool on) override;
  std::string Breath(bool hold) override;
  std::string Ballistics(std::vector<std::string>& lines) const override;
  glm::vec2 SwayMils() const override;
  float Magnification() const override;
  float RecoilDegrees() const override;
  std::string Move(float forward, float right) override;
  std::string WalkToward(Target target, bool starting, bool& arrived) override;

 private:
  // What the aim met before a shot, and its name then: a guard the round kills leaves the
  // list that numbers the guards.
  struct Aimed {
    const engine::GameObject* object = nullptr;
    std::string name;
  };
  // The landings of the player's rounds, kept for every host that reads them.
  struct Landings {
    std::map<int, Aimed> aimed;  // by round number, until it lands
    std::vector<ShotSeen> kept;  // the latest, oldest first
    long long count = 0;         // landings so far
  };
  // Fires through the player's controls, naming what the aim meets first.
  fps::FireReport Pull(fps::Player& player);
  void Listen(fps::Player& player);
  void NoticeIncomingFire(MissionView& view, const glm::vec3& playerAt) const;
  void NoticeHappenings(MissionView& view) const;
  void NoteNearestTarget(MissionView& view) const;  // AimedPlay.cpp

  engine::Engine& engine_;
  std::shared_ptr<const content::GameContent> content_;
  // What the view saw last time, to tell what has happened since.
  mutable std::map<const void*, int> shotsSeen_;  // per guard's attack: shots and blows so far
  mutable std::optional<float> incomingFrom_;     // world bearing of the last fire at the player
  mutable float incomingAt_ = 0;                  // game seconds when it came
  mutable MissionHappenings happenings_;
  std::shared_ptr<Landings> landings_ = std::make_shared<Landings>();
  engine::Ref<fps::RoundsInFlight> listening_;  // the rounds in flight it listens to
  // A walk to the key or the hostage: the route's next point, and when it last got closer.
  std::vector<glm::vec3> route_;
  size_t routeLeg_ = 0;
  float closest_ = 0;
  long long framesSinceCloser_ = 0;
};

}  // namespace app
