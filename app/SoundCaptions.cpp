/*
 * Turns the clips that audio sources have started since the last call into short captions. Update
 * compares each source's list of played clips with the count kept in seen_, adds the way from
 * WayOf for a placed sound, and lets Say drop or replace repeats. What remains stands in said_,
 * which Shown filters by age, so Shown needs a time from the same unscaled clock that Update
 * reads.
 */
#include "SoundCaptions.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include <glm/glm.hpp>

#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/fps/Player.h"

namespace app {

SoundCaptions::SoundCaptions(const std::string& contentDir)
    : SoundCaptions(content::SoundBank::Load(std::filesystem::path(contentDir) / "data" / "sounds.json")) {}

std::string_view WayOf(float dx, float dz, float yawDegrees) {
  static constexpr std::string_view kWays[] = {"ahead",  "ahead right", "right", "behind right",
                                               "behind", "behind left", "left",  "ahead left"};
  float turn = glm::degrees(std::atan2(dx, dz)) - yawDegrees;  // clockwise from straight ahead
  // Adding 22.5 centres each 45 degree sector on its way, and the inner fmod plus 360 lifts
  // negative turns. A turn of -100 becomes 282.5, which divided by 45 gives 6, "left".
  turn = std::fmod(std::fmod(turn, 360.0f) + 360.0f + 22.5f, 360.0f);
  return kWays[static_cast<int>(turn / 45.0f) % 8];
}

std::vector<std::string> SoundCaptions::Update(engine::Engine& engine) {
  std::vector<std::string> said;
  const std::vector<engine::AudioSource*>& sources = engine.audio().sources();
  const std::set<const engine::AudioSource*> live(sources.begin(), sources.end());
  // A source that is gone must lose its entry: a new one at the same address would otherwise take
  // over the old count.
  std::erase_if(seen_, [&](const auto& entry) { return !entry.second.source || !live.count(entry.first); });
  const double now = engine.time().unscaledTime;
  std::erase_if(said_, [now](const Said& said) { return now - said.at > kShownSeconds; });

  const auto* player = engine.FindFirstActive<fps::Player>();
  for (const engine::AudioSource* source : sources) {
    const std::vector<std::string>& played = source->played();
    auto [seen, firstSight] = seen_.try_emplace(source, Seen{source, played.size()});
    // With 5 clips played and 3 counted before, clips 3 and 4 (from 0) are new.
    std::size_t from = seen->second.started;
    // Seen for the first time (or back on): only what it plays now, not its history.
    if (firstSight && source->isPlaying() && !played.empty()) from = played.size() - 1;
    seen->second.started = played.size();
    for (std::size_t i = from; i < played.size(); ++i) {
      const content::SoundClip* clip = sounds_ ? sounds_->Find(played[i]) : nullptr;
      if (!clip || clip->caption.empty()) continue;
      std::string text = clip->caption;
      if (clip->placed && player) {
        const glm::vec3 off = source->transform().position() - player->transform().position();
        const glm::vec3 forward = player->transform().forward();
        // A sound at the player's own feet comes from no way at all.
        if (std::hypot(off.x, off.z) > 1.5f)
          text += ", " + std::string(WayOf(off.x, off.z, glm::degrees(std::atan2(forward.x, forward.z))));
      }
      if (Say(clip->caption, text, now)) said.push_back(std::move(text));
    }
  }
  // Say appends the newest at the end, so the oldest captions go from the front.
  if (said_.size() > kMostShown) said_.erase(said_.begin(), said_.end() - kMostShown);
  return said;
}

bool SoundCaptions::Say(const std::string& word, std::string text, double now) {
  constexpr double kSameMoment = 0.25;  // seconds
  const bool placed = text != word;
  const auto echo = [&](const Said& said) {
    // Matches only the other kind: a caption with a way echoes one without, and the reverse.
    return said.word == word && now - said.at < kSameMoment && (said.text == word) == placed;
  };
  if (!placed && std::any_of(said_.begin(), said_.end(), echo)) return false;
  // "blast" at 10.0 s gives place to "blast, left" at 10.1 s; in the other order the plain one was
  // refused above. An equal text is removed too, so that it comes back last with a new time.
  std::erase_if(said_, [&](const Said& said) { return said.text == text || (placed && echo(said)); });
  said_.push_back({word, std::move(text), now});
  return true;
}

std::vector<std::string> SoundCaptions::Shown(double now) const {
  std::vector<std::string> shown;
  for (const Said& said : said_)
    if (now - said.at <= kShownSeconds) shown.push_back(said.text);
  return shown;
}

}  // namespace app
