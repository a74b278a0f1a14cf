#pragma once
// The level catalogue in play: applies the stored shuffled order, builds the chosen level on
// the scene's first frame, announces and reports it; holds the per-level shared flags.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "session/match_parties.h"

namespace pl {
class Transform;
}

namespace passline {

class LevelInfo;
class BallSpringTrigger;

class LevelManager : public pl::Behaviour, public LevelInPlay {
 public:
  std::vector<pl::Handle<LevelInfo>> Levels;  // templates, designer order until the order is applied
  std::vector<pl::Handle<LevelInfo>> levels;  // the clones made in this scene
  pl::Handle<LevelInfo> CurrentLevel;
  pl::Handle<pl::Transform> LevelParent;
  bool TestLevel = false;
  int levelnumber = 1;
  int SuperPassCount = 0;
  bool SuperPass = false;
  bool PenalityKickTime = false;
  pl::SequenceHandle SpringBallPassSequence;
  pl::Handle<BallSpringTrigger> SPT;
  void visitHandles(pl::HandleVisitor& v) override { v(Levels, levels, CurrentLevel, LevelParent, SPT); }

  void awake() override;
  void start() override { StartLevel(); }
  void onDestroy() override;

  void StartLevel();
  void CheckRandamizationOrderStatus();
  // A new order for the next pass; it does not open with the level that closes this one.
  void LevelsArrayReshuffle() override;
  int getLevelProgress() const override;
  int levelTemplateCount() const override { return static_cast<int>(Levels.size()); }
  bool currentLevelIsBonus() const override;
  bool penaltyKickTime() const override { return PenalityKickTime; }
  void setPenaltyKickTime(bool on) override { PenalityKickTime = on; }
  bool superPass() const override { return SuperPass; }
  void setSuperPass(bool shown) override { SuperPass = shown; }
  int superPassCount() const override { return SuperPassCount; }
  void setSuperPassCount(int count) override { SuperPassCount = count; }
  bool showsTutorialImage() const override;
  void followBallWithCamera() override;
  void followLineDrawCamera() override;
  void followPlayerWithCamera(PlayerController* player, float time) override;
  pl::Transform* currentLevelRoot() const override;
  pl::Transform* lastPitchPiece() const override;
  pl::Transform* lastPitchPieceHitPoint() const override;
  bool springPassRunning() const override;
  void takeSpringPass(BallSpringTrigger& board) override;
  void setSpringPassSequence(pl::SequenceHandle pass) override { SpringBallPassSequence = pass; }
  void StopSpringBallPass() override;
};

}  // namespace passline
