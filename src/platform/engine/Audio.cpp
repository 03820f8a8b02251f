/*
 * Keeps a countdown of remaining real seconds in each source instead of handling sound data. Play
 * and PlayOneShot fill it through Begin, and Audio shortens it once a frame for the sources that
 * OnEnable listed.
 */
#include "platform/engine/Audio.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace engine {

void AudioSource::Begin(const AudioClipRef& what) {
  if (!isActiveAndEnabled() || !what) return;
  played_.push_back(what->name);
  const float speed = pitch > 0.0f ? pitch : 1.0f;
  // The longer playback wins: with 3 s left, a 1 s clip at pitch 2 needs 0.5 s, so 3 s stay.
  remaining_ = std::max(remaining_, what->length / speed);
  if (remaining_ <= 0.0f) remaining_ = 1e-6f;  // a zero-length clip still counts as started
}

void AudioSource::Play() {
  // Cleared first so that Play restarts the countdown, where PlayOneShot can only lengthen it.
  remaining_ = 0.0f;
  Begin(clip);
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot) { Begin(oneShot); }

void AudioSource::Stop() { remaining_ = 0.0f; }

void AudioSource::Advance(float realSeconds) {
  if (remaining_ <= 0.0f) return;
  remaining_ -= realSeconds;
  if (remaining_ <= 0.0f) remaining_ = (loop && clip) ? clip->length / (pitch > 0 ? pitch : 1.0f) : 0.0f;
}

void AudioSource::OnEnable() { engine().audio().Add(*this); }

void AudioSource::OnDisable() {
  remaining_ = 0.0f;
  engine().audio().Remove(*this);
}

void Audio::Add(AudioSource& source) { sources_.push_back(&source); }

void Audio::Remove(AudioSource& source) { std::erase(sources_, &source); }

void Audio::Advance(float realSeconds) {
  for (auto* source : sources_) source->Advance(realSeconds);
}

}  // namespace engine
