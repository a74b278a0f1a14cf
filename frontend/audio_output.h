#pragma once
// The sound card: an SDL audio device that pulls the engine's mix on SDL's audio thread.
// Without a device (no sound card, SDL_AUDIODRIVER=dummy refused, CI) the game stays muted
// and playback follows the frame clock, as headless.
#include <cstdint>

namespace pl {

class Mixer;

class AudioOutput {
 public:
  AudioOutput() = default;
  ~AudioOutput() { close(); }
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Opens the default device and starts pulling from `mixer`; false (logged) when muted.
  bool open(Mixer& mixer);
  // Stops the device; mix() is no longer running when this returns. Must happen before the
  // mixer goes away.
  void close();
  void pause(bool paused);  // silence while the window is in the background
  bool active() const { return device_ != 0; }
  int sampleRate() const { return rate_; }
  int channels() const { return channels_; }

 private:
  static void callback(void* self, uint8_t* stream, int bytes);
  Mixer* mixer_ = nullptr;
  uint32_t device_ = 0;
  int rate_ = 0, channels_ = 0;
  bool subsystem_ = false;
};

}  // namespace pl
