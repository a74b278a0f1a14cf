#pragma once
// What the HUD and the end screens show beyond the switchboard's texts: the level's progress
// bar, the bonus-level banner, the tutorial kept out of the main menu and the end screens,
// the level-complete card's stars and confetti, and the failed card's cause, tip and picture.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace pl {
class Image;
class Text;
}  // namespace pl

namespace passline {

class HudHandler : public pl::Behaviour {
 public:
  pl::Handle<pl::Image> ProgressFill;
  pl::Handle<pl::GameObject> BonusBanner;
  std::vector<pl::Handle<pl::Image>> Stars;       // the level-complete card's three stars
  std::vector<pl::Handle<pl::GameObject>> StarSparkles;  // per star, the glints that burst from it as it lights
  std::vector<pl::Handle<pl::GameObject>> Confetti;
  pl::Handle<pl::Text> GameOverReasonText;  // the failed card's title, its tip and its picture
  pl::Handle<pl::Text> GameOverHintText;
  pl::Handle<pl::Image> GameOverIcon;
  pl::Handle<pl::GameObject> TutorialHint;         // the tutorial panel's hand and trail
  pl::Handle<pl::GameObject> GoalStamp;            // GOAL!, stamped over the play between the goal and the card
  // The labels of the rewarded-video buttons: they say so while no video is ready.
  pl::Handle<pl::Text> DoubleCoinLabel;
  pl::Handle<pl::Text> SkipLevelLabel;
  void visitHandles(pl::HandleVisitor& v) override {
    v(ProgressFill, BonusBanner, Stars, StarSparkles, Confetti, GameOverReasonText, GameOverHintText, GameOverIcon, TutorialHint,
      GoalStamp, DoubleCoinLabel, SkipLevelLabel);
  }

  void awake() override;
  void onDestroy() override;
  void start() override;
  void update() override;

  // Stars earned: one for the goal, one for a first try, one for a power shot.
  static int starsFor(bool firstTry, bool powerShot);

  // GOAL! slams down over the play, once a level: as the ball meets the net, or when the level
  // is won without a shot.
  void StampGoal();

 private:
  void onLevelComplete();
  void sparkle(size_t star);
  void onGameOver();
  void labelVideoButtons();
  void tintBonusPitch();
  bool stamped_ = false;
  bool ended_ = false;
  bool firstTry_ = true;
  float failDelay_ = 0;
};

}  // namespace passline
