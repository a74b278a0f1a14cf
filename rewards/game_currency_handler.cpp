/*
 * Keeps the coin and gem balances in memory, loaded from the store on waking, and draws the coin
 * counter and the chest keys. Gems are stored with each change, but coins stay in memory until
 * SaveCoins is called. Changing a balance draws nothing: callers fire Update_, whose two handlers
 * redraw the counter and the keys. Count-ups start from shownCoins_, the number last drawn, which
 * may lag behind the balance.
 */
#include "rewards/game_currency_handler.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/saturating.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "rewards/coin_info.h"
#include "rewards/rewards_errors.h"
#include "session/game_keys.h"
#include "session/ui_manager.h"

namespace passline {

void GameCurrencyHandler::awake() {
  services().provide(*this);
  services().provide<Wallet>(*this);
  if (GK) {
    Coins = GK->GetCoins();
    Gems = GK->GetGems();
    assignValue = true;
  }
  Update_ += [this] { UpdateUI(); };
  Update_ += [this] { UpdateKeys(); };
}

void GameCurrencyHandler::start() { Update_(); }

void GameCurrencyHandler::onDestroy() {
  services().withdraw(*this);
  services().withdraw<Wallet>(*this);
}

// The amount may be negative, and each total stops at zero by itself: with Coins 5 and
// CurrentCoins 2, adding -3 leaves 2 and 0.
void GameCurrencyHandler::AddToCoins(int amount) {
  Coins = pl::addSaturating(Coins, amount);
  CurrentCoins = pl::addSaturating(CurrentCoins, amount);
  if (Coins < 0) Coins = 0;
  if (CurrentCoins < 0) CurrentCoins = 0;
}

// Leaves CurrentCoins alone, so these coins stay out of the level's takings.
void GameCurrencyHandler::AddToBalance(int amount) {
  Coins = pl::addSaturating(Coins, amount);
  if (Coins < 0) Coins = 0;
}

void GameCurrencyHandler::AddToGems(int amount) {
  Gems = pl::addSaturating(Gems, amount);
  if (Gems < 0) Gems = 0;
  if (GK) GK->SetGems(Gems);
}

void GameCurrencyHandler::SaveCoins() {
  if (GK) GK->SetCoins(Coins);
}

void GameCurrencyHandler::UpdateUI() {
  UIManager* ui = UI ? UI.get() : service<UIManager>();
  if (ui && ui->CoinText) ui->CoinText->setText(std::to_string(Coins));
  shownCoins_ = Coins;
}

void GameCurrencyHandler::UpdateKeys() {
  UIManager* ui = UI ? UI.get() : service<UIManager>();
  if (!ui) return;
  // The icons are cleared first, so a lower count than before leaves no old key lit. A count
  // outside 1 to 3 shows none.
  ui->ChestKeysOnOff(static_cast<int>(ui->ChestKeys.size()), false);
  int keys = GK ? GK->GetKeys() : 0;
  if (keys >= 1 && keys <= 3) ui->ChestKeysOnOff(keys, true);
}

void GameCurrencyHandler::UpdateUIAnimation(float start, float end, float speed, int id) {
  UIManager* ui = UI ? UI.get() : service<UIManager>();
  // The counter goes on from what it shows: coins taken in play are in view already.
  if (start < end) start = std::min(std::max(start, static_cast<float>(shownCoins_)), end);
  UpdateUIAnimation(start, end, ui ? ui->CoinText.get() : nullptr, speed, id);
}

void GameCurrencyHandler::UpdateUIAnimation(float start, float end, pl::Text* t, float speed, int id) {
  // An earlier count-up on this id freezes where it stands and never finishes.
  pl::tween::pauseId(id);
  pl::Handle<pl::Text> target = t;
  UIManager* ui = UI ? UI.get() : service<UIManager>();
  // Only a count on the coin counter may move shownCoins_; one on another text would give the next
  // count-up a false start. Recorded at each step, it stays right even if the count is frozen
  // halfway.
  const bool hud = ui && t == ui->CoinText.get();
  pl::tween::value(gameObject(), start, end, speed, [this, target, hud](float v) {
                     if (target) target->setText(std::to_string(static_cast<int>(v)));
                     if (hud) shownCoins_ = static_cast<int>(v);
                   })
      .setEase(pl::Ease::Linear)
      .setId(id);
}

void GameCurrencyHandler::CoinAnimaton(pl::Transform* coin) {
  CoinInfo* info = coin ? coin->gameObject().getComponent<CoinInfo>() : nullptr;
  if (!info) return;
  if (!info->coin) {
    pl::log::error(err::CoinPartMissing, "CoinAnimaton: the coin '{}' has no mesh", coin->gameObject().name());
    return;
  }
  pl::tween::pause(info->coin->gameObject());
  // A missing burst is logged but the coin still disappears, whereas a missing mesh ends the
  // pick-up above.
  if (info->particles.empty() || !info->particles[0]) {
    pl::log::error(err::CoinPartMissing, "CoinAnimaton: the coin '{}' has no pick-up burst", coin->gameObject().name());
  } else {
    pl::GameObject& burst = info->particles[0]->gameObject();
    // Detached before the mesh is hidden, so the burst plays on even if it hangs below it.
    burst.transform().setParent(nullptr, true);
    burst.setActive(true);
  }
  info->coin->gameObject().setActive(false);
}

void GameCurrencyHandler::AddKey() {
  if (!GK) return;
  // At kMaxKeys a further key changes nothing in the store, though the last icon pops again.
  const int keys = std::clamp(GK->GetKeys() + 1, 1, kMaxKeys);
  GK->SetKeys(keys);
  UpdateKeys();
  UIManager* ui = UI ? UI.get() : service<UIManager>();
  if (!ui) return;
  for (auto* row : {&ui->ChestKeys, &ui->SkinSelectionChestKeys}) {
    // The newest key sits at keys - 1. A row that is too short or has no icon there is skipped,
    // and the other row still plays.
    if (keys > static_cast<int>(row->size()) || !(*row)[keys - 1]) continue;
    pl::GameObject& icon = *(*row)[keys - 1];
    pl::tween::pause(icon);
    icon.transform().setLocalScale(pl::Vec3(0.2f));
    pl::tween::scale(icon, pl::Vec3(1), 0.6f).setEase(pl::Ease::OutBounce);
  }
}

}  // namespace passline
