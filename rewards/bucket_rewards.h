#pragma once
// The chest: a row of closed reward buttons that move to random places when the chest opens;
// the player may open three of them.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/random.h"

namespace pl {
class Button;
class GameObject;
class Text;
}  // namespace pl

namespace passline {

class BtnRewards;

class BucketRewards : public pl::Behaviour {
 public:
  const pl::MethodTable* sceneMethods() const override;  // what the scene's bindings call
  static constexpr int kOpenings = 3;

  std::vector<pl::Handle<BtnRewards>> BucketBtns;
  int count = 0;  // buttons opened since the chest was opened
  // Beyond the buttons: the button that leaves the chest, shown once the openings are used up,
  // and the panel it closes.
  pl::Handle<pl::Button> ContinueBtn;
  pl::Handle<pl::GameObject> Panel;
  pl::Handle<pl::Text> OpensText;  // how many openings are left
  void visitHandles(pl::HandleVisitor& v) override { v(BucketBtns, ContinueBtn, Panel, OpensText); }

  void awake() override;
  void onDestroy() override;

  void OpenChest();
  // A button was opened: the store keeps it as taken (the chest is owed until it is closed,
  // across runs), the chest counts it and offers the way out when the picks are used.
  void opened(const BtnRewards& button);
  // The player leaves the chest: it is no longer owed. The panel hides after the delay.
  void CloseChest(float delay);
  // CONTINUE: the coins won fly out of the chest into the counter, then it closes.
  void ContinueBtnClicked();
  int coinsWon() const;          // coins granted by the buttons opened in this chest

 private:
  void reshuffle();
  void restoreOpened();  // the buttons taken in this chest before the program last closed
  void showPicksLeft();
  pl::Sequence DelayCloseChest(float delay);

  pl::Random r;
  std::vector<pl::Vec3> Positions;
  pl::Vec3 Pos{0};
  pl::SequenceHandle closeCor_;
};

}  // namespace passline
