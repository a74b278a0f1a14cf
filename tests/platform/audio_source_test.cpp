// Audio sources on the headless clock: what is playing, which clip, and for how long.
#include "tests/platform/audio_fixture.h"

namespace {

using audiotest::AudioScene;
using audiotest::level;

TEST_F(AudioScene, ANewCueCutsTheOneThatWasPlaying) {
  auto& s = makeSource();
  // Constant levels of different sign tell the clips apart: crowd alone gives 0.5, kick alone
  // -0.25, and both together would give 0.25.
  auto crowd = level("crowd", 0.5f, 2.0);
  auto kick = level("kick", -0.25f, 1.0);
  playCue(s, crowd);
  frames(3);
  // A test frame lasts 0.1 s, so three of them bring the position to 0.3.
  ASSERT_NEAR(s.time(), 0.3, 1e-6);
  playCue(s, kick);
  EXPECT_EQ(s.clip(), kick);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.time(), 0);
  // Only the new clip sounds.
  for (float v : mixed(64)) ASSERT_FLOAT_EQ(v, -0.25f);
  // Changing the clip alone stops playback until play() is called.
  s.setClip(crowd);
  EXPECT_FALSE(s.isPlaying());
  // Playing the same clip again starts it over.
  s.play();
  frames(2);
  s.play();
  EXPECT_EQ(s.time(), 0);
}

// One row of the table: a clip of length seconds is played for a number of 0.1 s frames, then
// playing and time are the state expected afterwards.
struct Lifetime {
  const char* what;
  double length;
  bool loop;
  int frames;
  bool playing;
  double time;
};

// GoogleTest finds this overload by argument lookup and prints the row's description in place of
// its raw bytes.
void PrintTo(const Lifetime& l, std::ostream* os) { *os << l.what; }

class AudioLifetime : public AudioScene, public ::testing::WithParamInterface<Lifetime> {};

TEST_P(AudioLifetime, PlaybackFollowsTheFrameClock) {
  const Lifetime& p = GetParam();
  auto& s = makeSource();
  s.setLoop(p.loop);
  playCue(s, level("clip", 0.5f, p.length));
  frames(p.frames);
  EXPECT_EQ(s.isPlaying(), p.playing) << p.what;
  // Loops wrap by the clip length: 12 frames are 1.2 s, which leaves 0.2 after two passes of 0.5
  // s. On a boundary the position must already read 0; one a hair short of 0.5 would fail.
  EXPECT_NEAR(s.time(), p.time, 1e-4) << p.what;
  EXPECT_EQ(audio.playingCount(), p.playing ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, AudioLifetime,
                         ::testing::Values(Lifetime{"one-shot, before its end", 0.5, false, 4, true, 0.4},
                                           Lifetime{"one-shot, at its end", 0.5, false, 5, false, 0},
                                           Lifetime{"one-shot, long after", 0.5, false, 30, false, 0},
                                           Lifetime{"loop keeps playing and wraps", 0.5, true, 12, true, 0.2},
                                           Lifetime{"loop, on a boundary", 0.5, true, 10, true, 0}));

TEST_F(AudioScene, SoundsRunOnRealTimeEvenWhenTheGameIsPaused) {
  auto& s = makeSource();
  playCue(s, level("crowd", 0.5f, 1.0));
  // A scale of 0 stops scaled game time, so the 0.3 s below can come from unscaled time alone.
  engine.time().timeScale = 0;
  frames(3);
  EXPECT_NEAR(s.time(), 0.3, 1e-6);
}

TEST_F(AudioScene, TurningTheLoopOffLetsThePassEndByItself) {
  auto& s = makeSource();
  s.setLoop(true);
  playCue(s, level("fire", 0.5f, 0.5));
  frames(7);  // 0.7 s: the second pass, 0.2 s in
  s.setLoop(false);
  frames(2);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.4, 1e-4);
  // The third frame takes the position from 0.4 to the clip's end at 0.5, and without the loop
  // flag playback ends there.
  frames(1);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioScene, MissingClipsPlayNothingQuietly) {
  auto& s = makeSource();
  playCue(s, level("fire", 0.5f, 1.0));
  s.setLoop(true);
  playCue(s, nullptr);  // the cue's clip is unset: silence, but the loop flag stays
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(s.loop());
  // This clip exists but holds no samples, a separate case from the null one above; it too must
  // end in silence without an error being logged.
  playCue(s, std::make_shared<pl::AudioClip>("empty", 22050, std::vector<float>{}));
  frames(2);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(pl::log::errors().empty());
}

