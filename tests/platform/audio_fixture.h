#pragma once
// Shared scene for the audio tests: an engine with an audio system and clips whose samples are
// easy to recognise in the mix.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/synth.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace audiotest {

// A clip holding one level throughout, so a mix of it reads back as that level.
inline std::shared_ptr<pl::AudioClip> level(std::string name, float value, double seconds, int rate = 22050) {
  return std::make_shared<pl::AudioClip>(std::move(name), rate,
                                         std::vector<float>(static_cast<size_t>(seconds * rate), value));
}

class AudioScene : public ::testing::Test {
 protected:
  AudioScene() : audio(engine.addSystem<pl::AudioSystem>(engine)) {
    pl::log::setConsole(false);
    pl::log::clearLines();
  }

  pl::AudioSource& makeSource(std::string name = "Speaker") {
    return engine.createObject(std::move(name)).addComponent<pl::AudioSource>();
  }
  // How the game plays a cue: the clip becomes the source's and starts from the beginning.
  static void playCue(pl::AudioSource& s, std::shared_ptr<const pl::AudioClip> clip) {
    s.setClip(std::move(clip));
    s.play();
  }
  void frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) engine.frame(dt);
  }
  std::vector<float> mixed(int frames, int rate = 22050, int channels = 1) {
    std::vector<float> out(static_cast<size_t>(frames) * channels, 99.0f);
    audio.mix(out.data(), frames, rate, channels);
    return out;
  }

  pl::Engine engine;
  pl::AudioSystem& audio;
};

}  // namespace audiotest
