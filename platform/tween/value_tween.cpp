// Float tweens: a value handed to a setter on every update, starting either from a fixed
// value or from what a getter reads when the tween starts.
#include "platform/tween/tween.h"

namespace pl {
namespace {

// Runs once the delay is over, so the change is computed here: a getter's start value isn't known
// before then. A getter reading 2 with an end of 5 gives a change of 3.
bool beginValue(Tween& t) {
  if (t.flag) t.from.x = t.getter();
  t.change.x = t.to.x - t.from.x;
  return true;
}

// Incremental loops add whole changes: from 2 with change 3, offset 1 and e 0.5 give 2 + 3 * 1.5 =
// 6.5.
float applyValue(Tween& t, float e, int loopOffset) {
  float v = t.from.x + t.change.x * (static_cast<float>(loopOffset) + e);
  t.setter(v);
  return v;
}

constexpr TweenDriver kValue{&beginValue, &applyValue};

// Without a TweenManager there is no slot to fill, and the callbacks are dropped.
void configure(tween::detail::Started& s, float from, float to, TweenSetter&& setter, TweenGetter&& getter) {
  if (Tween* t = s.tween) {
    t->from.x = from;
    t->to.x = to;
    // Must be read before the getter is moved from below.
    t->flag = static_cast<bool>(getter);
    t->setter = std::move(setter);
    t->getter = std::move(getter);
  }
}

TweenRef startValue(const Object& key, GameObject& owner, float from, float to, float duration, TweenSetter&& setter,
                    TweenGetter&& getter) {
  auto s = tween::detail::start(kValue, key, owner, duration);
  configure(s, from, to, std::move(setter), std::move(getter));
  return s.ref;
}

}  // namespace

namespace tween {

TweenRef value(Engine& engine, float from, float to, float duration, TweenSetter setter) {
  auto s = detail::startFree(engine, kValue, duration);
  configure(s, from, to, std::move(setter), {});
  return s.ref;
}
TweenRef value(float from, float to, float duration, TweenSetter setter) {
  return value(Engine::current(), from, to, duration, std::move(setter));
}

TweenRef value(GameObject& target, float from, float to, float duration, TweenSetter setter) {
  return startValue(target, target, from, to, duration, std::move(setter), {});
}
// The key is the component, so pausing its scene object doesn't reach this tween, but destroying
// that object still ends it.
TweenRef value(Component& target, float from, float to, float duration, TweenSetter setter) {
  return startValue(target, target.gameObject(), from, to, duration, std::move(setter), {});
}
// The getter's reading replaces the 0 start in beginValue; with an empty getter the 0 stands.
TweenRef value(GameObject& target, TweenGetter getter, TweenSetter setter, float to, float duration) {
  return startValue(target, target, 0.0f, to, duration, std::move(setter), std::move(getter));
}
TweenRef value(Component& target, TweenGetter getter, TweenSetter setter, float to, float duration) {
  return startValue(target, target.gameObject(), 0.0f, to, duration, std::move(setter), std::move(getter));
}

}  // namespace tween
}  // namespace pl