TEST_F(AudioScene, SwitchingTheSourceOffStopsItForGood) {
  auto& s = makeSource("Coin");
  playCue(s, level("coin", 0.5f, 1.0));
  frames(2);
  s.gameObject().setActive(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio.sourceCount(), 0u);
  s.play();  // refused while inactive
  EXPECT_TRUE(pl::log::has(pl::Err::AudioSourceInactive));
  s.gameObject().setActive(true);
  EXPECT_FALSE(s.isPlaying());  // re-activation does not resume
  s.play();
  EXPECT_TRUE(s.isPlaying());
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0);
  engine.destroy(s.gameObject());
  frames(1);
  EXPECT_EQ(audio.sourceCount(), 0u);
}

TEST_F(AudioScene, PlayOnEnableStartsTheClipEachTimeTheSourceGoesLive) {
  auto& go = engine.createObject("Ambience");
  // The object is switched off before the component is added, so the flag is set before the source
  // first goes live.
  go.setActive(false);
  auto& s = go.addComponent<pl::AudioSource>(level("crowd", 0.5f, 3.0));
  s.setPlayOnEnable(true);
  EXPECT_FALSE(s.isPlaying());
  go.setActive(true);
  EXPECT_TRUE(s.isPlaying());
  frames(5);
  go.setActive(false);
  go.setActive(true);
  // Five frames had moved it to 0.5 s; going live again starts the clip over and does not resume
  // it.
  EXPECT_EQ(s.time(), 0);
}

TEST_F(AudioScene, AClonedSourceKeepsItsSettingsButStartsSilent) {
  auto& s = makeSource("Template");
  s.setLoop(true);
  s.setVolume(0.4f);
  s.setPitch(1.5f);
  playCue(s, level("fire", 0.5f, 1.0));
  frames(2);
  auto* copy = engine.clone(s.gameObject()).getComponent<pl::AudioSource>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->clip(), s.clip());
  EXPECT_TRUE(copy->loop());
  EXPECT_FLOAT_EQ(copy->volume(), 0.4f);
  EXPECT_FLOAT_EQ(copy->pitch(), 1.5f);
  EXPECT_FALSE(copy->isPlaying());
  EXPECT_EQ(audio.sourceCount(), 2u);
}

TEST_F(AudioScene, OutOfRangeSettingsAreClamped) {
  auto& s = makeSource();
  s.setVolume(3);
  EXPECT_FLOAT_EQ(s.volume(), 1);
  s.setVolume(-1);
  EXPECT_FLOAT_EQ(s.volume(), 0);
  // NaN has no place in a range, so it falls back to the neutral pitch 1, whereas 9 is cut to the
  // upper limit 3.
  s.setPitch(std::nanf(""));
  EXPECT_FLOAT_EQ(s.pitch(), 1);
  s.setPitch(9);
  EXPECT_FLOAT_EQ(s.pitch(), 3);
  playCue(s, level("clip", 0.5f, 1.0));
  s.setTime(5);
  EXPECT_NEAR(s.time(), 1.0, 1e-9);
  s.setTime(0.25);
  EXPECT_NEAR(s.time(), 0.25, 1e-9);
}

TEST_F(AudioScene, WithAnOutputAttachedFramesNoLongerMovePlayback) {
  auto& s = makeSource();
  playCue(s, level("crowd", 0.5f, 2.0));
  audio.setOutputActive(true);
  frames(5);
  // While a device is attached, mix() is what moves playback; if frames moved it as well, sounds
  // would advance twice.
  EXPECT_EQ(s.time(), 0);
  mixed(2205);  // the device pulled a tenth of a second
  EXPECT_NEAR(s.time(), 0.1, 1e-6);
  audio.setOutputActive(false);
  frames(1);
  EXPECT_NEAR(s.time(), 0.2, 1e-6);
}

TEST(AudioClipData, BadClipDataIsLoggedAndMadeSafe) {
  pl::log::setConsole(false);
  pl::log::clearLines();
  // NaN and infinity become 0 in place, so the sample count stays the same; the rate 0 is replaced
  // by 22050.
  pl::AudioClip c("broken", 0, {0.5f, std::nanf(""), INFINITY, -0.5f});
  EXPECT_EQ(c.sampleRate(), 22050);
  EXPECT_EQ(c.samples(), (std::vector<float>{0.5f, 0, 0, -0.5f}));
  EXPECT_TRUE(pl::log::has(pl::Err::AudioBadSampleRate));
  EXPECT_TRUE(pl::log::has(pl::Err::AudioNotFinite));
  EXPECT_TRUE(pl::log::contains("'broken'")) << "the message names the clip";
}

TEST(AudioSystemMissing, SourcesWithoutTheSystemAreReported) {
  pl::log::setConsole(false);
  pl::log::clearLines();
  // An engine with no audio system added: the component must log the lack and still be
  // constructed.
  pl::Engine bare;
  bare.createObject("Lost").addComponent<pl::AudioSource>();
  EXPECT_TRUE(pl::log::has(pl::Err::NoAudioSystem));
}

}  // namespace
