#pragma once
// Sounds of a mission written out for a player who cannot hear them (or plays in the
// terminal, which has no sound): each clip the sounds file gives a caption says it when it
// starts, with the way it came from for a sound that stands somewhere ("shot, behind left"),
// for a few seconds. A sound that comes again from the same way freshens its caption, and one
// heard at the same moment from a place and from nowhere (a blast, and the rig's own echo of
// it) is said once, with its way.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/SoundBank.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"

namespace app {

// Which way a point `dx, dz` metres off stands for a player looking along `yawDegrees`
// (clockwise from +z): "ahead", "ahead right", "right", "behind right", "behind", and the
// same to the left.
std::string_view WayOf(float dx, float dz, float yawDegrees);

class SoundCaptions {
 public:
  static constexpr double kShownSeconds = 3.0;
  static constexpr std::size_t kMostShown = 3;

  explicit SoundCaptions(std::shared_ptr<const content::SoundBank> sounds) : sounds_(std::move(sounds)) {}
  // From the content folder's sounds file; throws content::ContentError when it cannot be used.
  explicit SoundCaptions(const std::string& contentDir);

  // Reads the clips the engine's sources began since the last call (after each frame, as
  // the mixer does); returns the captions they said.
  std::vector<std::string> Update(engine::Engine& engine);
  // The captions of the last few seconds of the engine's real time, oldest first.
  std::vector<std::string> Shown(double now) const;

 private:
  struct Said {
    std::string word;  // the clip's caption
    std::string text;  // with the way it came from, when it has one
    double at = 0;
  };
  // False for an echo of a caption just said.
  bool Say(const std::string& word, std::string text, double now);
  struct Seen {
    engine::Ref<const engine::AudioSource> source;
    std::size_t started = 0;
  };
  std::shared_ptr<const content::SoundBank> sounds_;
  std::map<const engine::AudioSource*, Seen> seen_;
  std::vector<Said> said_;
};

}  // namespace app
