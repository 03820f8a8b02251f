#include "playback/ReplayPlayer.h"

#include "HostProbes.h"
#include "Session.h"
#include "ShotLine.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "replay/ReplayInputs.h"
#include "replay/ReplayRecorder.h"

namespace app {
namespace {

// Long enough for the start-up to reach the menus and for the networks to fill the ads a
// player finds loaded when a mission starts.
constexpr int kMostStartUpFrames = 60 * 60;
constexpr int kMenuFrames = 3 * 60;

}  // namespace

std::string ReplayMismatch(const Replay& replay, const std::string& gameVersion, const std::string& contentHash) {
  if (replay.formatVersion != Replay::kFormatVersion)
    return "it is in replay format " + std::to_string(replay.formatVersion) + ", and this game reads format " +
           std::to_string(Replay::kFormatVersion);
  if (replay.gameVersion != gameVersion)
    return "it was recorded by longshot " + EscapeWord(replay.gameVersion) + ", and this is longshot " + gameVersion;
  if (replay.contentHash != contentHash)
    return "it was recorded with other content (" + replay.contentHash + ", this game's is " + contentHash + ")";
  return {};
}

ReplayPlayer::ReplayPlayer(Session& session, Replay replay) : session_(session), replay_(std::move(replay)) {
  session_.engine().SetClock(std::make_unique<engine::FixedClock>(replay_.clockTicks));
  session_.engine().onSceneSwitch = [this](int buildIndex) { OnSceneSwitch(buildIndex); };
  session_.onLogLine = [this](std::string_view line) {
    if (trace_) trace_->AddLogLine(line);
  };
  session_.onEvent = [this](const kits::AnalyticsEvent& event) {
    if (trace_) trace_->AddEvent(event);
  };
}

ReplayPlayer::~ReplayPlayer() {
  session_.engine().onSceneSwitch = nullptr;
  session_.onLogLine = nullptr;
  session_.onEvent = nullptr;
}

long long ReplayPlayer::step() const { return startFrame_ < 0 ? 0 : session_.engine().time().frameCount - startFrame_; }

void ReplayPlayer::Restore() {
  engine::Engine& engine = session_.engine();
  // The start-up wrote to the copy as any launch does; the mission finds what it was recorded with.
  engine::KeyValueStore& store = engine.store();
  store.DeleteAll();
  for (const auto& entry : replay_.profile) {
    if (const auto* number = std::get_if<std::int32_t>(&entry.value))
      store.SetInt(entry.key, *number);
    else
      store.SetString(entry.key, std::get<std::string>(entry.value));
  }
  if (!engine.random().Restore(replay_.random)) throw ReplayError("the replay's randomness cannot be restored");
  session_.gameMission().RestoreCarriedState(replay_.carried);
}

void ReplayPlayer::OnSceneSwitch(int buildIndex) {
  engine::Engine& engine = session_.engine();
  if (trace_) {
    // Leaving the mission: it ends here, before its scene goes, as it did when recorded.
    if (!ending_) ending_ = trace_->End();
    return;
  }
  if (engine.SceneNameAt(buildIndex) != replay_.scene) return;
  Restore();
  trace_.emplace(engine);
  startFrame_ = engine.time().frameCount;
}

void ReplayPlayer::Begin() {
  engine::Engine& engine = session_.engine();
  const int scene = engine.BuildIndexOf(replay_.scene);
  if (scene < 0 || !IsMissionScene(replay_.scene))
    throw ReplayError("the replay's scene " + EscapeWord(replay_.scene) + " is not a mission of this game");
  // The start-up finds the profile as the mission did (consent given, tutorials seen).
  Restore();
  session_.Start();
  int frames = 0;
  while (engine.activeScene().name() != "Menus") {
    if (++frames > kMostStartUpFrames) throw ReplayError("the start-up never reached the menus");
    engine.Frame(kFrameSeconds);
  }
  for (int i = 0; i < kMenuFrames; ++i)
    if (!FullScreenAdShown(&session_.ads())) engine.Frame(kFrameSeconds);
  // The ad leaving the last mission put up was on screen as this one began: shown again over
  // the menus, as it was over the mission left, the scene built under it.
  for (const auto& [name, ad] : replay_.carried)
    if (name == "adOnScreen" && !session_.gameMission().ShowAdLeftOnScreen(ad))
      throw ReplayError("the ad on screen as the mission began (" + EscapeWord(ad) + ") is not one this game shows");
  engine.LoadScene(scene);
  if (!trace_) throw ReplayError("the mission's scene could not be built");
  if (replay_.frames == 0) ending_ = trace_->End();
}

std::vector<std::string> ReplayPlayer::Step() {
  std::vector<std::string> printed;
  if (finished()) return printed;
  engine::Engine& engine = session_.engine();
  const long long now = step();
  // Posted inputs run inside the step, after what earlier steps posted, as the hosts' did.
  auto postedLines = std::make_shared<std::vector<std::string>>();
  auto postedError = std::make_shared<std::string>();
  while (nextInput_ < replay_.inputs.size() && replay_.inputs[nextInput_].frame <= now) {
    const ReplayInput& input = replay_.inputs[nextInput_++];
    if (input.posted) {
      engine.Post([this, &input, postedLines, postedError] {
        if (!postedError->empty()) return;
        try {
          std::string line = PerformInput(session_.engine(), session_.ads(), session_.mission(), input);
          if (!line.empty()) postedLines->push_back(std::move(line));
        } catch (const ReplayError& e) {
          *postedError = e.what();
        }
      });
      continue;
    }
    std::string line = PerformInput(engine, session_.ads(), session_.mission(), input);
    if (!line.empty()) printed.push_back(std::move(line));
  }
  // When it was played no step ran behind an ad, and its answer is among this step's inputs.
  if (FullScreenAdShown(&session_.ads()))
    throw ReplayError("an ad stayed on screen at step " + std::to_string(now) + " that the recording answered");
  engine.Frame(kFrameSeconds);
  if (!postedError->empty()) throw ReplayError(*postedError);
  printed.insert(printed.end(), postedLines->begin(), postedLines->end());
  for (const ShotSeen& shot : session_.mission().LandingsSince(landingsSeen_))
    printed.push_back("shot: " + ShotLine(shot));
  if (!ending_ && step() >= replay_.frames) ending_ = trace_->End();
  return printed;
}

}  // namespace app
