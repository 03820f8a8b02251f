#pragma once
// The window's sound: opens SDL's audio device and feeds it from the game's mixer. With no
// audio device (CI, a machine without sound) the game plays on, silent and quiet about it.

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "audio/Mixer.h"

namespace engine {
class Engine;
}

namespace app {

class WindowAudio {
 public:
  // `soundsFile` describes every clip; the device mixes at the rate it grants.
  explicit WindowAudio(const std::filesystem::path& soundsFile);
  ~WindowAudio();
  WindowAudio(const WindowAudio&) = delete;
  WindowAudio& operator=(const WindowAudio&) = delete;

  // Once a frame: what the engine's sources play now goes to the device.
  void Update(engine::Engine& engine, float realSeconds);
  bool deviceOpen() const { return device_ != 0; }

 private:
  static void Fill(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<audio::Mixer> mixer_;
};

}  // namespace app
