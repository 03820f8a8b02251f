/*
 * Keeps two video placements loaded and reports how each show ended. Initialize creates them in
 * the simulator's map and starts their first loads; a filled load sets ready, Show clears it and
 * stores the options, and the player's answer starts the next load before the result goes to the
 * callback. As the state lives in the simulator, a new simulator starts uninitialised.
 */
#include "platform/adsdk/Quill.h"

#include "platform/adsdk/NetworkSimulator.h"

namespace adsdk {

namespace detail {

// One Quill placement, kept loaded by the SDK itself.
class QuillPlacement final : public SimulatedAd {
 public:
  QuillPlacement(std::string name, Format format) : name(std::move(name)), format(format) {}

  void Load() {
    if (auto* sim = NetworkSimulator::Current()) sim->BeginLoad(*this, {Network::Quill, format, name, std::nullopt});
  }

  std::string name;
  Format format;
  bool ready = false;
  ShowOptions options;

 private:
  void LoadAnswered(bool filled, const std::string&) override {
    ready = filled;
    // The retry is a new load with its own delay, answered by a later tick at the earliest, so a
    // placement that keeps failing does not loop within one frame.
    if (!filled) Load();  // the SDK keeps trying on its own
  }
  void Answered(AdAnswer answer) override {
    // Only Watch counts as finished: Skip, Close and Click all report Skipped, so a player who
    // taps the ad is not reported as having watched it.
    const ShowResult result = answer == AdAnswer::Watch  ? ShowResult::Finished
                              : answer == AdAnswer::Fail ? ShowResult::Failed
                                                         : ShowResult::Skipped;
    // Taken out before options is cleared, so the callback belongs to this show alone. It runs
    // last, when the reload has begun and ready is still false.
    auto callback = std::move(options.resultCallback);
    options = {};
    Load();
    if (callback) callback(result);
  }
};

}  // namespace detail

namespace {
// Returns null with no simulator, before Initialize and for an unknown name, so callers need one
// check for all three. The simulator's map owns the placement.
detail::QuillPlacement* Find(std::string_view placement) {
  auto* sim = NetworkSimulator::Current();
  if (!sim) return nullptr;
  auto it = sim->quillPlacements().find(placement);
  return it == sim->quillPlacements().end() ? nullptr : it->second.get();
}
}  // namespace

void Quill::Initialize(const std::string& gameId, bool testMode) {
  auto* sim = NetworkSimulator::Current();
  if (!sim || sim->quillGameId) return;  // the first initialisation of a run counts
  sim->quillGameId = gameId;
  sim->quillTestMode = testMode;
  for (auto [name, format] :
       {std::pair{DefaultPlacement, Format::Video}, std::pair{RewardedPlacement, Format::Rewarded}}) {
    auto placement = std::make_shared<detail::QuillPlacement>(std::string(name), format);
    sim->quillPlacements().emplace(std::string(name), placement);
    placement->Load();
  }
}

bool Quill::IsInitialized() {
  auto* sim = NetworkSimulator::Current();
  return sim && sim->quillGameId.has_value();
}

bool Quill::IsReady() { return IsReady(DefaultPlacement); }

bool Quill::IsReady(std::string_view placement) {
  auto* p = Find(placement);
  return p && p->ready;
}

void Quill::Show() {
  auto* p = Find(DefaultPlacement);
  if (!p || !p->ready) return;
  // Cleared before the ad goes up, so another Show is refused until the reload has filled.
  p->ready = false;
  // With no callback stored, the answer to this show only starts the reload.
  p->options = {};
  NetworkSimulator::Current()->PutOnScreen(*p, Network::Quill, p->format, true);
}

void Quill::Show(std::string_view placement, ShowOptions options) {
  auto* sim = NetworkSimulator::Current();
  auto* p = Find(placement);
  if (!p || !p->ready) {
    // An unknown or unready placement answers through the queue as well, so the callback does not
    // run inside Show.
    if (sim && options.resultCallback)
      sim->Deliver([callback = std::move(options.resultCallback)] { callback(ShowResult::Failed); });
    return;
  }
  p->ready = false;
  p->options = std::move(options);
  // sim needs no check here: Find returns a placement only when a simulator is running.
  sim->PutOnScreen(*p, Network::Quill, p->format, true);
}

}  // namespace adsdk
