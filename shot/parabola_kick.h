#pragma once
// The ball with its shot on goal (the flags the whole match reads or sets are its state,
// opponents/ball_state.h): a flight along a quadratic Bezier curve straight down the pitch with a
// spinning clone in place of the ball, handed to physics with a small push at the end. It also
// collects the coins it touches and moves the camera for the shot.
#include <vector>

#include "opponents/ball_state.h"
#include "platform/core/math.h"

namespace pl {
class Collider;
}  // namespace pl

namespace passline {

class SmoothFollow;

class ParabolaKick : public BallState {
 public:
  std::vector<pl::Vec3> listPositions;  // the sampled flight curve
  float movingPoints = 20;              // curve samples
  float bouncingHeight = 8;             // control point above the midpoint
  float Distance = 1;                   // length of the flight along +z
  float LaunchSpeed = 0.01f;            // seconds per flight step
  void visitHandles(pl::HandleVisitor& v) override {
    v(MR, rigid, Ball, Direction, MyForward, Balltrail, BallClone, AS, ReceivedPlayer, SmokeTrail, FireParticle,
      followMark_);
  }

  static constexpr int kStepTimeTweenId = 1;

  // The shot's numbers; content may set them where it builds the ball.
  struct Tuning {
    float firstStepSeconds = 0.04f;  // the flight starts slow and speeds up ...
    float lastStepSeconds = 0.02f;   // ... to this step time ...
    float stepRampSeconds = 0.5f;    // ... over this long
    float cloneSpinSeconds = 0.25f;  // one half-turn of the spinning ball in flight
    // The camera follows the shot tightly: a fast turn, the height at once.
    float cameraRotationDamping = 1;
    float cameraHeightDamping = 1200;
    float celebrationSeconds = 2;  // from the goal to the level-complete card
    float pushLeast = 0.5f;        // the little push that hands the ball to physics, a random
    float pushMost = 1.0f;         //   speed between these
    int coinsPerPickup = 3;
  };
  Tuning tuning;

  void awake() override;
  void onDestroy() override;
  void update() override;
  void onTriggerEnter(pl::Collider& other) override;

  void Launch() override;
  void StopLaunch() override;
  void SetParabolaKick(pl::Rigidbody* rig, float movingpoints, float bouncingheight, float distance,
                       pl::GameObject* ball);
  // (1 - t)^2 P0 + 2 (1 - t) t p1 + t^2 p2, where P0 is the ball's current position.
  pl::Vec3 CalculateQuadraticBezierPoint(float t, pl::Vec3 p0, pl::Vec3 p1, pl::Vec3 p2) const;
  void BallLittlePush() override;
  void PlayerShootCameraAnimation() override;

 private:
  pl::Sequence Move();
  void buildCurve();
  void showClone(bool on);
  void placeBestDistanceMarker();
  void followTheShot(SmoothFollow& follow) const;
  void finishFlight(bool inTheNet);  // in the net, the camera keeps to the goal's view
  void pickUpCoin(pl::Collider& coin);

  // "Follow": the camera's mark after the shot, made with the ball and kept inactive until a
  // flight ends, so that the end of a shot creates nothing.
  pl::Handle<pl::GameObject> followMark_;
};

}  // namespace passline
