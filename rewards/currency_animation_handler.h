#pragma once
// Coins flying into the coin counter once coins are granted: one pooled coin from a point to a
// target, a staggered burst of the whole pool into the counter, and a spread of coin pictures
// that fan out round a coin image and are then drawn to a target. The balances are changed by
// the callers; this only moves pictures and refreshes the wallet's counter when they land.
//
// Pool coins are UI pictures. A flight that starts under a pitch object (not under a canvas)
// starts at the screen point that shows it, so a coin picked up on the pitch rises from where
// the ball touched it.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "session/match_parties.h"

namespace pl {
class AudioSource;
class Button;
class GameObject;
class Image;
class Transform;
}  // namespace pl

namespace passline {

class CurrencyAnimationHandler : public pl::Behaviour, public GemBurst {
 public:
  pl::Handle<pl::GameObject> CoinTemplate;  // cloned into the pool
  pl::Handle<pl::Image> CoinImage;          // copied by the spread; its parent holds the copies
  pl::Handle<pl::Transform> Target;         // where the spread's copies go
  int CoinTotalCreation = 4;                // pool size, 1 or more
  pl::Handle<pl::Transform> CoinInitialParent;  // the burst's coins start in its local space
  pl::Handle<pl::Transform> CoinTarget;         // and fly to a point in this one

  // Sizes of the burst's coins as they leave and as they land, and how far each start drifts
  // from the last (x, y), all in the units of the two parents above.
  float BurstStartScale = 2225;
  float BurstEndScale = 1040;
  pl::Vec2 BurstDrift{1.0f, 0.1f};
  // The look of a flight: how far a coin's picture bows up on its way (canvas units), the
  // counter icon that pops when coins land, and the source of the landing chime.
  float ArcHeight = 0;
  pl::Handle<pl::Transform> CounterIcon;
  pl::Handle<pl::AudioSource> AS;
  // Where a coin picked up on the pitch lands, in the coin counter's local space, and its size
  // there (this layout's values for the pick-up's flight).
  pl::Vec3 PickUpTargetPos{96.5f, 0, 0};
  pl::Vec3 PickUpTargetSize{1174, 1174, 1174};

  void awake() override;
  void onDestroy() override;

  // One pool coin from InitialPosition in InitialParent to TargetPos in TargetParent.
  void RunGemAnimation(pl::Vec3 InitialPosition, pl::Vec3 InitialSize, pl::Transform* InitialParent,
                       pl::Vec3 TargetPos, pl::Vec3 TargetSize, pl::Transform* TargetParent, float speed);
  // The flight of a coin the ball picked up on the pitch: from the coin into the counter in
  // 0.25 s, to PickUpTargetPos at PickUpTargetSize.
  void CoinPickUp(pl::Transform* coin);
  // Every pool coin, 0.1 s apart, from InitialPosition to TargetPos; the counter refreshes
  // after the last one lands.
  void RunGemAnimation(pl::Vec3 InitialPosition, pl::Vec3 TargetPos);
  void burstGems() override { RunGemAnimation(pl::Vec3(0), pl::Vec3(0)); }
  // Fans copies of CoinImage out in rings and draws them to Target; `next` stops taking presses.
  void spreadcoin(pl::Button* next);
  pl::Vec3 RandomCircle(pl::Vec3 center, float radius);

  const std::vector<pl::Handle<pl::GameObject>>& pool() const { return Coins; }
  int nextIndex() const { return index; }

 private:
  pl::Sequence OnOffObj(pl::Handle<pl::GameObject> obj, bool value, float time);
  pl::Sequence DelayUdateUI(float time);
  pl::Sequence spread();
  void arc(pl::GameObject& coin, float duration, float delay);
  void land();

  std::vector<pl::Handle<pl::GameObject>> Coins;
  void visitHandles(pl::HandleVisitor& v) override {
    v(CoinTemplate, CoinImage, Target, CoinInitialParent, CoinTarget, CounterIcon, AS, Coins);
  }
  int index = 0;
};

}  // namespace passline
