#pragma once
// Tracks the live audio sources, advances their playback with the frame clock while no output
// device is attached, and mixes them for one when it is.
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

  void endOfFrame() override;      // headless: playback moves on by the frame's unscaled time
  void advance(double seconds);    // moves every playing source on, as the headless clock does

  void mix(float* out, int frames, int sampleRate, int channels = 1) override;
  void setOutputActive(bool active) override { output_ = active; }
  bool outputActive() const override { return output_; }

  size_t sourceCount() const;   // live sources
  size_t playingCount() const;  // live sources that are sounding

 private:
  friend class AudioSource;
  void add(AudioSource* source);
  void remove(AudioSource* source);

  Engine& engine_;
  mutable std::mutex mutex_;  // guards the list and every source's playback state
  std::vector<AudioSource*> sources_;
  std::atomic<bool> output_{false};
};

}  // namespace pl
