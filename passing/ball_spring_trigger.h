#pragma once
// A spring board beside a player: the ball rolling onto it is thrown along a high arc to the
// nearest team-mate ahead of the board (never the player the board stands at). For the first
// half of the arc nobody can receive or take the ball. A board fires once.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pl {
class Collider;
class Transform;
}  // namespace pl

namespace passline {

class BallSpringTrigger : public pl::Behaviour {
 public:
  bool stop = false;  // it has fired
  pl::Handle<pl::Transform> SpringTransform;  // the moving top
  float height = 0.73f;                       // the top's raised local height
  pl::Handle<pl::Transform> PlayerSpring;     // the model shown beside a team player
  pl::Handle<pl::Transform> OpponentSpring;   // the model shown beside an opponent
  void visitHandles(pl::HandleVisitor& v) override { v(SpringTransform, PlayerSpring, OpponentSpring); }

  static constexpr float kReach = 10.0f;       // how far the board looks for a receiver
  static constexpr int kArcPositions = 56;     // one per physics step
  static constexpr float kArcRise = 2.0f;      // the arc's control point above the midpoint
  static constexpr float kArcShiftZ = 0.1f;    // the ball flies a little ahead of the arc
  static constexpr const char* kSkippedName = "nothim";

  // The board's timings; content may set them where it builds the board. The arc's shape
  // above stays fixed: the level check and the bot's forecast measure the flight by it.
  struct Tuning {
    float popSeconds = 0.5f;       // the board's top springs up (and, as a hint, keeps bobbing)
    float shrinkSeconds = 2;       // a used board shrinks away
    float receiverCameraSeconds = 0.5f;  // the camera turns to the spring pass's receiver
  };
  Tuning tuning;

  void onEnable() override;
  void onTriggerStay(pl::Collider& other) override;

  pl::SequenceHandle PassBall(pl::Transform* t);  // the spring pass towards `t`
  // (1 - t)^2 P0 + 2 (1 - t) t p1 + t^2 p2, with P0 the board's own position (p0 is unused).
  pl::Vec3 CalculateQuadraticBezierPoint(float t, pl::Vec3 p0, pl::Vec3 p1, pl::Vec3 p2) const;
  float CalculateDistance(pl::Vec3 one, pl::Vec3 two) const { return pl::distance(one, two); }
  // The nearest team player within reach ahead of the board, popping the board at each better
  // one found; null when none qualifies.
  pl::Transform* pickReceiver();

 private:
  pl::Sequence passSequence(pl::Handle<pl::Transform> t);
  void pop();
  std::vector<pl::Collider*> nearby_;
  std::vector<pl::Vec3> arc_;
};

}  // namespace passline
