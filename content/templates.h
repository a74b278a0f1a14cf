#pragma once
// The templates of the gameplay scene, one builder per family, as an editor's prefabs would
// describe them. Each is made under `holder` (an inactive group, so templates neither show nor
// run) and is cloned by the game at the world origin.
//
// World scale: the ball's radius is 0.0265, a character stands 0.42 tall, team-mates stand 0.3
// and 0.8 across; x runs across the pitch, z along it towards the goal.
#include <vector>

#include "content/shapes.h"
#include "level/level_catalogue.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pl {
class Engine;
class GameObject;
class Transform;
}  // namespace pl

namespace passline {
class AIController;
class FootCalculator;
class GoalInfo;
class HurdlesHandler;
class PlayAreaInfo;
class PlayerController;
class StadiumBackAreaInfo;
}  // namespace passline

namespace passline::content {

// Pitch geometry shared by the pitch piece, the goal and the stadium.
inline constexpr float kPitchPieceLength = 4.0f;  // the stadium's PlayAreaZforwardFactor
inline constexpr float kPitchHalfWidth = 1.0f;    // from the pitch's centre line to a touchline
inline constexpr float kPitchCentreX = 0.55f;     // the team's lanes are x = 0.3 and 0.8
inline constexpr float kGoalLineZ = 3.6f;         // on the last piece
inline constexpr float kPenaltySpotZ = 3.0f;      // on the last piece
inline constexpr float kGoalHalfWidth = 0.6f;
inline constexpr float kGoalHeight = 0.5f;
inline constexpr float kGoalDepth = 0.4f;
inline constexpr float kGoalKeeperSpotZ = kGoalLineZ - 0.12f;  // on the last piece
inline constexpr float kPitchStartZ = -0.8f;       // the first piece's origin
inline constexpr float kOpponentRowsZ = 0.5f;      // the opponents' rows start here, the team's at 0

// Volumes the level check measures a level by (and the bot its paths).
inline constexpr float kOpponentHalfWidth = 0.08f;  // an opponent's touch volume, half its side
inline constexpr float kReceiveHalfWidth = 0.12f;   // a team player's receiving volume, half its side
inline constexpr float kBarrelRadius = 0.06f;       // the intact barrel's volume
inline constexpr float kBlastRadius = 0.7f;         // the barrel's blast volume
inline constexpr float kSpringHalfWidth = 0.08f;    // a spring board's volume, half its side

// "PlayArea": grass, touchlines, the two borders (InitialEdge with the start line,
// FinalEdge with the goal line and the boundaries beside the goal), the spots GoalPosition,
// GoalKeeperPosition, PenaltyKickPosition and HitPointPosition, the ground collider
// MainCollider and the boundary behind the start, StartColider ("StartBoundary"), and the
// boundary volumes along both touchlines ("BoundaryLeft", "BoundaryRight").
PlayAreaInfo& buildPitchPieceTemplate(pl::Engine& e, pl::Transform& holder);

// "Player ": tag "Player", a trigger volume that receives the ball, PlayerController, an audio
// source; children "PlayerDetector" (trigger, tag "PlayerDetector"), "FootBallPositionPass",
// "FootBallPositionKick", "LineDrawCameraPosition", "PlayerBody" (animator; "Mesh" below it is
// Playermesh; "RightFoot" holds the ball) and "Hurdles" with "MovingHurdle" and
// "RotatingHurdle" (inactive; the level build shows one).
PlayerController& buildTeamPlayerTemplate(pl::Engine& e, pl::Transform& holder);

// What the templates offer the level files (the team player's hurdles), and where the scene
// places a level and how far its volumes reach (for the level check).
LevelTemplateFacts templateFacts();

// The hurdles in front of a team player, under a "Hurdles" group: one that slides across and
// one that swings round; both inactive.
std::vector<pl::Handle<HurdlesHandler>> buildHurdles(pl::Engine& e, pl::Transform& player);

// "Opponent ": tag "Opponent", a kinematic body with a trigger volume, AIController, a
// navigation agent, an audio source; children "NearMissCollider" (trigger, tag
// "NearMissCollider"), "FootBallPositionPass", "FootBallPositionKick", "OpponentBody"
// (animator; "Mesh" is Playermesh; "RightFoot", "RightHand") and "GoalKeeperDiveColliders"
// (inactive) with "RightDive" and "LeftDive".
AIController& buildOpponentTemplate(pl::Engine& e, pl::Transform& holder);

// "Goal": "NormalGoal" (posts, crossbar, net), "BreakedGoal" (inactive; its pieces carry
// rigid bodies), "GoalBoundry" (trigger), "StadiumBackAreaPosition", "GoalReachPoint".
GoalInfo& buildGoalTemplate(pl::Engine& e, pl::Transform& holder);

// "Barrel" (inactive): BlastTrigger with its normal and blast volumes, mesh and "Blast" effect.
pl::GameObject& buildBarrelTemplate(pl::Engine& e, pl::Transform& holder);

// "SpringBoard" (inactive): BallSpringTrigger with "PlayerSpring", "OpponentSpring" and the
// moving "SpringTop".
pl::GameObject& buildSpringBoardTemplate(pl::Engine& e, pl::Transform& holder);

// "FootCalculator": one stretch behind the goal with its StartPoint and EndPoint and volume.
FootCalculator& buildDistanceMarkerTemplate(pl::Engine& e, pl::Transform& holder);

// "StadiumBackArea": the ground behind the goal, eight marker slots (DistanceManager fills
// them), the coins along the shot's path ("Coins", each tagged "Coin") and the stand at its end.
StadiumBackAreaInfo& buildBackAreaTemplate(pl::Engine& e, pl::Transform& holder, FootCalculator& marker);

// A coin to pick up, tagged "Coin", with its audio source and its burst ("CoinBurst", inactive).
pl::GameObject& buildCoin(pl::Engine& e, pl::Transform& parent, pl::Vec3 position);

}  // namespace passline::content
