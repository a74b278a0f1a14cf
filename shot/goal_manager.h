#pragma once
// Keeps the level's goal: cloned once, inactive, when the scene starts; the level build places
// and shows it at the far end of the pitch.
#include "passing/shot_stage.h"
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace passline {

class GoalInfo;

class GoalManager : public pl::Behaviour, public GoalForShot {
 public:
  pl::Handle<GoalInfo> GoalTemplate;
  pl::Handle<GoalInfo> Goal;
  void visitHandles(pl::HandleVisitor& v) override { v(GoalTemplate, Goal); }

  void awake() override;
  void onDestroy() override;

  void CreateGoal();
  void armGoalForShot() override;
};

}  // namespace passline
