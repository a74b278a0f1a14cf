/*
 * Clones a template into the current level, posed in that level's local space and left inactive
 * for the caller to show.
 */
#include "level/level_placement.h"

#include "level/level_info.h"
#include "level/level_manager.h"
#include "platform/core/engine.h"

namespace passline {

pl::GameObject& cloneIntoCurrentLevel(const pl::GameObject& templ, pl::Vec3 localPosition, pl::Vec3 localEuler) {
  pl::GameObject& clone = templ.engine().instantiate(templ, pl::Vec3(0), pl::kIdentity);
  pl::Transform& t = clone.transform();
  if (pl::service<LevelManager>() && pl::service<LevelManager>()->CurrentLevel)
    t.setParent(&pl::service<LevelManager>()->CurrentLevel->transform(), true);
  // Set after parenting, so the values count from the level's root.
  t.setLocalPosition(localPosition);
  t.setLocalEulerAngles(localEuler);
  t.setLocalScale(pl::Vec3(1));
  clone.setActive(false);
  return clone;
}

}  // namespace passline
