// The mixer an output device pulls from: summing, resampling, looping, channels, threads.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "tests/platform/audio_fixture.h"

namespace {

using audiotest::AudioScene;
using audiotest::level;

// Plays known clips on sources, pulls buffers from the audio system by hand and judges the samples
// by level, peak or sign changes. Pulling a buffer is itself what moves a playing source on, so
// many tests need no engine frame and can compute the expected time from the number of frames
// mixed. The last test pulls from a second thread while the main one changes the sources.
float peak(const std::vector<float>& v) {
  float p = 0;
  for (float x : v) p = std::max(p, std::fabs(x));
  return p;
}

// Sign changes per second: twice the frequency of a clean periodic wave.
double crossingsPerSecond(const std::vector<float>& v, int rate, size_t skip = 0) {
  // A 440 Hz sine changes sign twice a period, giving 880. Zero counts as positive, so a sample
  // landing exactly on it adds no extra crossing.
  int n = 0;
  for (size_t i = skip + 1; i < v.size(); ++i)
    if ((v[i - 1] < 0) != (v[i] < 0)) ++n;
  // The skip must be smaller than the buffer's size, or this divides by zero or by a wrapped
  // count.
  return n * static_cast<double>(rate) / static_cast<double>(v.size() - skip);
}

TEST_F(AudioScene, APlayingClipIsHeardAndAStoppedOneIsSilent) {
  auto& s = makeSource();
  playCue(s, pl::synth::toClip("tone", pl::synth::tone(pl::synth::Wave::Sine, 440, 1.0f)));
  EXPECT_GT(peak(mixed(1024, 44100)), 0.85f);
  s.stop();
  for (float v : mixed(1024, 44100)) ASSERT_EQ(v, 0.0f);
  // Playing again first makes the silence below come from the inactive object and not from the
  // earlier stop.
  s.play();
  s.gameObject().setActive(false);
  for (float v : mixed(1024, 44100)) ASSERT_EQ(v, 0.0f);
}

TEST_F(AudioScene, AHeldGameIsSilentAndItsSoundsWaitWhereTheyStood) {
  auto& s = makeSource();
  playCue(s, level("steady", 0.5f, 2.0));
  for (bool device : {false, true}) {
    SCOPED_TRACE(device ? "with an output device" : "headless");
    audio.setOutputActive(device);
    // The second round reuses the source the first one moved on, so its position is set back.
    s.setTime(0.25);
    engine.holdGame(true);
    frames(1);
    EXPECT_TRUE(audio.paused());
    // Neither the engine's frames nor the mix below may move a held source, which still counts as
    // playing.
    frames(5);
    for (float v : mixed(512)) ASSERT_EQ(v, 0.0f);
    EXPECT_DOUBLE_EQ(s.time(), 0.25);
    EXPECT_TRUE(s.isPlaying());
    engine.holdGame(false);
    frames(1);
    EXPECT_FALSE(audio.paused());
    EXPECT_FLOAT_EQ(mixed(512)[0], 0.5f);
    EXPECT_GT(s.time(), 0.25);
  }
}

class AudioResample : public AudioScene, public ::testing::WithParamInterface<int> {};

TEST_P(AudioResample, ClipsKeepTheirPitchAndLengthAtAnyDeviceRate) {
  const int rate = GetParam();
  auto& s = makeSource();
  playCue(s, pl::synth::toClip("a", pl::synth::tone(pl::synth::Wave::Sine, 440, 2.0f, 22050)));
  auto out = mixed(rate / 2, rate);
  EXPECT_NEAR(crossingsPerSecond(out, rate), 880, 4);
  // Integer division makes 5512 frames of 11025 / 2, so the expected time uses the same rounding
  // instead of a flat 0.5.
  EXPECT_NEAR(s.time(), static_cast<double>(rate / 2) / rate, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Rates, AudioResample, ::testing::Values(11025, 22050, 44100, 48000));

TEST_F(AudioScene, PitchPlaysFasterAndHigher) {
  auto& s = makeSource();
  s.setPitch(2);
  playCue(s, pl::synth::toClip("a", pl::synth::tone(pl::synth::Wave::Sine, 300, 4.0f)));
  // One second of output at pitch 2 uses two of the clip's four seconds, and 300 Hz is heard as
  // 600 Hz, hence 1200 crossings.
  auto out = mixed(22050);
  EXPECT_NEAR(crossingsPerSecond(out, 22050), 1200, 4);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 2.0, 1e-6);
}

TEST_F(AudioScene, SourcesAreScaledAndSummedAndALoudSumIsLimitedNotClipped) {
  auto& a = makeSource("A");
  auto& b = makeSource("B");
  a.setVolume(0.5f);
  playCue(a, level("a", 0.5f, 1.0));
  playCue(b, level("b", 0.25f, 1.0));
  // 0.5 * 0.5 from A plus 0.25 from B.
  for (float v : mixed(128)) ASSERT_NEAR(v, 0.5f, 1e-6);
  auto& c = makeSource("C");
  // At full volume the three add up to 0.5 + 0.25 + 0.5 = 1.25, which is over full scale.
  a.setVolume(1);
  playCue(c, level("c", 0.5f, 1.0));
  for (float v : mixed(128)) ASSERT_FLOAT_EQ(v, pl::AudioSystem::kLimiterCeiling) << "held under full scale at once";
  // The loud part ends: the gain comes back smoothly, without a jump, to the plain sum.
  c.stop();
  // Half a second, short enough that A and B are still sounding at its end, so the sum to return
  // to is 0.75.
  const std::vector<float> after = mixed(11025);
  EXPECT_LT(after.front(), 0.75f - 0.1f);
  for (size_t i = 1; i < after.size(); ++i) ASSERT_GE(after[i], after[i - 1]);
  EXPECT_NEAR(after.back(), 0.75f, 1e-3f);
}

TEST_F(AudioScene, AOneShotEndsInsideABufferAndALoopWrapsWithoutAGap) {
  auto& once = makeSource("Once");
  playCue(once, level("once", 0.5f, 100.0 / 22050));
  auto out = mixed(256);
  EXPECT_FLOAT_EQ(out[98], 0.5f);
  EXPECT_EQ(out[150], 0.0f);
  EXPECT_FALSE(once.isPlaying());

  auto& loop = makeSource("Loop");
  loop.setLoop(true);
  playCue(loop, level("loop", 0.25f, 100.0 / 22050));
  // Ten passes of a 100-sample clip, so a gap at any wrap would show as a sample off the level,
  // and the position ends back at 0.
  out = mixed(1000);
  for (float v : out) ASSERT_FLOAT_EQ(v, 0.25f);
  EXPECT_TRUE(loop.isPlaying());
  EXPECT_NEAR(loop.time() * 22050, 0, 1e-6);  // ten whole passes
}

TEST_F(AudioScene, EveryChannelCarriesTheSameMix) {
  auto& s = makeSource();
  playCue(s, pl::synth::toClip("a", pl::synth::tone(pl::synth::Wave::Triangle, 330, 1.0f)));
  auto stereo = mixed(512, 44100, 2);
  // Samples are interleaved, so frame i has its left value at 2i and its right at 2i + 1.
  for (size_t i = 0; i < 512; ++i) ASSERT_EQ(stereo[2 * i], stereo[2 * i + 1]) << i;
  EXPECT_GT(peak(stereo), 0.5f);
}

TEST_F(AudioScene, BadMixRequestsAreHarmless) {
  auto& s = makeSource();
  playCue(s, level("a", 0.5f, 1.0));
  audio.mix(nullptr, 128, 44100);
  std::vector<float> out(64, 7.0f);
  // Zero frames leave the buffer as it was, while the zero rate below still overwrites it with
  // silence.
  audio.mix(out.data(), 0, 44100);
  EXPECT_EQ(out[0], 7.0f);
  audio.mix(out.data(), 64, 0);
  for (float v : out) ASSERT_EQ(v, 0.0f);
  // The source was playing throughout, so this shows that none of the three requests used up any
  // of its clip.
  EXPECT_EQ(s.time(), 0);
}

TEST_F(AudioScene, TheDeviceThreadCanMixWhileTheGamePlaysCues) {
  std::vector<std::shared_ptr<pl::AudioClip>> clips;
  for (int i = 0; i < 4; ++i) clips.push_back(level("c" + std::to_string(i), 0.1f * (i + 1), 0.05 * (i + 1)));
  std::vector<pl::AudioSource*> sources;
  for (int i = 0; i < 6; ++i) sources.push_back(&makeSource("S" + std::to_string(i)));
  audio.setOutputActive(true);
  std::atomic<bool> done{false};
  std::atomic<long> buffers{0}, outOfRange{0};
  std::thread device([&] {
    std::vector<float> out(512);
    while (!done) {
      audio.mix(out.data(), 256, 44100, 2);
      // Written as a negated range so that NaN, which fails every comparison, is counted as well.
      outOfRange += std::count_if(out.begin(), out.end(), [](float v) { return !(v >= -1 && v <= 1); });
      ++buffers;
    }
  });
  for (int i = 0; i < 3000; ++i) {
    // Six sources against five actions share no factor, so within 30 steps each source meets each
    // action.
    pl::AudioSource& s = *sources[i % sources.size()];
    switch (i % 5) {
      case 0: playCue(s, clips[i % clips.size()]); break;
      case 1: s.setLoop(i % 2 == 0); break;
      case 2: s.stop(); break;
      case 3: s.gameObject().setActive(i % 3 != 0); break;
      default: s.setClip(nullptr); break;
    }
    (void)s.isPlaying();
    (void)s.time();
    if (i % 50 == 0) engine.frame(1.0f / 60);
    // At step 2500 this waits for five buffers, so the mixing overlaps the changes even if the
    // device thread starts late.
    if (i % 500 == 0)
      while (buffers.load() < i / 500) std::this_thread::yield();  // let the device run a little
  }
  done = true;
  // Joining before the checks makes both counters final, and the thread is done before the audio
  // system it uses goes away.
  device.join();
  EXPECT_GT(buffers.load(), 0);
  EXPECT_EQ(outOfRange.load(), 0);
}

}  // namespace
