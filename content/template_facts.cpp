// What the level files may ask of the scene, and the scene's measures the level check reads a
// level by: the same constants the templates and the scene are built from.
#include "content/character_body.h"
#include "content/templates.h"
#include "passing/player_manager.h"

namespace passline::content {

LevelTemplateFacts templateFacts() {
  LevelTemplateFacts facts;
  facts.teamPlayerHurdles = 2;  // the two of buildHurdles
  LevelLayoutFacts& f = facts.layout.emplace();
  f.teamOrigin = pl::Vec2(kPitchCentreX, 0);
  f.opponentOrigin = pl::Vec2(kPitchCentreX, kOpponentRowsZ);
  f.ballStart = pl::Vec2(kPitchCentreX + kTeamBallSpot.x, kTeamBallSpot.z);
  f.pitchStart = pl::Vec2(kPitchCentreX, kPitchStartZ);
  f.pieceLength = kPitchPieceLength;
  f.kickerSpot = pl::Vec2(-kPenaltyBallSpot.x, kPenaltySpotZ - kPenaltyBallSpot.z);
  f.keeperSpot = pl::Vec2(0, kGoalKeeperSpotZ);
  f.ballRadius = PlayerManager::kBallRestHeight;
  f.opponentHalfWidth = kOpponentHalfWidth;
  f.receiveHalfWidth = kReceiveHalfWidth;
  f.barrelRadius = kBarrelRadius;
  f.blastRadius = kBlastRadius;
  f.springHalfWidth = kSpringHalfWidth;
  f.grabPull = kOpponentBallSpot.z;
  f.heldBallSide = kTeamBallSpot.x;
  return facts;
}

}  // namespace passline::content
