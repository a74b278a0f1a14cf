#pragma once
// A short shake of the game camera, added after the camera follow has placed it and taken back
// before the next frame's follow, so that the follow's own smoothing never sees it. It runs on
// real time: a shake in slow motion is as quick as any.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace passline {

class CameraShake : public pl::Behaviour {
 public:
  void Shake(float seconds, float strength);  // strength: the first moment's reach, world units
  bool Shaking() const { return left_ > 0; }
  pl::Vec3 Offset() const { return offset_; }  // this frame's, across and up the view

  void update() override;
  void lateUpdate() override;
  void onDisable() override;

 private:
  void takeBack();
  pl::Vec3 offset_{0, 0, 0};
  float seconds_ = 0;
  float left_ = 0;
  float strength_ = 0;
  float clock_ = 0;
};

}  // namespace passline
