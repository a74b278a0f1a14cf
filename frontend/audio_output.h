#pragma once
// The sound card: an SDL audio device that pulls the engine's mix on SDL's audio thread.
// Without a device (no sound card, SDL_AUDIODRIVER=dummy refused, CI) the game stays muted
// and playback follows the frame clock, as headless.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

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
  // The same on a thread of its own: finding the sound server (or that there is none) can
  // take a tenth of a second, which the first frame should not wait for. Until poll() hands
  // the device over, playback follows the frame clock.
  void openInBackground(Mixer& mixer);
  // On the main loop: takes over the device once the background open has finished. True
  // when that happened in this call.
  bool poll();
  // Stops the device; mix() is no longer running when this returns. Must happen before the
  // mixer goes away.
  void close();
  void pause(bool paused);  // silence while the window is in the background
  bool active() const { return !worker_.joinable() && device_ != 0; }  // open and pulling
  bool opening() const { return worker_.joinable(); }
  int sampleRate() const { return rate_; }
  int channels() const { return channels_; }

 private:
  // Starts SDL audio and opens the device, paused; on any thread. A warning when it failed.
  void startDevice();
  bool handOver();  // main thread: log, then let the device pull from the mixer
  static void callback(void* self, uint8_t* stream, int bytes);
  Mixer* mixer_ = nullptr;
  uint32_t device_ = 0;
  int rate_ = 0, channels_ = 0;
  bool subsystem_ = false;
  bool paused_ = false;
  std::string warning_;
  std::thread worker_;
  std::atomic<bool> started_{false};  // the worker has finished startDevice
};

}  // namespace pl
