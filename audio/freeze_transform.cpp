/*
 * Each update reads the local angles, replaces y and writes them back.
 */
#include "audio/freeze_transform.h"

#include "platform/core/transform.h"

namespace passline {

void FreezeTransform::update() {
  rot = transform().localEulerAngles();
  rot.y = FreezeYPosition;
  transform().setLocalEulerAngles(rot);
}

}  // namespace passline
