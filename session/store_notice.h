#pragma once
// The small line that tells the player that progress is not being saved, and why ("Progress
// can't be saved: the disk is full"): on the menu and in play, for as long as the store is not
// normally open or its last save failed. It takes no presses and hides nothing the game needs.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/store/store.h"

namespace pl {
class Text;
}

namespace passline {

class StoreNotice : public pl::Behaviour {
 public:
  static constexpr const char* kLead = "Progress can't be saved: ";

  pl::Handle<pl::GameObject> Notice;  // shown while there is something to say
  pl::Handle<pl::Text> NoticeText;
  // Where the notice stands, from the top of the safe area, clear of the team and the keeper:
  // on the menu one line just under the title; in play two lines beside the pause button.
  pl::Vec2 MenuSpot{0, 222}, MenuSize{1000, 56};
  float MenuFont = 28;
  pl::Vec2 PlaySpot{83, 160}, PlaySize{866, 110};
  float PlayFont = 36;
  void visitHandles(pl::HandleVisitor& v) override { v(Notice, NoticeText); }

  void start() override;
  void update() override;

  // What the notice says for a store in this state; empty when progress is being saved.
  static std::string textFor(pl::Store::Status status, const std::string& problem);

 private:
  void show();
  void place();
  pl::Store* store_ = nullptr;
  int placedFor_ = -1;  // 1 on the menu, 0 elsewhere, -1 not yet placed
  pl::Store::Status shownStatus_ = pl::Store::Status::Saving;
  std::string shownProblem_;
};

}  // namespace passline
