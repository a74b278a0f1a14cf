#include "platform/tween/catmull_rom.h"

#include <algorithm>

namespace pl::catmull_rom {

Vec3 point(std::span<const Vec3> pts, int segment, float u) {
  const int n = static_cast<int>(pts.size());
  if (n == 0) return Vec3(0);
  if (n == 1) return pts[0];
  segment = std::clamp(segment, 0, n - 2);
  const Vec3& p1 = pts[segment];
  const Vec3& p2 = pts[segment + 1];
  const Vec3 p0 = segment > 0 ? pts[segment - 1] : 2.0f * p1 - p2;
  const Vec3 p3 = segment + 2 < n ? pts[segment + 2] : 2.0f * p2 - p1;
  const float u2 = u * u, u3 = u2 * u;
  return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

void measure(std::span<const Vec3> pts, int resolution, std::vector<float>& out) {
  out.clear();
  const int segments = static_cast<int>(pts.size()) - 1;
  // Grows once, if at all: a pooled path buffer keeps its room for the next path.
  if (segments > 0 && resolution > 0) out.reserve(static_cast<size_t>(segments) * static_cast<size_t>(resolution) + 1);
  out.push_back(0.0f);
  if (segments < 1) return;
  Vec3 prev = pts[0];
  float total = 0.0f;
  for (int s = 0; s < segments; ++s)
    for (int j = 1; j <= resolution; ++j) {
      Vec3 p = point(pts, s, static_cast<float>(j) / static_cast<float>(resolution));
      total += glm::length(p - prev);
      out.push_back(total);
      prev = p;
    }
}

Vec3 atDistance(std::span<const Vec3> pts, std::span<const float> lengths, int resolution, float distance) {
  if (pts.empty()) return Vec3(0);
  if (lengths.size() < 2 || lengths.back() <= 0.0f) return distance > 0.0f ? pts.back() : pts.front();
  if (distance <= 0.0f) return pts.front();
  if (distance >= lengths.back()) return pts.back();
  // The first sample at or past the distance; interpolate the curve parameter between it and
  // the one before (zero-length stretches, such as a way point repeated, are skipped).
  auto it = std::lower_bound(lengths.begin() + 1, lengths.end(), distance);
  const int j = static_cast<int>(it - lengths.begin());
  const float a = lengths[j - 1], b = lengths[j];
  const float frac = b > a ? (distance - a) / (b - a) : 1.0f;
  const float g = (static_cast<float>(j - 1) + frac) / static_cast<float>(resolution);
  const int segments = static_cast<int>(pts.size()) - 1;
  int segment = std::min(static_cast<int>(g), segments - 1);
  return point(pts, segment, std::min(1.0f, g - static_cast<float>(segment)));
}

}  // namespace pl::catmull_rom
