/*
 * Makes a roster's copy of a template and finds the level to hang it under through the engine's
 * services.
 */
#include "session/level_placement.h"

#include "platform/core/engine.h"
#include "session/match_parties.h"

namespace passline {

pl::GameObject& cloneIntoCurrentLevel(const pl::GameObject& templ, pl::Vec3 localPosition, pl::Vec3 localEuler) {
  pl::GameObject& clone = templ.engine().instantiate(templ, pl::Vec3(0), pl::kIdentity);
  pl::Transform& t = clone.transform();
  LevelInPlay* level = templ.engine().services().find<LevelInPlay>();
  // With no level or no root the clone is not reparented, but still gets the pose below.
  if (pl::Transform* root = level ? level->currentLevelRoot() : nullptr) t.setParent(root, true);
  t.setLocalPosition(localPosition);
  t.setLocalEulerAngles(localEuler);
  t.setLocalScale(pl::Vec3(1));
  clone.setActive(false);
  return clone;
}

}  // namespace passline
