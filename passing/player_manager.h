#pragma once
// The player's team and the ball: the team-player templates and the players made from them, who
// holds the ball now, and the ball's travel along a drawn path, paced by the physics steps,
// spinning, rolling out when nobody takes it.
#include <vector>

#include "opponents/team_in_play.h"
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "session/match_parties.h"

namespace pl {
class Transform;
}

namespace passline {

class PlayerController;
class BallState;

// The team's group of one skin: the templates by type, or the players made of that skin.
struct PlayersList {
  std::vector<pl::Handle<PlayerController>> players;
  void visitHandles(pl::HandleVisitor& v) { v(players); }
};

class PlayerManager : public pl::Behaviour, public PlayersInPlay, public TeamInPlay {
 public:
  std::vector<PlayersList> PlayerTemplates;  // per skin, the templates by player type
  std::vector<PlayersList> Players;          // the players made, grouped like the templates
  pl::Handle<PlayerController> CurrentPlayer;  // the ball-carrier
  pl::SequenceHandle BallMoveCor;              // the running ball travel
  float minimumDistanceBetweenEachPointtoMaintain = 0.2f;  // arrival radius around each point
  pl::Vec3 tempPos{0, 0, 0};
  pl::Handle<BallState> Ball;
  float BallYPosition = 0;  // the ball's height, held during the travel
  pl::Handle<pl::Transform> PlayerPosition;  // base spot of the team, local to the level
  void visitHandles(pl::HandleVisitor& v) override { v(PlayerTemplates, Players, CurrentPlayer, Ball, PlayerPosition); }
  int NormalSpeedFactor = 1;  // steps per physics step while the super pass is on
  int BoostSpeedFactor = 2;   // steps per physics step while it is off
  pl::SequenceHandle BallCheckForSequence;  // the running game-over check

  static constexpr float kBallRestHeight = 0.0265f;  // the ball's centre when it lies on the grass
  static constexpr int kHardPassPoints = 16;          // paths this long get the hard pass sound
  static constexpr float kRollOutSpeed = 1.25f;       // units per second, slowing to rest

  // The ball's travel as the player sees it; content may set it where it builds the scene.
  struct Tuning {
    float spinSeconds = 0.25f;      // one half-turn of the ball along a pass
    float rollOutSpin = 15;         // degrees a step per unit of the slowing roll's speed
    float restLossSeconds = 3;      // a ball at rest with no one to take it loses the attempt
  };
  Tuning tuning;

  void awake() override;
  void onDestroy() override;
  pl::AudioSource* carrierSound() const override;
  bool hasBall() const override;
  pl::AudioSource* ballSound() const override;
  bool powerShot() const override;
  void settleForLevelEnd() override;
  BallState* ball() const override;
  void passAlongDrawnPath(float delaySeconds) override;
  void hideDrawnPath() override;

  void InitializeEverything();  // one empty group in Players per template entry
  // An inactive clone of PlayerTemplates[skin].players[type], under the current level at the
  // given local pose, named "Player ".
  PlayerController* CreatePlayer(int skin, int type, pl::Vec3 Position, pl::Vec3 Rotation);
  PlayerController* ConvertIttoPassPlayer(PlayerController* P, bool gamestarter_, int playernumber);
  PlayerController* ConvertIttoPenaltyKickPlayer(PlayerController* P, int playernumber);

  // Starts the ball along `pos` after `time` seconds; `pos` is read by reference as it goes
  // (drawing is locked meanwhile), so it must outlive the travel.
  void BallMove(const std::vector<pl::Vec3>& pos, float time);
  // Stops the ball wherever it is: travel, spin and game-over check end; the body is kinematic.
  void StopMove() override;
  void checkBallforgameover(float time);
  float distancebetweentwovector(pl::Vec3 one, pl::Vec3 two) const;
  float CalculateDistance(pl::Vec3 one, pl::Vec3 two) const;
  void makebodykinematicofBall();

 private:
  pl::Sequence DelayPlayMoveCor(const std::vector<pl::Vec3>* linePositions, float time);
  pl::Sequence delaycheckforgameover(float time);
  int stepFactor() const;
};

}  // namespace passline
