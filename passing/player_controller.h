#pragma once
// A player of the team. He receives the ball that enters his trigger volume during play: stops
// it, takes it to his foot, becomes the ball-carrier and, after short delays, lets the player
// draw the next pass and sets the ball down. The penalty-kick player instead arms the goal and
// opens the shot meter. He relays his pass and kick animations' kick event, retracts the
// hurdles in front of him, and hides his body while off screen.
#include <vector>

#include "opponents/team_player.h"
#include "platform/core/object.h"

namespace pl {
class AudioSource;
class Collider;
class GameObject;
class Transform;
}  // namespace pl

namespace passline {

class AnimatorController;
class HurdlesHandler;

class PlayerController : public TeamPlayer {
 public:
  pl::Handle<pl::Transform> FootBallPosition;      // chosen on reception from the next two
  pl::Handle<pl::Transform> FootBallPositionPass;  // ball spot of a pass player
  pl::Handle<pl::Transform> FootBallPositionKick;  // ball spot of the penalty-kick player
  bool kick = false;
  pl::Handle<pl::Transform> RightFoot;  // holds the ball of a pass player
  bool GameStarter = false;             // holds the ball at the start
  float movingPointSpeed = 1;           // the ball's speed along a path this player passes
  pl::Handle<pl::Transform> LineDrawCameraPosition;
  bool FinalStagePlayer = false;  // the penalty-kick player
  int PlayerNumber = 1;
  pl::Handle<pl::GameObject> Playermesh;  // the visible body, hidden while off screen
  bool OutOfShot = false;  // a team-mate who has played his part: hidden from the shot camera
  pl::Handle<pl::Collider> PlayerDetector;
  pl::Handle<pl::AudioSource> AS;
  bool CrossNearShadow = false;
  std::vector<pl::Handle<HurdlesHandler>> Hurdles;  // the level builder activates one of them
  void visitHandles(pl::HandleVisitor& v) override {
    v(AC, FootBallPosition, FootBallPositionPass, FootBallPositionKick, RightFoot, LineDrawCameraPosition, Playermesh,
      PlayerDetector, AS, Hurdles);
  }
  pl::SequenceHandle PlayerReceiveBallCor;
  pl::SequenceHandle OnoffDoneDrawingCor;
  pl::SequenceHandle PlaceBallCor;

  // The reception's timings and the follow camera's framing of a shooter; content may set
  // them where it builds the player.
  struct Tuning {
    float toFootSeconds = 0.25f;         // the ball to the receiving foot; the turn waits as long
    float unlockDrawingSeconds = 0.25f;  // a new path may be drawn this long after a reception
    float setDownSeconds = 0.65f;        // a received ball is set down at its spot after this long
    float setDownMoveSeconds = 0.5f;     // ... taking this long
    // The follow camera behind a shooter: over his shoulder, above his head and far enough back
    // that he stays small at the side of the view, the keeper and the goal mouth clear beyond.
    float shotCameraDistance = 1.9f;
    float shotCameraHeight = 0.7f;
    float shotCameraRotationDamping = 0;
    float shotCameraHeightDamping = 5;
    float shotCameraZAddition = 0.3f;
    float hurdleLift = 0.05f;          // a passed hurdle rises this far over this long,
    float hurdleLiftSeconds = 1;
    float hurdleSinkSeconds = 5;       // then sinks under the pitch over this long
  };
  Tuning tuning;

  void awake() override;
  void onEnable() override;
  void onTriggerEnter(pl::Collider& other) override;
  void onBecameVisible() override;
  // The shot belongs to the kicker and the keeper: every other team-mate, who stands behind the
  // kicker and so near the shot camera, is hidden until the level is reloaded.
  void ClearTheShot();
  void onBecameInvisible() override;

  void PlayerReceiveBall();
  void StopPlayerReceiveBall();  // a spring board takes the ball from a player receiving it
  void PlaceBall(float time);
  void OnoffDoneDrawing(float time);
  void OffAllHurdles();
  void OffwithAnimation(HurdlesHandler* Hurdle, float time);
  void OnOffHurdlers(bool value);
  void PlayAnimationEvent() override;

 private:
  pl::Sequence delayPlayerReceiveBall();
  pl::Sequence DelayPlaceBall(float time);
  pl::Sequence DelayOnoffDoneDrawing(float time);
  void takeBallToFoot();
  void armGoalForShot();  // the goal now waits for the shot
  pl::Sequence DelayOffwithAnimation(pl::Handle<HurdlesHandler> Hurdle, float time);
};

}  // namespace passline
