#pragma once
// Teaches each new idea once: when play starts on a level that has a runner, a guard, a
// barrel, a spring board, a hurdle or a pass that must curve, and the player has not yet seen
// that idea's card, a card shows it (a picture of the move, a title, a line) over the level
// with one button to go on. Seen cards are kept in the progress store and never come back; a
// level with two new ideas shows their cards one after the other.
#include <array>
#include <vector>

#include "level/level_mechanics.h"
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace pl {
class Text;
}

namespace passline {

class GameKeys;
class LevelManager;

class MechanicIntroHandler : public pl::Behaviour {
 public:
  struct Card {
    const char* title;
    const char* line;
  };
  static const Card& cardOf(Mechanic m);

  pl::Handle<pl::GameObject> IntroDialogue;  // the modal panel
  pl::Handle<pl::Text> IntroTitleText;
  pl::Handle<pl::Text> IntroText;
  std::array<pl::Handle<pl::GameObject>, kMechanicCount> Pictures;  // one per idea, by Mechanic
  void visitHandles(pl::HandleVisitor& v) override { v(IntroDialogue, IntroTitleText, IntroText, Pictures); }

  void awake() override { queue_.reserve(kMechanicCount); }
  void update() override;   // opens the cards once play has started
  void IntroSkipBtn();      // the card's button: this idea is seen; the next card, or play
  const pl::MethodTable* sceneMethods() const override;  // what the scene's bindings call
  bool IntroShown() const;

 private:
  void show(Mechanic m);
  static void countPassedIdeasSeen(const LevelManager& levels, GameKeys& keys);
  bool checked_ = false;  // this level's ideas were looked at
  std::vector<Mechanic> queue_;  // the cards still to show, the shown one first
};

}  // namespace passline
