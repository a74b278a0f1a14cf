// Every action of the player is heard (and the biggest are felt): the line ticks higher as it grows, the meter comes up
// and stops with a sound, the level-complete card's stars ring one by one, the chest comes up
// with its own tune and a button clicks.
#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "passing/line_controller.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "passing_fixture.h"
#include "platform/app/app_services.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "platform/ui/ui_system.h"
#include "rewards/btn_rewards.h"
#include "rewards/bucket_rewards.h"
#include "session/game_manager.h"
#include "shot/hit_point_meter_handler.h"
#include "shot/parabola_kick.h"

namespace passline::testing {
namespace {

class ActionSounds : public PassingFixture {
 protected:
  SoundManager& sounds() { return *pl::service<SoundManager>(); }
  // The clip a source plays now; null when it is silent.
  static const pl::AudioClip* playing(const pl::Handle<pl::AudioSource>& s) {
    return s && s->isPlaying() ? s->clip().get() : nullptr;
  }
};

TEST_F(ActionSounds, TheLineTicksHigherAsItGrows) {
  play();
  const pl::Vec3 from = at(1);
  press(from);
  float pitch = 0;
  for (int i = 1; i <= 6; ++i) {
    drag(from + pl::Vec3(0, 0, 0.21f * static_cast<float>(i)));
    ASSERT_EQ(playing(sounds().DrawSource), sounds().DrawTickSound.get()) << "point " << i;
    EXPECT_GT(sounds().DrawSource->pitch(), pitch);
    pitch = sounds().DrawSource->pitch();
  }
}

TEST_F(ActionSounds, TheMeterTheStarsTheChestAndTheButtonsAreHeard) {
  play();
  HitPointMeterHandler& meter = *pl::service<HitPointMeterHandler>();
  meter.HitPointActivation(nullptr);
  EXPECT_EQ(playing(sounds().InterfaceSource), sounds().MeterSound.get());
  meter.StopSlider();
  EXPECT_EQ(playing(sounds().InterfaceSource), sounds().MeterStopSound.get());

  pl::service<GameManager>()->LevelComplete(0);
  std::vector<float> pitches;
  for (int i = 0; i < 120; ++i) {
    frames(1);
    if (playing(sounds().InterfaceSource) == sounds().StarSound.get() &&
        (pitches.empty() || pitches.back() != sounds().InterfaceSource->pitch()))
      pitches.push_back(sounds().InterfaceSource->pitch());
  }
  ASSERT_GE(pitches.size(), 1u) << "a lit star rings";
  for (size_t i = 1; i < pitches.size(); ++i) EXPECT_GT(pitches[i], pitches[i - 1]) << "each higher than the last";

  store().setInt("Keys", 3);
  pl::service<GameManager>()->CheckForChest(0);
  frames(2);
  EXPECT_EQ(playing(sounds().InterfaceSource), sounds().ChestSound.get());
  pl::GameObject& card = pl::service<BucketRewards>()->BucketBtns[0]->gameObject();
  ASSERT_TRUE(engine->system<pl::UiSystem>()->click(card));
  EXPECT_EQ(playing(sounds().InterfaceSource), sounds().CardSound.get()) << "a card turned over";
  ASSERT_TRUE(engine->system<pl::UiSystem>()->click(card));
  EXPECT_EQ(playing(sounds().InterfaceSource), sounds().ButtonSound.get()) << "an open card only clicks";
}

// What the device's motor is asked for: a tap on the kick, a longer buzz on the goal and on a
// loss, whichever end comes first alone.
TEST_F(ActionSounds, TheDeviceBuzzesOnTheKickTheGoalAndALoss) {
  play();
  pl::AppServices& app = *engine->system<pl::AppServices>();
  std::vector<int> asked;
  app.setVibrator([&asked](int ms) { asked.push_back(ms); });
  players().CurrentPlayer = &player(3);
  ball().transform().setPosition(player(3).FootBallPositionKick->position());
  HitPointMeterHandler& meter = *pl::service<HitPointMeterHandler>();
  meter.HitPointActivation(nullptr);
  meter.StopSlider();  // the penalty kick plays; its kick event launches the shot
  for (int i = 0; i < 600 && asked.empty(); ++i) frames(1);
  ASSERT_EQ(asked, std::vector<int>{GameManager::Tuning{}.kickVibration});
  pl::service<GameManager>()->LevelComplete(0);
  pl::service<GameManager>()->GameOver(0, LossCause::Hurdle);  // too late: the level is won
  EXPECT_EQ(asked, (std::vector<int>{GameManager::Tuning{}.kickVibration, GameManager::Tuning{}.goalVibration}));

  app.setVibrator(nullptr);

  play();
  pl::AppServices& again = *engine->system<pl::AppServices>();
  const int before = again.vibrationCount();
  pl::service<GameManager>()->GameOver(0, LossCause::Hurdle);
  pl::service<GameManager>()->GameOver(0, LossCause::OutOfBounds);
  EXPECT_EQ(again.vibrationCount(), before + 1);
  EXPECT_EQ(again.lastVibration(), GameManager::Tuning{}.lossVibration);
}

}  // namespace
}  // namespace passline::testing
