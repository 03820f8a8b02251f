#pragma once
// The game's sound, mixed: every clip the engine's audio sources start becomes a voice,
// synthesised from its description and summed into a mono float buffer at the mixer's rate.
// It knows nothing of any audio device: a host hands Mix the buffer its device asks for (from
// the device's callback), and tests read the buffer themselves. With no device nothing calls
// Mix and the game is silent.
//
// Threads: Update runs on the main thread, after each engine frame; Mix may run on one other
// thread (an audio callback) at the same time. Both take the mixer's lock, held only for the
// work of one call; Mix never touches the engine.

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "content/SoundBank.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioSource;
class Engine;
}  // namespace engine

namespace audio {

class Mixer {
 public:
  static constexpr int kDefaultSampleRate = 48000;

  explicit Mixer(std::shared_ptr<const content::SoundBank> sounds, int sampleRate = kDefaultSampleRate);

  // Starts a voice for every clip a source began since the last call (a source switched off,
  // as the sound and music switches do, starts none), follows each source's volume and pitch,
  // and ends the voices of sources that stopped, were switched off or are gone.
  void Update(engine::Engine& engine);

  // Writes the next `frames` sample frames to `out`, each sample from -1 to 1 (silence when
  // nothing plays): `channels` interleaved copies of the mono mix per frame, as a device's
  // float buffer holds them. `frames` or `channels` below 1 writes nothing.
  void Mix(float* out, int frames, int channels = 1);

  // The player's loudness for the score and for every other sound, from 0 to 1; applied from
  // the next Update.
  void SetLoudness(float effects, float music);

  int sampleRate() const { return sampleRate_; }
  std::size_t voiceCount() const;

 private:
  struct Voice {
    const content::SoundClip* clip = nullptr;
    // Empty once the source is destroyed, even if a new one takes its address. Read on the
    // main thread only.
    engine::Ref<const engine::AudioSource> source;
    double position = 0;  // seconds into the clip
    float volume = 1;
    float pitch = 1;
    bool loop = false;
  };

  std::shared_ptr<const content::SoundBank> sounds_;
  int sampleRate_;
  mutable std::mutex lock_;
  std::vector<Voice> voices_;
  struct Seen {
    engine::Ref<const engine::AudioSource> source;
    std::size_t started = 0;  // entries of its played() already turned into voices
  };
  std::map<const engine::AudioSource*, Seen> seen_;
  float effects_ = 1, music_ = 1;
};

}  // namespace audio
