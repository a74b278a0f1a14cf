#include "frontend/audio_output.h"

#include <SDL.h>

#include <cstring>

#include "platform/audio/mixer.h"
#include "platform/core/log.h"

namespace pl {

bool AudioOutput::open(Mixer& mixer) {
  close();
  mixer_ = &mixer;
  startDevice();
  return handOver();
}

void AudioOutput::openInBackground(Mixer& mixer) {
  close();
  mixer_ = &mixer;
  started_ = false;
  worker_ = std::thread([this] {
    startDevice();
    started_ = true;
  });
}

bool AudioOutput::poll() {
  if (!worker_.joinable() || !started_) return false;
  worker_.join();
  handOver();
  return true;
}

void AudioOutput::startDevice() {
  warning_.clear();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    warning_ = std::string("no sound: SDL audio did not start (") + SDL_GetError() + ")";
    return;
  }
  subsystem_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioOutput::callback;
  want.userdata = this;
  // Opened paused: the callback runs only once handOver has unpaused it on the main thread.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    warning_ = std::string("no sound: no audio device (") + SDL_GetError() + ")";
    // Undone here too: stopping the drivers SDL tried can take as long as trying them.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    return;
  }
  rate_ = have.freq;
  channels_ = have.channels;
}

bool AudioOutput::handOver() {
  if (device_ == 0) {
    log::warn("{}", warning_);
    close();
    return false;
  }
  // From here on the device, not the frame clock, moves playback on.
  mixer_->setOutputActive(true);
  if (!paused_) SDL_PauseAudioDevice(device_, 0);
  log::info("sound on '{}': {} Hz, {} channel(s)", SDL_GetCurrentAudioDriver(), rate_, channels_);
  return true;
}

void AudioOutput::close() {
  if (worker_.joinable()) worker_.join();  // an open under way finishes, then closes here
  if (device_) {
    SDL_CloseAudioDevice(device_);  // waits for a running callback
    device_ = 0;
  }
  if (mixer_) mixer_->setOutputActive(false);
  mixer_ = nullptr;
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

void AudioOutput::pause(bool paused) {
  paused_ = paused;
  if (!worker_.joinable() && device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioOutput::callback(void* self, uint8_t* stream, int bytes) {
  auto* out = static_cast<AudioOutput*>(self);
  const int frames = bytes / static_cast<int>(sizeof(float)) / out->channels_;
  if (!out->mixer_ || frames <= 0) {
    std::memset(stream, 0, static_cast<size_t>(bytes));
    return;
  }
  out->mixer_->mix(reinterpret_cast<float*>(stream), frames, out->rate_, out->channels_);
}

}  // namespace pl
