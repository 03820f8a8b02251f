#pragma once
// The game's sounds as authored descriptions: there are no sound files. Each clip the game
// plays is a few parts (a tone or a burst of noise, with its envelope) laid out over the
// clip's length. The length written here is the one the engine's clip gets, so a mine that
// waits for its explosion to end waits exactly as long as the explosion sounds.

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Audio.h"

namespace content {

// Past these a file is refused: they bound the work of mixing one clip.
inline constexpr double kLongestClip = 600.0;  // seconds
inline constexpr std::size_t kMostParts = 64;
inline constexpr std::size_t kLongestCaption = 64;  // bytes: a caption is a word or two

struct SoundPart {
  enum class Kind { Tone, Noise };
  enum class Wave { Sine, Square, Saw, Triangle };
  Kind kind = Kind::Tone;
  Wave wave = Wave::Sine;     // tones only
  double start = 0;           // seconds into the clip
  double duration = 0.1;      // seconds
  double repeat = 0;          // seconds from one start to the next; 0: once
  double frequency = 440;     // hertz; for noise, how often its value changes (lower rumbles)
  double endFrequency = 440;  // a tone glides to this by its end
  double gain = 0.5;          // 0 to 1
  double attack = 0;          // seconds of fade-in
  double release = 0;         // seconds of fade-out before the part ends
  double decay = 0;           // seconds for the part to fall to about a third; 0: it holds
};

struct SoundClip {
  std::string name;
  double length = 0;  // seconds at pitch 1
  std::vector<SoundPart> parts;
  // What a caption says when it plays ("shot"); empty: nothing worth a caption (a click, the
  // score). `placed`: it sounds from where its source stands, so the caption says which way.
  std::string caption;
  bool placed = false;
};

class SoundBank {
 public:
  // Reads and checks a sounds file; throws ContentError naming the file, the field and the
  // problem. Nothing half-read is kept.
  static std::shared_ptr<const SoundBank> Load(const std::filesystem::path& file);
  static std::shared_ptr<const SoundBank> Parse(std::string_view text, const std::string& fileName);

  // The described clip, or null.
  const SoundClip* Find(std::string_view name) const;
  // The engine clip of that name, its length the described one. Throws ContentError when the
  // file describes no such clip.
  engine::AudioClipRef Clip(std::string_view name) const;
  const std::map<std::string, SoundClip, std::less<>>& clips() const { return clips_; }
  const std::string& fileName() const { return fileName_; }

 private:
  std::string fileName_;
  std::map<std::string, SoundClip, std::less<>> clips_;
  mutable std::map<std::string, engine::AudioClipRef, std::less<>> engineClips_;
};

}  // namespace content
