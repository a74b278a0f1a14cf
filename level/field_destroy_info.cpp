/*
 * Clones barrels and spring boards from the stadium's templates and moves them to their spot by a
 * player. Creating does not position the clone for a player; the matching place call does, with x
 * from the player, height from a stadium marker and z a fixed distance less than the player's.
 * These calls need the StadiumManager service to be registered.
 */
#include "level/level_records.h"

#include "level/stadium_manager.h"
#include "platform/core/engine.h"
#include "session/game_manager.h"

namespace passline {

namespace {

pl::GameObject& cloneAtRoot(const pl::GameObject& templ) {
  pl::GameObject& clone = pl::service<GameManager>() ? pl::service<GameManager>()->InstantiateSomething(templ)
                                                : pl::Engine::current().instantiate(templ, pl::Vec3(0), pl::kIdentity);
  clone.transform().setLocalEulerAngles(pl::Vec3(0));
  return clone;
}

// An unset marker counts as height 0.
float heightOf(const pl::Handle<pl::Transform>& marker) { return marker ? marker->position().y : 0.0f; }

}  // namespace

pl::GameObject& FieldDestroyInfo::CreateBarrel() const {
  return cloneAtRoot(*pl::service<StadiumManager>()->BarrelTemplate);
}

pl::GameObject& FieldDestroyInfo::CreateSpring() const {
  return cloneAtRoot(*pl::service<StadiumManager>()->SpringTemplate);
}

void FieldDestroyInfo::PlaceBarrel(const pl::Transform& player, pl::GameObject& barrel) const {
  pl::Vec3 p = player.position();
  const float height = heightOf(pl::service<StadiumManager>()->BarrelHeightPosition);
  barrel.transform().setPosition(pl::Vec3(p.x, height, p.z - kBarrelBehind));
}

void FieldDestroyInfo::PlaceSpring(const pl::Transform& player, pl::GameObject& spring, bool randomization) const {
  pl::Vec3 p = player.position();
  // The random source is drawn from only when jitter is wanted, so a fixed placement does not
  // advance its sequence.
  float r = randomization ? pl::Engine::current().random().range(-kSpringJitter, kSpringJitter) : 0.0f;
  spring.transform().setPosition(
      pl::Vec3(p.x + r, heightOf(pl::service<StadiumManager>()->SpringHeightPosition), p.z - kSpringBehind));
}

}  // namespace passline
