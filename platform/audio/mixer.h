#pragma once
// What an output device pulls sound from. A window front end opens its device, calls
// setOutputActive(true) and then calls mix() from its audio thread; it must close the device
// (so mix() is no longer running) before the engine goes away. Without a device nothing calls
// mix() and playback follows the frame clock instead (headless, exact in tests).
namespace pl {

class Mixer {
 public:
  virtual ~Mixer() = default;
  // Writes `frames` frames of `channels` interleaved channels at `sampleRate`, summing every
  // playing source, and advances playback by what it wrote. Safe to call from another thread.
  virtual void mix(float* out, int frames, int sampleRate, int channels = 1) = 0;
  // While an output device is active, mix() drives playback and frames no longer advance it.
  virtual void setOutputActive(bool active) = 0;
  virtual bool outputActive() const = 0;
};

}  // namespace pl
