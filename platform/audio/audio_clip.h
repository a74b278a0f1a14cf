#pragma once
// A sound as data: mono float samples at a sample rate. Shared by every source that plays it
// and never changed after it is made, so the mixer thread can read it freely.
#include <cstddef>
#include <string>
#include <vector>

namespace pl {

class AudioClip {
 public:
  // A non-positive rate is logged and replaced by 22050 Hz; non-finite samples become silence.
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  const std::vector<float>& samples() const { return samples_; }
  size_t frames() const { return samples_.size(); }
  double length() const { return static_cast<double>(samples_.size()) / sampleRate_; }  // seconds

 private:
  std::string name_;
  int sampleRate_;
  std::vector<float> samples_;
};

}  // namespace pl
