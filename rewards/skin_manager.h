#pragma once
// The skin screen: a paged list of skins, one page per skin type and one button per skin. It
// shows which skins are locked and unlocks them by a five-step roulette over the locked
// buttons of the page, by three presses on the rewarded-video page, and for the chest. A
// press on an unlocked skin dresses the team in it (a second press takes it off again).
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace pl {
class Button;
class GameObject;
class Image;
class ScrollView;
class Transform;
}  // namespace pl

namespace passline {

class ButtonInfo;
class GameKeys;
class GameManager;
class TeamKitDresser;
class UIManager;

class SkinManager : public pl::Behaviour {
 public:
  const pl::MethodTable* sceneMethods() const override;  // what the scene's bindings call
  struct SkinsButtons {
    std::vector<pl::Handle<pl::GameObject>> btn;  // index = skin number
    void visitHandles(pl::HandleVisitor& v) { v(btn); }
  };
  static constexpr int kChestPage = 2;     // the skins that chests unlock
  static constexpr int kRewardedPage = 3;  // the skins unlocked by rewarded-video presses
  static constexpr int kRouletteFlashes = 5;
  static constexpr int kRewardedPresses = 3;

  std::vector<SkinsButtons> skinsbuttons;  // index = skin type
  std::vector<pl::Handle<pl::GameObject>> ScrollCharacterSkinButtons;  // one per page
  pl::Handle<pl::ScrollView> scrollsnap;
  pl::Handle<GameKeys> GK;
  pl::Handle<UIManager> UI;
  pl::Handle<GameManager> GM;
  // The roulette button of each page (empty where a page offers none): it takes presses only
  // while the page has a locked skin and no roulette runs.
  std::vector<pl::Handle<pl::Button>> RouletteButtons;
  pl::Handle<TeamKitDresser> Dresser;

  void awake() override;
  void onDestroy() override;

  // Bound in the scene.
  void OpenSkinSelection();
  void CloseSkinSelection();
  void ScrollUpdate();
  void UnlockSkinRandomBtn();
  void RewardedGems(pl::Transform* btn);
  void KeysInitialization();

  // For the other parts of the game.
  bool IsAvailibleToUnlockCharacters(int page) const;
  int UnlockRandomCharacters(int page);
  void IntialAdjustment(int page);
  void RewardedVideoRewardBtn(ButtonInfo& button);
  void SelectSkinBtn(ButtonInfo& button);

  bool IsLocked(int type, int number) const;
  int pageCount() const { return static_cast<int>(skinsbuttons.size()); }
  int skinCount(int page) const;
  int currentPage() const;
  bool rouletteRunning() const { return rouletteRunning_; }
  ButtonInfo* buttonInfo(int type, int number) const;

 private:
  void UpdateBtnLockUI(int type, int number, ButtonInfo* info);
  void OffAllExceptIndexScrollCharacterSkinButtons(int index, bool value);
  void refreshSelectionMarks();
  void refreshRouletteButtons();
  pl::Sequence PickStep(float wait);
  pl::Sequence Flash(int position, float wait);
  pl::Sequence FinishStep(int position, float wait);
  pl::Sequence HideLater(pl::Handle<pl::Image> image, float time);

  int unlockAnimationCount = 0;
  std::vector<pl::Handle<pl::GameObject>> BtnToUnlocks;
  void visitHandles(pl::HandleVisitor& v) override {
    v(skinsbuttons, ScrollCharacterSkinButtons, scrollsnap, GK, UI, GM, RouletteButtons, Dresser, BtnToUnlocks);
  }
  int privousIndex = -1;
  int roulettePage_ = 0;
  bool rouletteRunning_ = false;
};

}  // namespace passline
