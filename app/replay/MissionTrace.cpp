/*
 * Boils a mission down to one hash, so that a recording and its playback can be compared. Log
 * lines and events feed a running hash in the order they arrive. End adds the outcome, the cash
 * gained and the state of the world. Build the trace once the mission's profile is in the store,
 * since the constructor reads the starting cash there.
 */
#include "replay/MissionTrace.h"

#include <cstring>

#include <glm/gtc/quaternion.hpp>

#include "platform/adsdk/NetworkSimulator.h"
#include "platform/engine/Engine.h"
#include "platform/fps/MissionInput.h"

namespace app {
namespace {

constexpr std::string_view kCashKey = "Cash";

// Hashes exact bits, low byte first whatever the machine's byte order: 1.0f is 0x3F800000 and goes
// in as 00 00 80 3F. Even 0.0 and -0.0 differ.
void AddFloats(Fnv64& hash, const float* values, int count) {
  for (int i = 0; i < count; ++i) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &values[i], sizeof bits);
    char bytes[4] = {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
                     static_cast<char>(bits >> 24)};
    hash.Add(std::string_view(bytes, 4));
  }
}

}  // namespace

MissionTrace::MissionTrace(engine::Engine& engine) : engine_(engine) {
  cashAtStart_ = engine.store().GetInt(kCashKey).value_or(0);
}

namespace {

// The networks filling their ads while the mission plays: not part of what it showed (a
// playback's networks had its whole menu time to fill, a player's perhaps not).
bool NetworksFilling() {
  const auto* networks = adsdk::NetworkSimulator::Current();
  return networks && networks->answeringLoad();
}

}  // namespace

// The leading tag and closing newline keep neighbouring records from running together.
void MissionTrace::AddLogLine(std::string_view line) {
  if (NetworksFilling()) return;
  seen_.Add("log ");
  seen_.Add(line);
  seen_.Add("\n");
}

void MissionTrace::AddEvent(const kits::AnalyticsEvent& event) {
  if (NetworksFilling()) return;
  seen_.Add("event ");
  seen_.Add(event.name);
  // Parameters count in the order they are held: an event "start" with level 3 adds "event start
  // level=3".
  for (const auto& [name, value] : event.parameters) {
    seen_.Add(" ");
    seen_.Add(name);
    seen_.Add("=");
    seen_.Add(value);
  }
  seen_.Add("\n");
}

MissionTrace::Ending MissionTrace::End() const {
  Ending ending;
  ending.outcome = fps::MissionPhaseName(fps::CurrentMissionPhase(engine_));
  // A change, not a balance: 500 at the start and 650 now gives 150, and spending can make it
  // negative.
  const std::int32_t paid = engine_.store().GetInt(kCashKey).value_or(0) - cashAtStart_;
  // Works on a copy, so ending leaves the running hash as it was.
  Fnv64 hash = seen_;
  hash.Add("outcome " + ending.outcome + " paid " + std::to_string(paid) + " world " + WorldStateHash(engine_));
  ending.hash = hash.Hex();
  return ending;
}

// Depends on the order Walk visits objects as well as on their names, positions and rotations.
std::string WorldStateHash(const engine::Engine& engine) {
  Fnv64 hash;
  engine.Walk([&hash](engine::GameObject& object) {
    hash.Add(object.name);
    const glm::vec3 position = object.transform().position();
    const glm::quat rotation = object.transform().rotation();
    const float values[7] = {position.x, position.y, position.z, rotation.w, rotation.x, rotation.y, rotation.z};
    AddFloats(hash, values, 7);
    return true;
  });
  return hash.Hex();
}

}  // namespace app
