/*
 * Connects the free tween functions to the TweenManager installed in an engine. The start
 * functions create a pooled tween and return its manager, reference and slot together, so that the
 * caller can fill in the end values. The control functions find the manager through a target's
 * engine, or through an engine given directly for ids, and forward to it. With asserts off, a
 * missing manager is logged and the call does nothing.
 */
#include "platform/tween/tween.h"

#include <cassert>

#include "platform/core/log.h"

namespace pl::tween {

TweenManager* managerOf(const GameObject& target) {
  TweenManager* m = target.engine().system<TweenManager>();
  assert(m && "No TweenManager in this engine. Install one with engine.addSystem<pl::TweenManager>().");
  if (!m) log::error(Err::NoTweenManager, "no TweenManager in the engine of '{}'; its tween does nothing", target.name());
  return m;
}

namespace detail {

// The owner decides which engine's manager runs the tween, while the key is the object the tween
// is filed under: a transform tween passes the Transform, a fill tween the Image. Callers must
// test the tween pointer before writing to it.
Started start(const TweenDriver& driver, const Object& key, GameObject& owner, float duration) {
  Started s;
  s.manager = managerOf(owner);
  if (!s.manager) return s;
  s.ref = s.manager->create(driver, key, owner, duration);
  // The reference holds an index and a generation, not a pointer, so the slot is looked up once
  // here for the caller to set up.
  s.tween = s.manager->get(s.ref.index(), s.ref.generation());
  return s;
}

}  // namespace detail

namespace {
// For calls that have an engine but no target object, so the log line cannot name one.
TweenManager* managerIn(Engine& engine) {
  TweenManager* m = engine.system<TweenManager>();
  assert(m && "No TweenManager in this engine. Install one with engine.addSystem<pl::TweenManager>().");
  if (!m) log::error(Err::NoTweenManager, "no TweenManager in the engine; tween ids match nothing");
  return m;
}
}  // namespace

namespace detail {

// Like start(), but with neither key nor owner, which is why the engine has to be passed in.
Started startFree(Engine& engine, const TweenDriver& driver, float duration) {
  Started s;
  s.manager = managerIn(engine);
  if (!s.manager) return s;
  s.ref = s.manager->createFree(driver, duration);
  s.tween = s.manager->get(s.ref.index(), s.ref.generation());
  return s;
}

}  // namespace detail

int pause(GameObject& target) {
  TweenManager* m = managerOf(target);
  return m ? m->pause(target) : 0;
}
// A component has no engine lookup of its own here; its game object supplies the manager, but the
// component itself is what gets matched.
int pause(Component& target) {
  TweenManager* m = managerOf(target.gameObject());
  return m ? m->pause(target) : 0;
}
int resume(GameObject& target) {
  TweenManager* m = managerOf(target);
  return m ? m->resume(target) : 0;
}
int resume(Component& target) {
  TweenManager* m = managerOf(target.gameObject());
  return m ? m->resume(target) : 0;
}
int kill(GameObject& target) {
  TweenManager* m = managerOf(target);
  return m ? m->kill(target) : 0;
}
int kill(Component& target) {
  TweenManager* m = managerOf(target.gameObject());
  return m ? m->kill(target) : 0;
}
bool isTweening(const GameObject& target) {
  TweenManager* m = managerOf(target);
  return m && m->isTweening(target);
}
int pauseId(Engine& engine, int id) {
  TweenManager* m = managerIn(engine);
  return m ? m->pauseId(id) : 0;
}
int resumeId(Engine& engine, int id) {
  TweenManager* m = managerIn(engine);
  return m ? m->resumeId(id) : 0;
}
int killId(Engine& engine, int id) {
  TweenManager* m = managerIn(engine);
  return m ? m->killId(id) : 0;
}
// The forms without an engine act on whichever one Engine::current() returns at the time of the
// call.
int pauseId(int id) { return pauseId(Engine::current(), id); }
int resumeId(int id) { return resumeId(Engine::current(), id); }
int killId(int id) { return killId(Engine::current(), id); }

}  // namespace pl::tween
