#include "rewards/btn_rewards.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene_call.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "rewards/bucket_rewards.h"
#include "rewards/game_currency_handler.h"
#include "rewards/skin_manager.h"
#include "session/save_step.h"

namespace passline {

void BtnRewards::GiveRewardBtn() {
  BucketRewards* chest = service<BucketRewards>();
  if (chest && chest->count > BucketRewards::kOpenings - 1) return;
  if (Opened) return;
  {
    // The reward and the card's place among those turned over: a next run that had one
    // without the other would grant this pick twice, or take it for nothing.
    const SaveStep step(engine());
    grant();
    if (chest) chest->opened(*this);
  }

  // The card turns over about its vertical axis: the closed face narrows to its edge, then
  // the reward widens from it. Rotation is not drawn, so the turn is shown by the width.
  if (!RewardImage) return;
  pl::GameObject& picture = RewardImage->gameObject();
  picture.setActive(true);
  const pl::Vec3 own = transform().localEulerAngles();
  picture.transform().setLocalEulerAngles(pl::Vec3(own.x, -180, own.z));
  picture.transform().setLocalScale(pl::Vec3(0, 1, 1));
  pl::tween::rotateLocal(picture, pl::Vec3(own.x, 0, own.z), 0.5f)
      .setEase(pl::Ease::Linear)
      .setOnUpdate([this](float f) {
        const float width = std::abs(std::cos(f * 3.14159265f));
        if (ClosedFace) {
          ClosedFace->setActive(f < 0.5f);
          ClosedFace->transform().setLocalScale(pl::Vec3(width, 1, 1));
        }
        if (RewardImage) RewardImage->transform().setLocalScale(pl::Vec3(f < 0.5f ? 0 : width, 1, 1));
      });
}

void BtnRewards::grant() {
  if (gems) AddToGem();
  if (coins) AddToCoins();
  if (character) UnlockCharacter();
  Opened = true;
  RewardAddOn.invoke();
}

void BtnRewards::AddToGem() {
  if (service<GameCurrencyHandler>()) service<GameCurrencyHandler>()->AddToGems(static_cast<int>(amount));
}

void BtnRewards::AddToCoins() {
  GameCurrencyHandler* wallet = service<GameCurrencyHandler>();
  if (!wallet) return;
  // The chest's coins are not the level's: x2 COINS doubles only what the level paid.
  wallet->AddToBalance(static_cast<int>(amount));
  // The chest opens after the level's coins were saved, and the next level reloads the
  // scene: coins held only in memory would be lost on the way.
  wallet->SaveCoins();
}

void BtnRewards::UnlockCharacter() {
  unlockedSkin_ = service<SkinManager>() ? service<SkinManager>()->UnlockRandomCharacters(SkinManager::kChestPage) : -1;
}

void BtnRewards::ShowAsOpened() {
  Opened = true;
  if (ClosedFace) ClosedFace->setActive(false);
  if (!RewardImage) return;
  pl::GameObject& picture = RewardImage->gameObject();
  pl::tween::pause(picture);
  picture.setActive(true);
  const pl::Vec3 own = transform().localEulerAngles();
  picture.transform().setLocalEulerAngles(pl::Vec3(own.x, 0, own.z));
  picture.transform().setLocalScale(pl::Vec3(1));
}

void BtnRewards::ResetBtnRewards() {
  Opened = false;
  unlockedSkin_ = -1;
  if (RewardImage) {
    pl::tween::pause(RewardImage->gameObject());
    RewardImage->gameObject().setActive(false);
  }
  if (ClosedFace) {
    ClosedFace->setActive(true);
    ClosedFace->transform().setLocalScale(pl::Vec3(1));
  }
}

const pl::MethodTable* BtnRewards::sceneMethods() const {
  static const pl::MethodTable table("BtnRewards", {PL_SCENE_METHOD(BtnRewards, GiveRewardBtn)});
  return &table;
}

}  // namespace passline
