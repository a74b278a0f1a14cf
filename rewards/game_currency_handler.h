#pragma once
// The wallet: coin balance, the coins of this level and the gems; the coin counter, the key
// icons and the count-up of coin counters.
#include <functional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "session/match_parties.h"

namespace pl {
class Text;
class Transform;
}  // namespace pl

namespace passline {

class GameKeys;
class UIManager;

class GameCurrencyHandler : public pl::Behaviour, public Wallet {
 public:
  // A multicast notification without arguments: invoking it refreshes the counter and keys.
  struct _Delegate {
    std::vector<std::function<void()>> calls;
    void operator+=(std::function<void()> f) { calls.push_back(std::move(f)); }
    void operator()() const {
      for (auto& c : calls) c();
    }
  };

  int Coins = 0;
  int CurrentCoins = 0;
  int Gems = 0;
  _Delegate Update_;
  pl::Handle<GameKeys> GK;
  pl::Handle<UIManager> UI;
  void visitHandles(pl::HandleVisitor& v) override { v(GK, UI); }

  void awake() override;
  void start() override;
  void onDestroy() override;

  int GetCoin() const { return Coins; }
  int GetCurrentCoin() const { return CurrentCoins; }
  void AddToCoins(int amount) override;
  int coins() const override { return Coins; }
  int levelCoins() const override { return CurrentCoins; }
  // Coins that the level did not pay (a chest's): the balance grows, the level's coins, which
  // the level-complete card shows and x2 COINS doubles, stay as they are. Nothing is stored.
  void AddToBalance(int amount);
  void AddToGems(int amount);
  void SaveCoins() override;
  void UpdateUI();
  void UpdateKeys();
  void UpdateUIAnimation(float start, float end, float speed, int id) override;
  void UpdateUIAnimation(float start, float end, pl::Text* t, float speed, int id) override;
  // What the HUD's counter shows now, mid count-up or not: a count-up of the balance starts
  // from here when that is more than its start, so the counter never drops.
  int ShownCoins() const { return shownCoins_; }
  static constexpr int kHudCountId = 1;  // the count-up id of the HUD's counter
  void CoinAnimaton(pl::Transform* coin);
  // A won level's chest key: the stored count grows by one up to a full row of three (a
  // count outside 0..3 is brought back into it), and the new key's icons pop in.
  void AddKey() override;
  static constexpr int kMaxKeys = 3;

 private:
  bool assignValue = false;
  int shownCoins_ = 0;
};

}  // namespace passline
