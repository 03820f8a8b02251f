#pragma once
// Audio: clips with a length, sources that play them. Playing runs out with the clip's
// length in real time (faster or slower with the pitch). A source whose object is hidden
// or whose component is disabled plays nothing.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

struct AudioClip {
  std::string name;
  float length = 1.0f;  // seconds at pitch 1
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

inline AudioClipRef MakeClip(std::string name, float length) {
  return std::make_shared<const AudioClip>(AudioClip{std::move(name), length});
}

class AudioSource final : public Component {
 public:
  AudioClipRef clip;
  float pitch = 1.0f;
  float volume = 1.0f;
  bool loop = false;
  bool music = false;  // part of the score: a host sets its loudness by the music volume

  void Play();
  void PlayOneShot(const AudioClipRef& oneShot);
  void Stop();
  bool isPlaying() const { return remaining_ > 0.0f; }

  // Every clip this source started, in order (a recording for tests and the host).
  const std::vector<std::string>& played() const { return played_; }

  void Advance(float realSeconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Begin(const AudioClipRef& what);
  float remaining_ = 0.0f;
  std::vector<std::string> played_;
};

// Advances every playing source once a frame.
class Audio {
 public:
  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  void Advance(float realSeconds);
  // The sources switched on, in the order they were; a mixer reads them after each frame.
  const std::vector<AudioSource*>& sources() const { return sources_; }

 private:
  std::vector<AudioSource*> sources_;
};

}  // namespace engine
