#pragma once
// The shot meter: a pointer sweeps along a curved path on the last pitch piece until the player
// presses stop. The nearer the pointer stops to the centre, the longer, higher and finer the
// shot, the more coins it pays, and above a threshold it becomes a power shot.
#include <vector>

#include "passing/shot_stage.h"
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace pl {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace pl

namespace passline {

// What one stop of the meter gives the shot.
struct ShotOutcome {
  float m = 0;          // offset from the centre: 0 at the centre, 1 at the edge or beyond
  int p = 0;            // precision, 0 to 10
  float hitPoint = 0;   // the shot's score
  float bounce = 0;     // the curve's height
  float distance = 0;   // its length
  float points = 0;     // its samples
  int coins = 0;        // paid by a power shot
  bool powerShot = false;
};

class HitPointMeterHandler : public pl::Behaviour, public ShotMeterStart {
 public:
  const pl::MethodTable* sceneMethods() const override;  // what the scene's bindings call

  pl::Handle<pl::GameObject> HitPointParent;
  pl::Handle<pl::GameObject> SliderStopBtn;
  pl::Handle<pl::Transform> Slider;
  std::vector<pl::Handle<pl::Transform>> SliderPath;
  std::vector<pl::Vec3> SliderVector3Array;
  float speed = 1;  // seconds per sweep
  pl::Ease EaseType = pl::Ease::Linear;
  pl::Handle<pl::Transform> CenterPoint;
  float HitPointtogive = 0;
  float MinimumHitPoint = 10;
  float HitPoint = 20;
  pl::Handle<pl::MeshRenderer> PointerMesh;
  void visitHandles(pl::HandleVisitor& v) override {
    v(HitPointParent, SliderStopBtn, Slider, SliderPath, CenterPoint, PointerMesh);
  }

  static constexpr float kMeterReach = 0.12f;  // pointer offset that counts as the meter's edge

  void awake() override;
  void onDestroy() override;

  void HitPointActivation(pl::Transform* Position) override;
  void PlaySlider();
  void StopSlider();

  // The shot a pointer offset `d` from the centre gives, with this meter's scores.
  ShotOutcome Outcome(float d) const;

 private:
  void placeOnLastPitchPiece();  // the meter's pose on the last pitch piece of the level
};

}  // namespace passline
