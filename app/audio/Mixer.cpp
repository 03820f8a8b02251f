#include "audio/Mixer.h"

#include <algorithm>
#include <set>

#include "audio/Synth.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"

namespace audio {
namespace {

// A voice this close to its end plays out even when its source has just stopped: the engine
// and the device count time apart, and a shot's tail should not be clipped.
constexpr double kTail = 0.05;  // seconds

float PitchOf(const engine::AudioSource& source) { return source.pitch > 0.0f ? source.pitch : 1.0f; }
float VolumeOf(const engine::AudioSource& source) { return std::clamp(source.volume, 0.0f, 1.0f); }

}  // namespace

Mixer::Mixer(std::shared_ptr<const content::SoundBank> sounds, int sampleRate)
    : sounds_(std::move(sounds)), sampleRate_(std::max(sampleRate, 1)) {}

void Mixer::Update(engine::Engine& engine) {
  const std::vector<engine::AudioSource*>& sources = engine.audio().sources();
  std::lock_guard<std::mutex> hold(lock_);
  std::set<const engine::AudioSource*> live(sources.begin(), sources.end());
  // A source switched off or gone takes its voices with it; one that stopped, its unfinished ones.
  std::erase_if(voices_, [&](const Voice& v) {
    const engine::AudioSource* source = v.source.get();
    if (!source || !live.count(source)) return true;
    return !source->isPlaying() && (v.loop || v.clip->length - v.position > kTail);
  });
  std::erase_if(seen_, [&](const auto& entry) { return !entry.second.source || !live.count(entry.first); });

  for (const engine::AudioSource* source : sources) {
    const std::vector<std::string>& played = source->played();
    auto [seen, firstSight] = seen_.try_emplace(source, Seen{source, played.size()});
    std::size_t from = seen->second.started;
    // Seen for the first time (or back on): only what it plays now, not its history.
    if (firstSight && source->isPlaying() && !played.empty()) from = played.size() - 1;
    for (std::size_t i = from; i < played.size(); ++i) {
      const content::SoundClip* clip = sounds_ ? sounds_->Find(played[i]) : nullptr;
      if (!clip) continue;  // the engine played a clip no description covers: silence
      Voice voice;
      voice.clip = clip;
      voice.source = source;
      // The source's own clip loops when the source does; one-shots never do.
      voice.loop = source->loop && source->clip && source->clip->name == played[i];
      voices_.push_back(voice);
    }
    seen->second.started = played.size();
    for (Voice& v : voices_) {
      if (v.source.get() != source) continue;
      v.volume = VolumeOf(*source) * (source->music ? music_ : effects_);
      v.pitch = PitchOf(*source);
    }
  }
}

void Mixer::SetLoudness(float effects, float music) {
  effects_ = std::clamp(effects, 0.0f, 1.0f);
  music_ = std::clamp(music, 0.0f, 1.0f);
}

void Mixer::Mix(float* out, int frames, int channels) {
  if (!out || frames < 1 || channels < 1) return;
  std::lock_guard<std::mutex> hold(lock_);
  std::fill(out, out + frames, 0.0f);
  const double step = 1.0 / sampleRate_;
  for (Voice& v : voices_) {
    for (int i = 0; i < frames && v.clip; ++i) {
      out[i] += v.volume * SampleAt(*v.clip, v.position);
      v.position += step * v.pitch;
      if (v.position >= v.clip->length) {
        if (!v.loop) {
          v.clip = nullptr;  // played out
          break;
        }
        v.position = std::fmod(v.position, v.clip->length);
      }
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.clip; });
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  // Spread in place from the last frame back, so no mono sample is overwritten before it is read.
  if (channels > 1)
    for (int i = frames - 1; i >= 0; --i)
      for (int c = channels - 1; c >= 0; --c) out[i * channels + c] = out[i];
}

std::size_t Mixer::voiceCount() const {
  std::lock_guard<std::mutex> hold(lock_);
  return voices_.size();
}

}  // namespace audio
