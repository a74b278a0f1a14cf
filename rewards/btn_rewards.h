#pragma once
// One reward button of the chest: a fixed reward (coins, gems, a chest skin, or several of
// them), granted once when the player opens it, with its picture turned over.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/scene_call.h"

namespace pl {
class Image;
}

namespace passline {

class BtnRewards : public pl::Behaviour {
 public:
  const pl::MethodTable* sceneMethods() const override;  // what the scene's bindings call
  bool gems = false;
  bool coins = false;
  bool character = false;  // a random locked chest skin
  double amount = 0;       // coins or gems, truncated when granted
  pl::CallList RewardAddOn;  // run after the reward is granted
  bool Opened = false;
  pl::Handle<pl::Image> RewardImage;  // hidden while closed
  pl::Handle<pl::GameObject> ClosedFace;  // the face shown while closed (hidden when opened)
  void visitHandles(pl::HandleVisitor& v) override { v(RewardAddOn, RewardImage, ClosedFace); }

  void GiveRewardBtn();
  void AddToGem();
  void AddToCoins();
  void UnlockCharacter();
  void ResetBtnRewards();  // closed: not opened, picture hidden
  // Opened in an earlier run of the same chest: shown turned over, nothing granted again.
  void ShowAsOpened();

  int unlockedSkin() const { return unlockedSkin_; }  // the chest skin this button gave, -1 if none

 private:
  void grant();  // the reward, marked opened; the caller holds the store step
  int unlockedSkin_ = -1;
};

}  // namespace passline
