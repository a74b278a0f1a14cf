// Coins flying into the counter: the pool used in turn, a flight that lands and refreshes the
// counter, a flight from the pitch, the burst's stagger and the spread.
#include <algorithm>
#include <cmath>

#include "game_fixture.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rewards/currency_animation_handler.h"
#include "rewards/game_currency_handler.h"
#include "session/game_manager.h"
#include "session/ui_manager.h"

namespace passline::testing {
namespace {

// Launches coins from the handler's pool, moves the clock to just before and just after their
// landing, and compares active state, position and counter text. The pool and its next index are
// shared by successive flights, so tests that follow pool entry 0 rely on starting with a fresh
// index. The wallet's Coins is set directly and leaves the label alone, which makes the label's
// change a sign that a landing refreshed it.
class CoinFlight : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    bootLevel(2);
    ASSERT_NE(pl::service<CurrencyAnimationHandler>(), nullptr);
  }
  CurrencyAnimationHandler& h() { return *pl::service<CurrencyAnimationHandler>(); }
  std::string coinText() { return pl::service<UIManager>()->CoinText->text(); }
  pl::Transform* counter() { return &pl::service<UIManager>()->CoinText->transform(); }
  int activeCoins() {
    int n = 0;
    // An empty pool entry counts as not flying.
    for (auto& c : h().pool()) n += c && c->activeSelf();
    return n;
  }
  // The counter is the parent at both ends, so local x runs from 0 at the start to -50 at the
  // landing, whatever the counter's place on the screen.
  void fly(float speed) { h().RunGemAnimation(pl::Vec3(0), pl::Vec3(1), counter(), pl::Vec3(-50, 0, 0), pl::Vec3(1), counter(), speed); }
};

TEST_F(CoinFlight, SingleFlightsTakeThePoolInTurnAndWrapAround) {
  const int size = static_cast<int>(h().pool().size());
  ASSERT_GE(size, 1);
  // Two flights more than the pool holds: with 5 coins, flights 5 and 6 take entries 0 and 1
  // again, and the next index is 2.
  for (int i = 0; i < size + 2; ++i) {
    // Read before the launch, since fly() moves the index on.
    const pl::GameObject* expected = h().pool()[i % size].get();
    EXPECT_EQ(h().nextIndex(), i % size) << "flight " << i;
    fly(0.25f);
    EXPECT_TRUE(expected->activeSelf()) << "flight " << i << " flies pool entry " << i % size;
  }
  EXPECT_EQ(h().nextIndex(), 2 % size);
}

TEST_F(CoinFlight, ACoinTakenAgainMidFlightRestartsButKeepsItsEarlierHide) {
  const int size = static_cast<int>(h().pool().size());
  pl::GameObject& first = *h().pool()[0];
  fly(1.0f);
  seconds(0.5f);
  // Uses up the rest of the pool without letting time pass, so the next flight gets coin 0 at
  // exactly half a second.
  for (int i = 1; i < size; ++i) fly(1.0f);
  fly(1.0f);  // the pool wrapped: coin 0 again, half way through its first flight
  EXPECT_NEAR(first.transform().localPosition().x, 0, 0.01f) << "restarted from the new start";
  // This is 1.05 s after the first launch but only 0.55 s into the second flight, which alone
  // would keep the coin visible until 1.5 s.
  seconds(0.55f);
  EXPECT_FALSE(first.activeSelf()) << "the first flight's hide still comes at its time";
}

TEST_F(CoinFlight, AFlightLandsOnItsTargetThenHidesAndRefreshesTheCounter) {
  pl::service<GameCurrencyHandler>()->Coins = 321;  // changed by the caller, shown once the coin lands
  fly(0.5f);
  pl::GameObject& coin = *h().pool()[0];
  EXPECT_EQ(coin.transform().parent(), counter());
  // The two waits stand on either side of the 0.5 s landing, at 0.3 and 0.55 s.
  seconds(0.3f);
  EXPECT_TRUE(coin.activeSelf());
  EXPECT_EQ(coinText(), "0") << "not before the coin lands";
  seconds(0.25f);
  EXPECT_FALSE(coin.activeSelf());
  EXPECT_NEAR(coin.transform().localPosition().x, -50, 0.01f);
  EXPECT_EQ(coinText(), "321");
}

