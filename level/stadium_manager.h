#pragma once
// The fixed furniture every level is built into: templates and reference points for the level
// builder, the camera target, the back area behind the goal, and the ball-to-goal distance.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "session/match_parties.h"

namespace pl {
class GameObject;
class Transform;
}  // namespace pl

namespace passline {

class StadiumBackAreaInfo;

class StadiumManager : public pl::Behaviour, public PitchInPlay {
 public:
  pl::Handle<pl::Transform> CameraTarget;
  pl::Handle<pl::Transform> BallMarker;
  pl::Handle<pl::Transform> PlayAreaTemplate;
  pl::Handle<pl::Transform> PlayAreaStaringPosition;
  float PlayAreaZforwardFactor = 1;
  pl::Handle<pl::Transform> BarrelHeightPosition;
  pl::Handle<pl::Transform> SpringHeightPosition;
  pl::Handle<pl::GameObject> BarrelTemplate;
  pl::Handle<pl::GameObject> SpringTemplate;
  pl::Handle<StadiumBackAreaInfo> StadiumBackAreaTemplate;
  pl::Handle<StadiumBackAreaInfo> StadiumBackArea;  // the inactive clone, shown by the level build
  pl::Handle<pl::Transform> GameStartFootBallPlacementArea;
  pl::Handle<pl::Transform> GoalReachPoint;
  void visitHandles(pl::HandleVisitor& v) override {
    v(CameraTarget, BallMarker, PlayAreaTemplate, PlayAreaStaringPosition, BarrelHeightPosition, SpringHeightPosition,
      BarrelTemplate, SpringTemplate, StadiumBackAreaTemplate, StadiumBackArea, GameStartFootBallPlacementArea,
      GoalReachPoint);
  }
  float TotalDistanceOfGoalFromBall = 0;

  void awake() override;
  pl::Transform* playArea() const override { return PlayAreaTemplate.get(); }
  pl::Transform* cameraTarget() const override { return CameraTarget.get(); }
  pl::Transform* ballMarker() const override { return BallMarker.get(); }
  const std::vector<pl::Handle<pl::Transform>>* footDistanceParts() const override;
  void onDestroy() override;

  void CreateStadiumBackArea();
  void CalculateTotalDistanceofGoalFromBall();
  float CalculateCurrentDistanceofGoalFromBall() const;  // only the separation along the pitch
};

}  // namespace passline
