// Path tweens: from where the target stands, through way points along a Catmull-Rom curve,
// at constant speed. Incremental loops shift the whole path by its end-to-start offset.
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/tween/catmull_rom.h"
#include "platform/tween/tween.h"

namespace pl {
namespace {

bool beginPath(Tween& t) {
  t.points[0] = t.owner->transform().position();
  catmull_rom::measure(t.points, t.resolution, t.lengths);
  t.change = t.points.back() - t.points.front();
  return true;
}

float applyPath(Tween& t, float e, int loopOffset) {
  const float d = clamp01(e) * t.lengths.back();
  Vec3 p = catmull_rom::atDistance(t.points, t.lengths, t.resolution, d);
  t.owner->transform().setPosition(p + t.change * static_cast<float>(loopOffset));
  return e;
}

constexpr TweenDriver kPath{&beginPath, &applyPath};

}  // namespace

TweenRef tween::path(GameObject& target, std::span<const Vec3> waypoints, float duration, int resolution) {
  if (waypoints.empty()) log::error("path tween on '{}' has no way points; it stands still", target.name());
  if (resolution < 1) {
    log::warn("path tween on '{}': resolution {} is below 1; using 1", target.name(), resolution);
    resolution = 1;
  }
  Tween* t = nullptr;
  TweenRef ref = detail::start(kPath, target, target, duration, t);
  if (t) {
    t->resolution = resolution;
    t->points.push_back(Vec3(0));  // the start position, read when the tween starts
    t->points.insert(t->points.end(), waypoints.begin(), waypoints.end());
  }
  return ref;
}

}  // namespace pl
