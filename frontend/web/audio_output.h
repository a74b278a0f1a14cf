#pragma once
// Sound through Web Audio: the web twin of frontend/audio_output.h. Browsers let a page make
// sound only after the player touched it, so the output starts on the first touch, click or
// key; until then (and where the browser has no Web Audio) the game is muted and playback
// follows the frame clock, as headless. An audio worklet plays the engine's mix on the audio
// thread; the main thread mixes it a few chunks ahead, between frames.
#include <cstdint>
#include <vector>

namespace pl {

class Mixer;

class AudioOutput {
 public:
  AudioOutput() = default;
  ~AudioOutput() { close(); }
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Arms the output on `mixer`: it starts with the page's first user gesture.
  bool open(Mixer& mixer);
  void close();  // stops pulling; mix() is not called after this
  void pause(bool paused);  // suspends the audio context while the page is hidden
  bool active() const { return running_; }
  int sampleRate() const { return rate_; }
  int channels() const { return 2; }

  // Called from the page's audio callback: fills `frames` interleaved stereo frames.
  float* pull(int frames);
  // Called from the page once the browser let the audio context run.
  void started(int sampleRate);

 private:
  Mixer* mixer_ = nullptr;
  std::vector<float> buffer_;
  int rate_ = 0;
  bool running_ = false;
};

}  // namespace pl
