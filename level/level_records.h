#pragma once
// Plain records of a level template: who stands on the pitch and which hazards stand beside
// them. A level file holds exactly these fields (see level_catalogue.h).
#include <string>
#include <vector>

namespace passline {

struct FieldDestroyInfo {
  bool BarrelPlacement = false;
  bool SpringPlacement = false;
  bool HurdlePlacement = false;  // honoured for team entries only
};

struct PlayerInfo {
  bool PassPlayer = false;
  bool PenaltyKickPlayer = false;
  bool StopRandomization = false;
  FieldDestroyInfo FieldDestroy;
};

struct OpponentPlayerInfo {
  bool RunningOpponent = false;
  bool GuardOpponent = false;
  bool GuardOpponentRightDirection = false;
  bool GoalKeeperOpponent = false;
  bool StopRandomization = false;
  FieldDestroyInfo FieldDestroy;
};

// The designer-set values of one level template.
struct LevelData {
  std::string source;  // the file it came from, for messages and the state dump
  int PlayAreaLength = 1;
  std::vector<PlayerInfo> PlayersInfo;
  std::vector<OpponentPlayerInfo> OpponentPlayersInfo;
  float distancebetweenplayer = 1;
  float distancebetweenopponentplayer = 1;
  float additionInFirstPlayerZposition = 0;
  float additionInFirstOpponentZPosition = 0;
  bool showToturialImage = false;
  bool bonusLevel = false;
};

}  // namespace passline