TEST_F(CoinFlight, ACoinPickedUpOnThePitchRisesFromWhereThePitchShowsIt) {
  pl::GameObject& fieldCoin = engine->createObject("Field Coin");
  fieldCoin.transform().setPosition(pl::Vec3(0.1f, 0.05f, 1.0f));
  h().CoinPickUp(&fieldCoin.transform());
  pl::GameObject& coin = *h().pool()[0];
  pl::Camera* cam = pl::service<GameManager>()->Cam.get();
  pl::Canvas* canvas = pl::service<UIManager>()->CoinText->gameObject().getComponentInParent<pl::Canvas>();
  ASSERT_TRUE(cam && canvas);
  // The camera answers in screen pixels while the coin is placed in canvas units, hence the
  // division below: at a scale of 2, pixel 540 is 270.
  pl::Vec3 screen = cam->worldToScreenPoint(fieldCoin.transform().position());
  pl::Vec3 start = coin.transform().position();
  EXPECT_NEAR(start.x, screen.x / canvas->scaleFactor(), 0.5f);
  EXPECT_NEAR(start.y, screen.y / canvas->scaleFactor(), 0.5f);
  seconds(0.3f);
  EXPECT_FALSE(coin.activeSelf()) << "landed and hidden after its 0.25 s";
  EXPECT_NEAR(coin.transform().localPosition().x, h().PickUpTargetPos.x, 0.01f);
}

TEST_F(CoinFlight, TheBurstLandsItsCoinsATenthApartAndRefreshesAfterTheLast) {
  const int size = static_cast<int>(h().pool().size());
  pl::service<GameCurrencyHandler>()->Coins = 77;
  h().RunGemAnimation(pl::Vec3(0), pl::Vec3(0));
  EXPECT_EQ(activeCoins(), size);
  // Each start drifts from the one before by at most the drift, so the burst leaves as a trail.
  const pl::Vec3 origin = h().CoinInitialParent->position();
  // Starting from 0 measures the first coin against the origin itself. Later coins are measured
  // against their predecessor, so the trail as a whole may stretch further than one drift.
  float lastX = 0, spread = 0;
  for (auto& c : h().pool()) {
    float x = c->transform().position().x - origin.x;
    EXPECT_LE(std::abs(x - lastX), h().BurstDrift.x + 0.01f);
    spread = std::max(spread, std::abs(x));
    lastX = x;
  }
  EXPECT_GT(spread, 0.0f);
  // Coin i lands (and hides) at 1 + 0.1 i s; the counter follows at 1 + 0.1 × size.
  float t = 0;
  // t holds the time already played, so each wait is only the difference. Coin 0 is checked at
  // 0.97 and 1.03 s; coin 1 lands at 1.1 s, so the next wait is 1.07 - 1.03 = 0.04 s.
  for (int i = 0; i < size; ++i) {
    const float lands = 1.0f + 0.1f * i;
    seconds(lands - 0.03f - t);
    t = lands - 0.03f;
    EXPECT_TRUE(h().pool()[i]->activeSelf()) << "coin " << i << " still flying";
    seconds(0.06f);
    t += 0.06f;
    EXPECT_FALSE(h().pool()[i]->activeSelf()) << "coin " << i << " landed";
    EXPECT_EQ(coinText(), "0");
  }
  // With 5 coins the last check ended at 1.43 s and the refresh is due at 1.5 s, so this waits
  // 0.12 s, to 1.55 s.
  seconds(1.0f + 0.1f * size + 0.05f - t);
  EXPECT_EQ(coinText(), "77");
}

TEST_F(CoinFlight, TheSpreadDisablesItsButtonAndDrawsEveryCopyToTheTarget) {
  ASSERT_TRUE(h().CoinImage && h().Target);
  pl::Button& next = engine->createObject("Probe").addComponent<pl::Button>();
  pl::Transform* container = h().CoinImage->transform().parent();
  // Counted before the call, because the container already holds at least the image itself.
  const size_t before = container->childCount();
  h().spreadcoin(&next);
  EXPECT_FALSE(next.interactable);
  seconds(3.0f);
  EXPECT_EQ(container->gameObject().name(), "ss");
  EXPECT_EQ(container->childCount(), before + 49);
  const pl::Vec3 target = h().Target->position();
  // Goes over the children that were there before as well as the 49 new ones, so the original
  // image must reach the target too.
  for (size_t i = 0; i < container->childCount(); ++i) {
    pl::Vec3 p = container->child(i)->position();
    EXPECT_NEAR(p.x, target.x, 0.5f) << "child " << i;
    EXPECT_NEAR(p.y, target.y, 0.5f) << "child " << i;
  }
}

}  // namespace
}  // namespace passline::testing
