#pragma once
// Keeps the level's goal: cloned once, inactive, when the scene starts; the level build places
// and shows it at the far end of the pitch.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace passline {

class GoalInfo;

class GoalManager : public pl::Behaviour {
 public:
  pl::Handle<GoalInfo> GoalTemplate;
  pl::Handle<GoalInfo> Goal;
  void visitHandles(pl::HandleVisitor& v) override { v(GoalTemplate, Goal); }

  void awake() override;
  void onDestroy() override;

  void CreateGoal();
};

}  // namespace passline
