/*
 * Places the camera at a fixed horizontal distance behind a helper object that copies the followed
 * position, easing only yaw and height.
 */
#include "passing/smooth_follow.h"

#include "platform/core/engine.h"
#include "session/match_parties.h"

namespace passline {

void SmoothFollow::start() {
  // With a pitch in play, this replaces a target set before start.
  if (service<PitchInPlay>()) followobject = pl::Handle<pl::Transform>(service<PitchInPlay>()->cameraTarget());
  obj = &engine().createObject("follow").transform();
}

void SmoothFollow::lateUpdate() {
  if (!followobject || !obj) return;
  pos = followobject->position() + pl::Vec3(0, 0, ZPositionAddition);
  obj->setPosition(pos);
  float wantedYaw = obj->eulerAngles().y;
  float wantedHeight = pos.y + height;
  pl::Transform& cam = transform();
  float yaw = cam.eulerAngles().y;
  float h = cam.position().y;
  float dt = engine().time().deltaTime();
  // A damping of 0 keeps the current value; a damping of 2 with dt 0.02 closes 4% of the gap per
  // frame.
  yaw = pl::lerpAngle(yaw, wantedYaw, rotationDamping * dt);
  h = pl::lerp(h, wantedHeight, heightDamping * dt);
  pl::Vec3 p = pos - (pl::eulerToQuat(pl::Vec3(0, yaw, 0)) * pl::vec3::forward) * distance;
  p.y = h;
  cam.setPosition(p);
  cam.lookAt(obj->position());
}

}  // namespace passline
