// Path tweens: from where the target stands (unless it stands on the first one), through way points along a Catmull-Rom curve,
// at constant speed. Incremental loops shift the whole path by its end-to-start offset.
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/tween/catmull_rom.h"
#include "platform/tween/tween.h"

namespace pl {
namespace {

// A start closer than this to the first way point is that way point: prepending it would add
// a zero-length segment whose curve steps back before it goes on.
constexpr float kSameStart = 1e-4f;

bool beginPath(Tween& t) {
  PathBuffer& path = *t.path;
  const Vec3 start = t.owner->transform().position();
  if (path.points.size() > 1 && distance(start, path.points[1]) <= kSameStart)
    path.points.erase(path.points.begin());
  else
    path.points[0] = start;
  catmull_rom::measure(path.points, t.resolution, path.lengths);
  t.change = path.points.back() - path.points.front();
  return true;
}

float applyPath(Tween& t, float e, int loopOffset) {
  const PathBuffer& path = *t.path;
  const float d = clamp01(e) * path.lengths.back();
  Vec3 p = catmull_rom::atDistance(path.points, path.lengths, t.resolution, d);
  t.owner->transform().setPosition(p + t.change * static_cast<float>(loopOffset));
  return e;
}

constexpr TweenDriver kPath{&beginPath, &applyPath};

}  // namespace

TweenRef tween::path(GameObject& target, std::span<const Vec3> waypoints, float duration, int resolution) {
  if (waypoints.empty()) log::error(Err::PathNoWayPoints, "path tween on '{}' has no way points; it stands still", target.name());
  if (resolution < 1) {
    log::warn(Err::PathBadResolution, "path tween on '{}': resolution {} is below 1; using 1", target.name(), resolution);
    resolution = 1;
  }
  auto s = detail::start(kPath, target.transform(), target, duration);
  if (Tween* t = s.tween) {
    t->resolution = resolution;
    t->path = s.manager->takePathBuffer();
    std::vector<Vec3>& points = t->path->points;
    points.push_back(Vec3(0));  // the start position, read when the tween starts
    points.insert(points.end(), waypoints.begin(), waypoints.end());
  }
  return s.ref;
}

}  // namespace pl
