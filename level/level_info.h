#pragma once
// A level template: its designer data, and the operations that build it on the pitch and put
// the camera target back onto the ball.
#include "level/level_records.h"
#include "platform/core/behaviour.h"

namespace passline {

class PlayerController;

class LevelInfo : public pl::Behaviour {
 public:
  LevelData data;  // PlayAreaLength, PlayersInfo, OpponentPlayersInfo, spacing, flags

  void start() override;

  // Builds the pitch, the player's team and the opponents. The pitch builder is not part of
  // the game yet; a level is an empty pitch until it lands.
  void CreateLevel();
  void SetCamFollowBall();
  void SetCamFollowLineDrawCameraTarget();
  void SetCamFollowLineDrawCameraTarget(PlayerController* player, float time);

  bool bonusLevel() const { return data.bonusLevel; }
  bool showToturialImage() const { return data.showToturialImage; }
};

}  // namespace passline
