// Tweens of a transform: position (whole or one axis, world or local), rotation, scale and
// look-at. Each reads its start value from the transform when it starts and writes the
// property on every update.
#include <cmath>

#include "platform/core/transform.h"
#include "platform/tween/tween.h"

namespace pl {
namespace {

Transform& transformOf(Tween& t) { return t.owner->transform(); }

struct WorldPosition {
  static Vec3 get(Transform& tr) { return tr.position(); }
  static void set(Transform& tr, const Vec3& v) { tr.setPosition(v); }
};
struct LocalPosition {
  static Vec3 get(Transform& tr) { return tr.localPosition(); }
  static void set(Transform& tr, const Vec3& v) { tr.setLocalPosition(v); }
};
struct LocalScale {
  static Vec3 get(Transform& tr) { return tr.localScale(); }
  static void set(Transform& tr, const Vec3& v) { tr.setLocalScale(v); }
};
struct WorldEuler {
  static Vec3 get(Transform& tr) { return tr.eulerAngles(); }
  static void set(Transform& tr, const Vec3& v) { tr.setEulerAngles(v); }
};
struct LocalEuler {
  static Vec3 get(Transform& tr) { return tr.localEulerAngles(); }
  static void set(Transform& tr, const Vec3& v) { tr.setLocalEulerAngles(v); }
};

template <class P>
bool beginWhole(Tween& t) {
  t.from = P::get(transformOf(t));
  t.change = t.to - t.from;
  return true;
}

template <class P>
float applyWhole(Tween& t, float e, int loopOffset) {
  P::set(transformOf(t), t.from + t.change * (static_cast<float>(loopOffset) + e));
  return e;
}

// One axis: the other two are read back on every update, so whoever else moves them (a
// parent, another tween, game code) keeps its say.
template <class P>
bool beginAxis(Tween& t) {
  t.from = P::get(transformOf(t));
  t.change = Vec3(0);
  t.change[t.axis] = t.to[t.axis] - t.from[t.axis];
  return true;
}

template <class P>
float applyAxis(Tween& t, float e, int loopOffset) {
  Transform& tr = transformOf(t);
  Vec3 v = P::get(tr);
  v[t.axis] = t.from[t.axis] + t.change[t.axis] * (static_cast<float>(loopOffset) + e);
  P::set(tr, v);
  return e;
}

// Rotations interpolate Euler angles from the read-back angles (each in [0, 360)); in fast
// mode (flag set) each axis's change is wrapped into [-180, 180]. A change already in that
// range is kept as it is, so a half turn (270 to 90) goes the way its sign says.
void rotationChange(Tween& t) {
  t.change = t.to - t.from;
  if (t.flag)
    for (int i = 0; i < 3; ++i)
      if (std::abs(t.change[i]) > 180.0f) t.change[i] = deltaAngle(t.from[i], t.to[i]);
}

template <class P>
bool beginRotation(Tween& t) {
  t.from = P::get(transformOf(t));
  rotationChange(t);
  return true;
}

// The end rotation is settled when the tween starts, from where the target then stands.
bool beginLookAt(Tween& t) {
  Transform& tr = transformOf(t);
  t.from = tr.eulerAngles();
  Vec3 towards = t.to - tr.position();
  Vec3 end = glm::length(towards) > 1e-6f ? quatToEuler(lookRotation(towards)) : t.from;
  for (int i = 0; i < 3; ++i) t.change[i] = deltaAngle(t.from[i], end[i]);
  return true;
}

constexpr TweenDriver kMove{&beginWhole<WorldPosition>, &applyWhole<WorldPosition>};
constexpr TweenDriver kMoveAxis{&beginAxis<WorldPosition>, &applyAxis<WorldPosition>};
constexpr TweenDriver kMoveLocal{&beginWhole<LocalPosition>, &applyWhole<LocalPosition>};
constexpr TweenDriver kMoveLocalAxis{&beginAxis<LocalPosition>, &applyAxis<LocalPosition>};
constexpr TweenDriver kScale{&beginWhole<LocalScale>, &applyWhole<LocalScale>};
constexpr TweenDriver kRotate{&beginRotation<WorldEuler>, &applyWhole<WorldEuler>};
constexpr TweenDriver kRotateLocal{&beginRotation<LocalEuler>, &applyWhole<LocalEuler>};
constexpr TweenDriver kLookAt{&beginLookAt, &applyWhole<WorldEuler>};

TweenRef startVector(const TweenDriver& d, GameObject& target, Vec3 to, float duration, bool flag = false) {
  auto s = tween::detail::start(d, target.transform(), target, duration);
  if (s.tween) {
    s.tween->to = to;
    s.tween->flag = flag;
  }
  return s.ref;
}

TweenRef startAxis(const TweenDriver& d, GameObject& target, int axis, float to, float duration) {
  auto s = tween::detail::start(d, target.transform(), target, duration);
  if (s.tween) {
    s.tween->axis = axis;
    s.tween->to[axis] = to;
  }
  return s.ref;
}

}  // namespace

namespace tween {

TweenRef move(GameObject& target, Vec3 to, float duration) { return startVector(kMove, target, to, duration); }
TweenRef moveX(GameObject& target, float to, float duration) { return startAxis(kMoveAxis, target, 0, to, duration); }
TweenRef moveY(GameObject& target, float to, float duration) { return startAxis(kMoveAxis, target, 1, to, duration); }
TweenRef moveZ(GameObject& target, float to, float duration) { return startAxis(kMoveAxis, target, 2, to, duration); }
TweenRef moveLocal(GameObject& target, Vec3 to, float duration) {
  return startVector(kMoveLocal, target, to, duration);
}
TweenRef moveLocalX(GameObject& target, float to, float duration) {
  return startAxis(kMoveLocalAxis, target, 0, to, duration);
}
TweenRef moveLocalY(GameObject& target, float to, float duration) {
  return startAxis(kMoveLocalAxis, target, 1, to, duration);
}
TweenRef moveLocalZ(GameObject& target, float to, float duration) {
  return startAxis(kMoveLocalAxis, target, 2, to, duration);
}
TweenRef rotate(GameObject& target, Vec3 eulerTo, float duration, RotateMode mode) {
  return startVector(kRotate, target, eulerTo, duration, mode == RotateMode::Fast);
}
TweenRef rotateLocal(GameObject& target, Vec3 eulerTo, float duration, RotateMode mode) {
  return startVector(kRotateLocal, target, eulerTo, duration, mode == RotateMode::Fast);
}
TweenRef scale(GameObject& target, Vec3 to, float duration) { return startVector(kScale, target, to, duration); }
TweenRef lookAt(GameObject& target, Vec3 worldPoint, float duration) {
  return startVector(kLookAt, target, worldPoint, duration);
}

}  // namespace tween
}  // namespace pl
