#include "window/WindowAudio.h"

#include <fcntl.h>
#include <unistd.h>

namespace app {

WindowAudio::WindowAudio() {
  // The sound libraries complain on standard error when there is no sound card; a game with
  // no sound plays on silently, so they speak to nobody while the device is looked for.
  const int kept = dup(STDERR_FILENO);
  const int nowhere = open("/dev/null", O_WRONLY);
  if (kept >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_) SDL_PauseAudioDevice(device_, 0);
  }
  if (kept >= 0) {
    dup2(kept, STDERR_FILENO);
    close(kept);
  }
  if (nowhere >= 0) close(nowhere);
}

WindowAudio::~WindowAudio() {
  if (device_) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void WindowAudio::Update(engine::Engine&, float) {
  // The synthesised clips and their mixer feed the device here once they exist; until then
  // the queue stays empty and the device plays silence.
}

}  // namespace app
