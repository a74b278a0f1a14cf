#pragma once
// Turns the finger's drag from the ball-carrier into the drawn path: points on the pitch at
// least `minimumLineDistance` apart, shown by a line. On release a right path starts the
// carrier's pass (the pass animation's kick event sends the ball along the same points); a
// wrong one is taken back point by point while the carrier shakes his head.
#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_world.h"

namespace pl {
class Collider;
class LineRenderer;
class Transform;
struct Material;
}  // namespace pl

namespace passline {

class PathRefusalMarker;
class WrongPathDetector;

class LineController : public pl::Behaviour {
 public:
  std::shared_ptr<pl::Material> LineDrawMat;    // while drawing
  std::shared_ptr<pl::Material> LineFollowMat;  // after an accepted path
  std::shared_ptr<pl::Material> LineWrongMat;   // while a wrong path is taken back
  float minimumLineDistance = 0.2f;
  std::vector<pl::Vec3> linePositions;  // the drawn path; the ball travel reads this very list
  pl::Vec3 pos{0, 0, 0};                // the newest point
  pl::Vec3 lastpos{0, 0, 0};            // the last point appended
  bool DoneDrawing = false;             // drawing is locked
  bool goAhead = false;                 // a press has hit the pitch since enabled
  pl::Handle<pl::LineRenderer> LR;
  pl::Handle<pl::Transform> TrailParticle;
  float lineHeight = 0.025f;
  pl::LayerMask Layer = pl::LayerMask::everything();  // what the finger's ray may hit
  pl::RaycastHit hit;
  pl::Vec3 temp{0, 0, 0};
  bool tryagain = false;  // this press began too far from the carrier
  pl::Handle<passline::WrongPathDetector> WrongPathDetector;
  pl::Handle<PathRefusalMarker> RefusalMarker;  // says on the pitch why a path was refused
  void visitHandles(pl::HandleVisitor& v) override {
    v(LR, TrailParticle, hit.collider, WrongPathDetector, RefusalMarker);
  }
  pl::SequenceHandle EnemyDetectorCor;
  pl::SequenceHandle ReverseLineArrayCor;

  static constexpr float kPressReach = 0.25f;  // how far from the carrier a press may start a path
  static constexpr int kReservedPoints = 256;

  void awake() override;
  void start() override;
  void onEnable() override { ResetLineController(); }
  void onDestroy() override;
  void update() override;

  void ResetLineController();
  float distancebetweentwovector(pl::Vec3 one, pl::Vec3 two) const;
  void EnemyDetector(float time);
  void ReverseLineArray();
  void fingerUp();
  void ChangeDirection(float x, float z);

 private:
  void press();
  void hold();
  bool castFromPointer();  // fills `hit`; false when the ray meets no pitch
  void append();
  bool snapToTeamMate();  // carries a path that nearly reached a team-mate on to him
  void refuse();
  std::vector<pl::Collider*> snapHits_;
  bool pressOnPitch_ = false;  // the last press met the pitch
  pl::Sequence DelayEnemyDetector(float time);
  pl::Sequence DelayReverseLineArray();
};

}  // namespace passline
