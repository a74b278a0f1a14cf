// The reward screens as a player sees them move: a lit star bursts into glints as it rings, the
// chest's gem counter rolls up as a gem card turns over, and a button squashes under the finger
// and springs back.
#include <gtest/gtest.h>

#include <string>

#include "audio/sound_manager.h"
#include "passing_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_system.h"
#include "rewards/btn_rewards.h"
#include "rewards/bucket_rewards.h"
#include "rewards/game_currency_handler.h"
#include "session/game_manager.h"

namespace passline::testing {
namespace {

class RewardScreens : public PassingFixture {
 protected:
  std::vector<pl::GameObject*> sparkles() {
    std::vector<pl::GameObject*> out;
    for (const auto& o : engine->objects())
      if (o->name() == "StarSparkles") out.push_back(o.get());
    return out;
  }
};

TEST_F(RewardScreens, ALitStarBurstsIntoGlintsAsItRingsAndAnUnlitOneStaysStill) {
  play();
  SoundManager& sounds = *pl::service<SoundManager>();
  pl::service<GameManager>()->LevelComplete(0);
  const std::vector<pl::GameObject*> glints = sparkles();
  ASSERT_EQ(glints.size(), 3u);
  std::vector<bool> burst(3, false);
  bool glintWithoutRing = false;
  for (int f = 0; f < 150; ++f) {
    frames(1);
    const bool ringing = sounds.InterfaceSource->isPlaying() && sounds.InterfaceSource->clip() == sounds.StarSound;
    for (size_t i = 0; i < 3; ++i)
      if (glints[i]->activeInHierarchy()) {
        if (!burst[i] && !ringing) glintWithoutRing = true;
        burst[i] = true;
      }
  }
  // The drawn goal lights the first star; nothing in this level earns the third (a power shot).
  EXPECT_TRUE(burst[0]);
  EXPECT_FALSE(burst[2]);
  EXPECT_FALSE(glintWithoutRing) << "each burst comes with its star's ring";
  for (pl::GameObject* g : glints) EXPECT_FALSE(g->activeInHierarchy()) << "the glints are gone";
}

TEST_F(RewardScreens, TheChestsGemCounterRollsUpAsAGemCardTurnsOver) {
  play();
  GameCurrencyHandler& wallet = *pl::service<GameCurrencyHandler>();
  wallet.AddToGems(7);
  store().setInt("Keys", 3);
  pl::service<GameManager>()->CheckForChest(0);
  frames(2);
  const pl::Text& counter = *engine->find("ChestGemsText")->getComponent<pl::Text>();
  EXPECT_EQ(counter.text(), "7");
  BtnRewards* gemCard = nullptr;
  for (auto& b : pl::service<BucketRewards>()->BucketBtns)
    if (b && b->gems && !b->coins) gemCard = b.get();
  ASSERT_NE(gemCard, nullptr);
  ASSERT_TRUE(engine->system<pl::UiSystem>()->click(gemCard->gameObject()));
  const int total = wallet.Gems;
  ASSERT_GT(total, 7);
  int shown = 7, steps = 0;
  for (int f = 0; f < 60; ++f) {
    frames(1);
    const int now = std::stoi(counter.text());
    EXPECT_GE(now, shown);
    steps += now > shown;
    shown = now;
  }
  EXPECT_EQ(shown, total);
  EXPECT_GT(steps, 1) << "it rolls, not jumps";
}

TEST_F(RewardScreens, AButtonSquashesUnderTheFingerAndSpringsBackWhenLetGo) {
  buildLevel(kThreePlayers);
  frames(2);
  pl::Input& finger = engine->input();
  const auto squashWhileHeld = [&](pl::GameObject& button, pl::Vec3 rest) {
    const pl::Vec2 at = button.getComponent<pl::UiElement>()->screenRect().center();
    finger.pointerDown(at);
    frames(10);
    const pl::Vec3 held = button.transform().localScale();
    EXPECT_GT(held.x, rest.x);
    EXPECT_LT(held.y, rest.y);
    finger.pointerUp(at);
  };
  // A switch stays in view: it springs back to rest by itself.
  click("SettingsBtn");
  frames(20);
  pl::GameObject& sound = *engine->find("SoundBtn");
  const pl::Vec3 rest = sound.transform().localScale();
  squashWhileHeld(sound, rest);
  frames(20);
  EXPECT_EQ(sound.transform().localScale(), rest);
  EXPECT_EQ(engine->find("SoundStateText")->getComponent<pl::Text>()->text(), "OFF") << "the press still counts";
  click("SettingsCloseBtn");
  // PLAY hides its own menu: it is at rest when the menu is seen again.
  pl::GameObject& play = *engine->find("PlayBtn");
  squashWhileHeld(play, play.transform().localScale());
  frames(1);
  EXPECT_TRUE(pl::service<GameManager>()->IsGamePlayState());
  EXPECT_EQ(play.transform().localScale(), pl::Vec3(1));
}

}  // namespace
}  // namespace passline::testing
