// The sound device pulls the engine's mix; without a device the game is muted and plays on.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "frontend/audio_output.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pl::test {
namespace {

class SoundOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setConsole(false);
    log::clearLines();
    const char* d = std::getenv("SDL_AUDIODRIVER");
    saved = d ? d : "";
    hadDriver = d != nullptr;
    auto clip = std::make_shared<AudioClip>("Hum", 22050, std::vector<float>(22050 * 10, 0.2f));
    source = &engine.createObject("Speaker").addComponent<AudioSource>(clip);
    source->play();
  }
  void TearDown() override {
    output.close();
    if (hadDriver) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    log::setConsole(true);
  }

  Engine engine;
  AudioSystem& audio = engine.addSystem<AudioSystem>(engine);
  AudioSource* source = nullptr;
  AudioOutput output;
  std::string saved;
  bool hadDriver = false;
};

TEST_F(SoundOutput, ADevicePullsTheMixInsteadOfTheFrameClock) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!output.open(audio)) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  EXPECT_TRUE(audio.outputActive());
  EXPECT_GT(output.sampleRate(), 0);
  // Frames no longer move playback on; the device's thread does.
  engine.frame(1.0f);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (source->time() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_GT(source->time(), 0.0) << "the device never asked for sound";
  output.close();
  EXPECT_FALSE(audio.outputActive());
  EXPECT_FALSE(output.active());
  // Back to the frame clock, and closing twice is harmless.
  const double before = source->time();
  engine.frame(0.5f);
  EXPECT_GT(source->time(), before);
  output.close();
}

TEST_F(SoundOutput, NoDeviceMeansMutedNotACrash) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(output.open(audio));
  EXPECT_FALSE(output.active());
  EXPECT_FALSE(audio.outputActive());
  EXPECT_TRUE(log::contains("no sound"));
  output.pause(true);  // harmless without a device
  const double before = source->time();
  engine.frame(0.25f);
  EXPECT_GT(source->time(), before) << "muted playback stands still";
}

// Opened off the main thread, the device is taken over by a later poll on the main loop;
// until then (and for good when there is no device) playback follows the frame clock.
TEST_F(SoundOutput, ABackgroundOpenIsHandedOverOnTheMainLoop) {
  for (const char* driver : {"dummy", "no-such-driver"}) {
    SCOPED_TRACE(driver);
    setenv("SDL_AUDIODRIVER", driver, 1);
    log::clearLines();
    output.openInBackground(audio);
    EXPECT_FALSE(audio.outputActive()) << "the mixer was switched over from another thread";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool handed = false;
    while (!(handed = output.poll()) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(handed);
    EXPECT_FALSE(output.opening());
    EXPECT_FALSE(output.poll()) << "handed over twice";
    const bool device = std::string(driver) == "dummy";
    if (device && !output.active()) continue;  // no dummy driver in this SDL: as the test above
    EXPECT_EQ(output.active(), device);
    EXPECT_EQ(audio.outputActive(), device);
    EXPECT_EQ(log::contains("no sound"), !device);
    output.close();
    EXPECT_FALSE(audio.outputActive());
  }
  // Closed while still opening: waits for the open, then closes it.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  output.openInBackground(audio);
  output.close();
  EXPECT_FALSE(output.opening());
  EXPECT_FALSE(output.active());
  EXPECT_FALSE(audio.outputActive());
}

}  // namespace
}  // namespace pl::test
