#pragma once
// Tracks the live audio sources, advances their playback with the frame clock while no output
// device is attached, and mixes them for one when it is. While the engine holds the game behind
// a full-screen overlay (an ad), every source is paused where it stands and the mix is silent,
// as a phone silences an app that a full-screen ad covers; playback goes on when the hold ends.
#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/core/engine.h"

namespace pl {

class AudioSource;

class AudioSystem final : public EngineSystem, public Mixer {
 public:
  explicit AudioSystem(Engine& engine);

  void endOfFrame() override;      // follows the game's hold; headless, moves playback on by the frame's unscaled time
  void advance(double seconds);    // moves every playing source on, as the headless clock does

  void mix(float* out, int frames, int sampleRate, int channels = 1) override;
  void setOutputActive(bool active) override { output_ = active; }
  bool outputActive() const override { return output_; }

  bool paused() const { return paused_; }  // the game is held: nothing sounds or moves on

  static constexpr float kLimiterCeiling = 0.89f;  // the mix's peak, about 1 dB under full scale
  static constexpr float kLimiterRelease = 0.08f;  // seconds for the gain to come most of the way back

  size_t sourceCount() const;   // live sources
  size_t playingCount() const;  // live sources that are sounding

 private:
  friend class AudioSource;
  void add(AudioSource* source);
  void remove(AudioSource* source);
  void limit(float* out, int frames, int sampleRate);  // the last stage of the mix

  Engine& engine_;
  mutable std::mutex mutex_;  // guards the list and every source's playback state
  std::vector<AudioSource*> sources_;
  float limiterGain_ = 1.0f;  // the mix's own: only the thread that calls mix() touches it
  std::atomic<bool> output_{false};
  std::atomic<bool> paused_{false};  // read by the device's thread
};

}  // namespace pl
