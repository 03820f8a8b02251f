#pragma once
// The window's sound: opens SDL's audio device and feeds it from the game's mixer. With no
// audio device (CI, a machine without sound) the game plays on, silent and quiet about it.

#include <SDL.h>

namespace engine {
class Engine;
}

namespace app {

class WindowAudio {
 public:
  WindowAudio();
  ~WindowAudio();
  WindowAudio(const WindowAudio&) = delete;
  WindowAudio& operator=(const WindowAudio&) = delete;

  // Once a frame: what the engine's sources play now goes to the device.
  void Update(engine::Engine& engine, float realSeconds);
  bool deviceOpen() const { return device_ != 0; }

 private:
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace app
