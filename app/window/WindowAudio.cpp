#include "window/WindowAudio.h"

#include <fcntl.h>
#include <unistd.h>

#include "profile/PlayerOptions.h"

namespace app {

WindowAudio::WindowAudio(const std::filesystem::path& soundsFile) {
  const auto sounds = content::SoundBank::Load(soundsFile);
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
    wanted.callback = &WindowAudio::Fill;
    wanted.userdata = this;
    SDL_AudioSpec granted{};
    // The mixer is made before the device can call back, at whatever rate the device grants.
    mixer_ = std::make_unique<audio::Mixer>(sounds, wanted.freq);
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &granted, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ && granted.freq != wanted.freq) {
      SDL_LockAudioDevice(device_);
      mixer_ = std::make_unique<audio::Mixer>(sounds, granted.freq);
      SDL_UnlockAudioDevice(device_);
    }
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

void WindowAudio::Update(engine::Engine& engine, float) {
  if (!device_ || !mixer_) return;
  mixer_->SetLoudness(static_cast<float>(options::Get(options::kEffectsVolume)) / 100.0f,
                      static_cast<float>(options::Get(options::kMusicVolume)) / 100.0f);
  mixer_->Update(engine);
}

void WindowAudio::Fill(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<WindowAudio*>(self);
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  audio->mixer_->Mix(reinterpret_cast<float*>(stream), frames, 2);
}

}  // namespace app
