// Screens: the level text, the near-miss pulse and the tutorial hint; sound cues on sources.
#include "audio/sound_manager.h"
#include "game_fixture.h"
#include "level/level_manager.h"
#include "passing/player_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "session/ui_manager.h"
#include "shot/parabola_kick.h"

namespace passline::testing {
namespace {

// The Screens tests boot a game, call the UI manager directly and read what the scene objects show
// after a set stretch of game time: a text, a scale or a fill amount. The sound cue test at the
// end boots no scene; it puts one manager and one source into a bare engine and compares the
// source's clip and loop flag after each cue.
class Screens : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    bootLevel(2);
  }
  UIManager& ui() { return *pl::service<UIManager>(); }
};

TEST_F(Screens, TheLevelTextIsTheWordASpaceAndTheNumber) {
  ui().SetLevelNumberText(12);
  EXPECT_EQ(ui().GamePlayLevelNumberText->text(), "Level 12");
}

TEST_F(Screens, ANearMissPulsesOnceUntilItIsStopped) {
  click("PlayBtn");  // the text sits on the gameplay panel
  // The near-miss cue plays on the ball's own source, so that is the one watched here.
  pl::AudioSource& ballSound = *pl::service<PlayerManager>()->Ball->AS;
  ui().ShowNearMiss();
  // The flag is up at once, while the text and its cue are looked for only after the delay.
  EXPECT_TRUE(pl::service<LevelManager>()->SuperPass);
  seconds(UIManager::kNearMissNewsDelay);
  EXPECT_TRUE(shown("GamePlayNearMissText"));
  ASSERT_TRUE(ballSound.isPlaying());
  EXPECT_EQ(ballSound.clip(), pl::service<SoundManager>()->PowerUpSound);
  pl::Transform& text = ui().GamePlayNearMissText->transform();
  // The text grows to 1.1 in a quarter of a second and is back at 1.0 after the next, so these two
  // waits land on the top and the bottom of one swing.
  seconds(0.25f);
  EXPECT_NEAR(text.localScale().x, 1.1f, 0.02f);
  // Taken before the second call: a restarted cue would fall back below this time.
  double t = ballSound.time();
  ui().ShowNearMiss();
  EXPECT_GE(ballSound.time(), t) << "the second near miss does not restart the cue";
  seconds(0.25f);
  EXPECT_NEAR(text.localScale().x, 1.0f, 0.02f) << "it plays back and forth";
  seconds(0.1f);
  ui().StopNearMissText();
  EXPECT_FALSE(pl::service<LevelManager>()->SuperPass);
  float frozen = text.localScale().x;
  seconds(0.3f);
  EXPECT_FLOAT_EQ(text.localScale().x, frozen);
  EXPECT_TRUE(ui().GamePlayNearMissText->gameObject().activeSelf()) << "stopping does not hide the text";
}

TEST_F(Screens, TheTutorialHintRestartsFromAnEmptyLineEachTimeItIsShown) {
  pl::GameObject& panel = *ui().TutorialDialgue;
  pl::Image& line = *engine->findIncludingInactive("TutorialLine")->getComponent<pl::Image>();
  // The second pass matters most: the first leaves the line half full, so only a restart can bring
  // it back under 0.05.
  for (int pass = 0; pass < 2; ++pass) {
    panel.setActive(true);
    frames(1);
    EXPECT_LT(line.fillAmount(), 0.05f) << "pass " << pass;
    seconds(0.5f);
    EXPECT_NEAR(line.fillAmount(), 0.5f, 0.05f);
    panel.setActive(false);
  }
}

TEST(SoundCues, ACueCutsWhatTheSourcePlayedAndSetsItsLoopEvenWithoutAClip) {
  auto engine = pl::createEngine({});
  SoundManager& sm = engine->createObject("SoundManager").addComponent<SoundManager>();
  pl::AudioSource& source = engine->createObject("Source").addComponent<pl::AudioSource>();
  sm.CoinSound = pl::synth::toClip("c", pl::synth::tone(pl::synth::Wave::Sine, 440, 1));
  sm.GoalSound = pl::synth::toClip("g", pl::synth::tone(pl::synth::Wave::Sine, 220, 1));
  sm.PlayCoinSound(&source);
  EXPECT_EQ(source.clip(), sm.CoinSound);
  sm.PlayGoalSound(&source);
  EXPECT_EQ(source.clip(), sm.GoalSound);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FALSE(source.loop());
  // The loop flag changes even though there is no clip to go with it, so the goal clip stays on
  // the source but is now set to loop.
  sm.PlayBallOnFire(&source);  // no fire clip configured
  EXPECT_TRUE(source.loop());
  EXPECT_EQ(source.clip(), sm.GoalSound) << "an unset clip leaves the source as it was";
  sm.PlayCoinSound(nullptr);  // an unset source is ignored
  sm.PlayBassPassSound(&source);  // no pass sounds: silent, not a crash
}

}  // namespace
}  // namespace passline::testing
