/*
 * Runs the chest from opening to closing. OpenChest shuffles and closes the cards, then turns over
 * again those the store names if the chest is still owed from an earlier run. Each card then
 * grants its own reward and reports to opened(), which stores its name, counts the pick and shows
 * the way out once the picks are used up. CloseChest clears the stored state at once, while the
 * panel hides after a delay.
 */
#include "rewards/bucket_rewards.h"

#include <sstream>
#include <string>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_call.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "rewards/btn_rewards.h"
#include "rewards/currency_animation_handler.h"
#include "rewards/game_currency_handler.h"
#include "rewards/rewards_errors.h"
#include "session/game_keys.h"

namespace passline {

namespace {

// A card's place in its parent: for an interface element its anchored position, which holds
// even while the chest is hidden and not laid out.
pl::Vec3 placeOf(const pl::Transform& t) {
  if (const pl::UiElement* e = t.gameObject().getComponent<pl::UiElement>()) return pl::Vec3(e->anchoredPosition(), 0);
  return t.localPosition();
}

// Must choose the frame the way placeOf does: a place read as anchored and written as local would
// put the card elsewhere.
void setPlace(pl::Transform& t, const pl::Vec3& p) {
  if (pl::UiElement* e = t.gameObject().getComponent<pl::UiElement>())
    e->setAnchoredPosition(pl::Vec2(p));
  else
    t.setLocalPosition(p);
}

}  // namespace

void BucketRewards::awake() {
  services().provide(*this);
  // Drawn from the run's generator, so a seed replays the same chests.
  r.setSeed(engine().random().next());
  Positions.clear();
  for (size_t i = 0; i < BucketBtns.size(); ++i) {
    if (!BucketBtns[i]) continue;
    // The name is the card's identity in the store. It is set before any shuffle and travels with
    // the card, whereas the card's index in BucketBtns changes.
    BucketBtns[i]->gameObject().setName(std::to_string(i));
    Positions.push_back(placeOf(BucketBtns[i]->transform()));
  }
}

void BucketRewards::onDestroy() {
  services().withdraw(*this);
}

void BucketRewards::OpenChest() {
  // The chest took the keys it opened with.
  if (service<GameCurrencyHandler>()) service<GameCurrencyHandler>()->UpdateKeys();
  count = 0;
  reshuffle();
  if (ContinueBtn) {
    ContinueBtn->gameObject().setActive(false);
    // A previous chest that paid coins left this button disabled, because spreadcoin turns it off.
    ContinueBtn->interactable = true;
  }
  if (OpensText) OpensText->setText("Pick " + std::to_string(kOpenings) + " rewards");
  // Runs last: reshuffle closes the cards, and the picks-left text and the continue button set
  // here must replace the fresh chest's.
  restoreOpened();
}

void BucketRewards::restoreOpened() {
  GameKeys* keys = service<GameKeys>();
  if (!keys || !keys->GetChestPending()) return;
  const std::string stored = keys->GetChestOpened();
  std::istringstream names(stored);
  std::string kept;  // the cards restored, as they are stored again
  // With nine cards, named 0 to 8, a stored "4 4 12" restores card 4, skips the repeat as already
  // opened and ignores 12. The count becomes 1 and "4" is stored back.
  for (std::string name; names >> name && count < kOpenings;) {
    BtnRewards* found = nullptr;
    for (const auto& b : BucketBtns)
      if (b && b->gameObject().name() == name) found = b.get();
    if (!found) {
      pl::log::warn(err::ChestCardUnknown, "The owed chest names a card '{}' that it does not have; ignored", name);
      continue;
    }
    if (found->Opened) continue;
    found->ShowAsOpened();
    count += 1;
    kept += (kept.empty() ? "" : " ") + name;
  }
  if (kept != stored) keys->SetChestOpened(kept);
  if (count > 0) showPicksLeft();
}

// Walks down from the last slot, swapping each with a random slot at or below it. Places and
// vector entries are swapped together, so a slot keeps its place on screen while its card changes.
void BucketRewards::reshuffle() {
  int n = static_cast<int>(BucketBtns.size());
  while (n >= 1) {
    // The upper bound has to be excluded: on the first pass n is the vector's size, and k is used
    // as an index.
    int k = r.range(0, n);
    n -= 1;
    BtnRewards* a = BucketBtns[k].get();
    BtnRewards* b = BucketBtns[n].get();
    if (a && b) {
      Pos = placeOf(a->transform());
      setPlace(a->transform(), placeOf(b->transform()));
      setPlace(b->transform(), Pos);
    }
    if (a) a->ResetBtnRewards();
    if (b) b->ResetBtnRewards();
    std::swap(BucketBtns[k], BucketBtns[n]);
  }
}

void BucketRewards::opened(const BtnRewards& button) {
  if (GameKeys* keys = service<GameKeys>()) {
    const std::string taken = keys->GetChestOpened();
    keys->SetChestOpened(taken.empty() ? button.gameObject().name() : taken + " " + button.gameObject().name());
  }
  count += 1;
  // The caller has already marked the card opened, so it no longer counts as closed here.
  showPicksLeft();
}

void BucketRewards::showPicksLeft() {
  int closed = 0;
  for (const auto& b : BucketBtns)
    if (b && !b->Opened) ++closed;
  // A chest with fewer closed cards than picks must still let the player out: with two cards, both
  // opened, this is min(1, 0) = 0.
  const int left = std::min(kOpenings - count, closed);
  if (OpensText) OpensText->setText(left > 0 ? std::to_string(left) + (left == 1 ? " pick left" : " picks left") : "");
  if (left <= 0 && ContinueBtn) ContinueBtn->gameObject().setActive(true);
}

int BucketRewards::coinsWon() const {
  int sum = 0;
  // Truncated card by card, as the grant does: two cards of 2.5 make 4, not 5. Restored cards
  // count too.
  for (const auto& b : BucketBtns)
    if (b && b->Opened && b->coins) sum += static_cast<int>(b->amount);
  return sum;
}

void BucketRewards::ContinueBtnClicked() {
  CurrencyAnimationHandler* coins = service<CurrencyAnimationHandler>();
  if (coins && coinsWon() > 0) {
    coins->spreadcoin(ContinueBtn.get());
    CloseChest(1.9f);
  } else {
    CloseChest(0);
  }
}

void BucketRewards::CloseChest(float delay) {
  // Cleared before the wait, so a program closed during the delay does not owe this chest again.
  if (GameKeys* keys = service<GameKeys>()) {
    keys->SetChestPending(false);
    keys->SetChestOpened("");
  }
  stopSequence(closeCor_);
  closeCor_ = startSequence(DelayCloseChest(delay));
}

pl::Sequence BucketRewards::DelayCloseChest(float delay) {
  co_await pl::wait(delay);
  if (Panel) Panel->setActive(false);
  // Granting coins changes the balance without redrawing it; this brings the counter up to date.
  if (service<GameCurrencyHandler>()) service<GameCurrencyHandler>()->Update_();
}

const pl::MethodTable* BucketRewards::sceneMethods() const {
  static const pl::MethodTable table("BucketRewards", {PL_SCENE_METHOD(BucketRewards, OpenChest),
                                                       PL_SCENE_METHOD(BucketRewards, ContinueBtnClicked)});
  return &table;
}

}  // namespace passline
