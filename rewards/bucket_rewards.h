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
  static constexpr int kOpenings = 3;
  static BucketRewards* instance;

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
  void opened();                 // a button was opened: count it and offer the way out when done
  void CloseChest(float delay);  // hides the chest panel after the delay
  int coinsWon() const;          // coins granted by the buttons opened in this chest

 private:
  void reshuffle();
  pl::Sequence DelayCloseChest(float delay);

  pl::Random r;
  std::vector<pl::Vec3> Positions;
  pl::Vec3 Pos{0};
  pl::SequenceHandle closeCor_;
};

}  // namespace passline
