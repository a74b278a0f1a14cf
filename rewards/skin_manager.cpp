#include "rewards/skin_manager.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_call.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "rewards/button_info.h"
#include "rewards/game_currency_handler.h"
#include "rewards/rewards_errors.h"
#include "rewards/skin_kit.h"
#include "rewards/team_kit_dresser.h"
#include "session/game_keys.h"
#include "session/game_manager.h"
#include "session/save_step.h"
#include "session/ui_manager.h"

namespace passline {

namespace {

void show(const pl::Handle<pl::Image>& image, bool on) {
  if (image) image->gameObject().setActive(on);
}

}  // namespace

void SkinManager::awake() {
  services().provideIfAbsent(*this);
  // Type and number are joined without a separator in the stored keys: beyond single digits
  // two skins would share a key, so such pages and buttons are left out.
  if (pageCount() > kMaxSkinTypes) {
    pl::log::error(err::SkinPagesTooMany, "SkinManager: {} skin pages; only the first {} are used", pageCount(), kMaxSkinTypes);
    skinsbuttons.resize(kMaxSkinTypes);
  }
  for (int t = 0; t < pageCount(); ++t) {
    auto& buttons = skinsbuttons[t].btn;
    if (static_cast<int>(buttons.size()) > kMaxSkinsPerType) {
      pl::log::error(err::SkinButtonsTooMany, "SkinManager: skin page {} has {} buttons; only the first {} are used", t, buttons.size(),
                     kMaxSkinsPerType);
      buttons.resize(kMaxSkinsPerType);
    }
    for (int n = 0; n < static_cast<int>(buttons.size()); ++n) {
      if (!buttons[n]) continue;
      buttons[n]->setName(std::to_string(n));
      UpdateBtnLockUI(t, n, buttons[n]->getComponent<ButtonInfo>());
    }
  }
  // Every kit has its keys before anything (a chest, the roulette) can unlock one.
  KeysInitialization();
  unlockAnimationCount = 0;
  privousIndex = -1;
  IntialAdjustment(0);
}

void SkinManager::onDestroy() {
  services().withdraw(*this);
}

bool SkinManager::IsLocked(int type, int number) const {
  GameKeys* keys = GK ? GK.get() : service<GameKeys>();
  return !keys || keys->GetSkin(type, number) != 1;
}

// A page outside the list has 0 skins, so loops over it do nothing and buttonInfo can rely on this
// one check before it indexes.
int SkinManager::skinCount(int page) const {
  return page >= 0 && page < pageCount() ? static_cast<int>(skinsbuttons[page].btn.size()) : 0;
}

int SkinManager::currentPage() const { return scrollsnap ? scrollsnap->currentPage() : 0; }

ButtonInfo* SkinManager::buttonInfo(int type, int number) const {
  if (number < 0 || number >= skinCount(type) || !skinsbuttons[type].btn[number]) return nullptr;
  return skinsbuttons[type].btn[number]->getComponent<ButtonInfo>();
}

// --- the screen -------------------------------------------------------------------------------

void SkinManager::OpenSkinSelection() {
  if (UI && UI->SkinSelectionDialogue) UI->SkinSelectionDialogue->setActive(true);
  if (GameManager* gm = GM ? GM.get() : service<GameManager>()) gm->gamestate = GameState::SkinSelection;
  // Unlocks made elsewhere (a chest) show the next time a page is laid out.
  IntialAdjustment(currentPage());
  privousIndex = currentPage();
}

void SkinManager::CloseSkinSelection() {
  if (UI && UI->SkinSelectionDialogue) UI->SkinSelectionDialogue->setActive(false);
  if (GameManager* gm = GM ? GM.get() : service<GameManager>()) gm->gamestate = GameState::MainMenu;
}

// Does its work only when the page has changed since the last layout, so it can be called
// repeatedly while the list scrolls.
void SkinManager::ScrollUpdate() {
  int p = currentPage();
  if (p != privousIndex && p < pageCount()) {
    IntialAdjustment(p);
    privousIndex = p;
  }
}

void SkinManager::KeysInitialization() {
  GameKeys* keys = GK ? GK.get() : service<GameKeys>();
  if (!keys) return;
  // Only what is missing: a kit won before the first look at this screen (a chest), or the
  // presses counted on one, is the player's and stays. Kits added since the last run get
  // their keys here too. One commit for them all, not one per kit.
  const SaveStep step(engine());
  for (int t = 0; t < pageCount(); ++t)
    for (int n = 0; n < skinCount(t); ++n) {
      if (!keys->SkinHasKey(t, n)) keys->SetSkin(t, n, 0);
      if (!keys->RewardedVideoCountCharacterHasKey(t, n)) keys->SetRewardedVideoCountCharacter(t, n, 0);
    }
}

void SkinManager::RewardedGems(pl::Transform*) {
  if (service<GameCurrencyHandler>()) service<GameCurrencyHandler>()->AddToGems(50);
}

void SkinManager::UpdateBtnLockUI(int type, int number, ButtonInfo* info) {
  if (!info) return;
  bool locked = IsLocked(type, number);
  show(info->LockImage, locked && type != kRewardedPage);
  show(info->RewardedVideo, locked && type == kRewardedPage);
  if (type == kRewardedPage) info->UpdateRewardedText();
}

// Lays out one page from the stored state. The selection marks and roulette buttons are refreshed
// for all pages, because a choice or an unlock can change them on a page other than this one.
void SkinManager::IntialAdjustment(int page) {
  if (page > pageCount() - 1 || page < 0) return;
  for (int n = 0; n < skinCount(page); ++n)
    if (ButtonInfo* info = buttonInfo(page, n)) show(info->LockImage, IsLocked(page, n));
  OffAllExceptIndexScrollCharacterSkinButtons(page, true);
  refreshSelectionMarks();
  refreshRouletteButtons();
}

// With value true, the entry at index is switched on and the others off; an index past the end
// matches no entry, so all go off.
void SkinManager::OffAllExceptIndexScrollCharacterSkinButtons(int index, bool value) {
  index = std::min(index, static_cast<int>(ScrollCharacterSkinButtons.size()));
  for (int i = 0; i < static_cast<int>(ScrollCharacterSkinButtons.size()); ++i)
    if (ScrollCharacterSkinButtons[i]) ScrollCharacterSkinButtons[i]->setActive(i == index ? value : !value);
}

bool SkinManager::IsAvailibleToUnlockCharacters(int page) const {
  for (int n = 0; n < skinCount(page); ++n)
    if (IsLocked(page, n)) return true;
  return false;
}

int SkinManager::UnlockRandomCharacters(int page) {
  std::vector<int> locked;
  for (int n = 0; n < skinCount(page); ++n)
    if (IsLocked(page, n)) locked.push_back(n);
  if (locked.empty()) return -1;
  int pick = locked[engine().random().range(0, static_cast<int>(locked.size()))];
  if (GameKeys* keys = GK ? GK.get() : service<GameKeys>()) keys->SetSkin(page, pick, 1);
  return pick;
}

void SkinManager::RewardedVideoRewardBtn(ButtonInfo& button) {
  const int n = button.skinNumber();
  GameKeys* keys = GK ? GK.get() : service<GameKeys>();
  if (!keys || n < 0 || !IsLocked(kRewardedPage, n)) return;
  int count = keys->GetRewardedVideoCountCharacter(kRewardedPage, n) + 1;
  keys->SetRewardedVideoCountCharacter(kRewardedPage, n, count);
  if (count < kRewardedPresses) {
    button.UpdateRewardedText();
    return;
  }
  keys->SetSkin(kRewardedPage, n, 1);
  UpdateBtnLockUI(kRewardedPage, n, buttonInfo(kRewardedPage, n));
  refreshRouletteButtons();
}

// --- choosing the kit the team wears ------------------------------------------------------------

void SkinManager::SelectSkinBtn(ButtonInfo& button) {
  int type = -1;
  for (int t = 0; t < pageCount() && type < 0; ++t)
    for (const auto& b : skinsbuttons[t].btn)
      if (b && b.get() == &button.gameObject()) type = t;
  const int n = button.skinNumber();
  GameKeys* keys = GK ? GK.get() : service<GameKeys>();
  if (type < 0 || n < 0 || !keys || IsLocked(type, n)) return;
  const int code = type * 10 + n;
  // A press on the skin the team wears takes it off: the team's own kit again.
  keys->SetSelectedSkin(keys->GetSelectedSkin() == code ? -1 : code);
  if (TeamKitDresser* dresser = Dresser ? Dresser.get() : service<TeamKitDresser>()) dresser->DressSelected();
  refreshSelectionMarks();
}

void SkinManager::refreshSelectionMarks() {
  GameKeys* keys = GK ? GK.get() : service<GameKeys>();
  const int chosen = keys ? keys->GetSelectedSkin() : -1;
  for (int t = 0; t < pageCount(); ++t)
    for (int n = 0; n < skinCount(t); ++n)
      if (ButtonInfo* info = buttonInfo(t, n)) show(info->SelectedImage, chosen == t * 10 + n && !IsLocked(t, n));
}

void SkinManager::refreshRouletteButtons() {
  for (int p = 0; p < static_cast<int>(RouletteButtons.size()); ++p)
    if (RouletteButtons[p]) RouletteButtons[p]->interactable = !rouletteRunning_ && IsAvailibleToUnlockCharacters(p);
}

// --- the roulette ---------------------------------------------------------------------------------

void SkinManager::UnlockSkinRandomBtn() {
  if (rouletteRunning_) return;  // one roulette at a time: two would share the step count
  unlockAnimationCount = 0;
  // The page is taken once: paging while the roulette runs must not unlock a skin of
  // another page under this page's button number.
  roulettePage_ = currentPage();
  // This list stays fixed for the whole run. A position in it is not a skin number: with skins 1,
  // 4 and 7 locked, position 2 is skin 7.
  BtnToUnlocks.clear();
  for (int n = 0; n < skinCount(roulettePage_); ++n)
    if (IsLocked(roulettePage_, n) && skinsbuttons[roulettePage_].btn[n])
      BtnToUnlocks.push_back(skinsbuttons[roulettePage_].btn[n]);
  if (BtnToUnlocks.empty()) return;  // nothing to win here; the button is off on such a page
  rouletteRunning_ = true;
  refreshRouletteButtons();
  startSequence(PickStep(0));
}

pl::Sequence SkinManager::PickStep(float wait) {
  co_await pl::wait(wait);
  const int count = static_cast<int>(BtnToUnlocks.size());
  // The hop skips the second locked button once three or more are left; with one or two the
  // first is always the pick.
  int r = engine().random().range(0, count - 1) + 2;
  if (r < 0) r = count - 1;
  if (r > count - 1) r = 0;
  unlockAnimationCount += 1;
  startSequence(Flash(r, 0));
}

pl::Sequence SkinManager::Flash(int position, float wait) {
  co_await pl::wait(wait);
  ButtonInfo* info = position < static_cast<int>(BtnToUnlocks.size()) && BtnToUnlocks[position]
                         ? BtnToUnlocks[position]->getComponent<ButtonInfo>()
                         : nullptr;
  // The button is gone or has no ButtonInfo, so the run ends without a prize. The flag must be
  // cleared here, or every later press would be turned away.
  if (!info) {
    rouletteRunning_ = false;
    refreshRouletteButtons();
    co_return;
  }
  show(info->AnimationImage, true);
  startSequence(HideLater(info->AnimationImage, 0.5f));
  // PickStep has already counted this flash, so the fifth one sees 5 and its button wins. Flashes
  // start 0.5 apart and the unlock follows 0.5 after the last.
  if (unlockAnimationCount >= kRouletteFlashes)
    startSequence(FinishStep(position, 0.5f));
  else
    startSequence(PickStep(0.5f));
}

// The handle is taken by value because the sequence goes on after its caller has returned.
pl::Sequence SkinManager::HideLater(pl::Handle<pl::Image> image, float time) {
  co_await pl::wait(time);
  show(image, false);
}

pl::Sequence SkinManager::FinishStep(int position, float wait) {
  co_await pl::wait(wait);
  rouletteRunning_ = false;
  if (position < static_cast<int>(BtnToUnlocks.size()) && BtnToUnlocks[position]) {
    ButtonInfo* info = BtnToUnlocks[position]->getComponent<ButtonInfo>();
    if (info) show(info->LockImage, false);
    GameKeys* keys = GK ? GK.get() : service<GameKeys>();
    if (keys && info) keys->SetSkin(roulettePage_, info->skinNumber(), 1);
  }
  IntialAdjustment(roulettePage_);
  if (currentPage() != roulettePage_) IntialAdjustment(currentPage());
}

const pl::MethodTable* SkinManager::sceneMethods() const {
  static const pl::MethodTable table("SkinManager", {PL_SCENE_METHOD(SkinManager, OpenSkinSelection),
                                                     PL_SCENE_METHOD(SkinManager, CloseSkinSelection),
                                                     PL_SCENE_METHOD(SkinManager, ScrollUpdate),
                                                     PL_SCENE_METHOD(SkinManager, UnlockSkinRandomBtn)});
  return &table;
}

}  // namespace passline
