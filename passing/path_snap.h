#pragma once
// A path that stops just short of a team-mate is meant for him: its end is carried on to his
// feet, provided nothing of the other side stands on the way. A finger is wider than the
// point the game reads, and a pass refused for a few centimetres reads as the game's fault.
#include <vector>

#include "platform/core/math.h"

namespace pl {
class Collider;
class Engine;
}  // namespace pl

namespace passline {

class PlayerController;

struct PathSnap {
  static constexpr float kReach = 0.55f;      // how far short of a team-mate's detector a path may end
  static constexpr float kClearance = 0.1f;   // the carried part's width, as the path's detector's
  static constexpr int kReservedHits = 64;

  // The team-mate the path's end nearly reaches, other than the carrier, with a clear way to
  // him; null for none. `hits` is scratch room for the overlap queries.
  static PlayerController* target(pl::Engine& e, const std::vector<pl::Vec3>& path, const PlayerController* carrier,
                                  std::vector<pl::Collider*>& hits);
  // Carries the path on to the point in steps no longer than `spacing`, at `height`, within
  // `maxPoints`; returns the number of points added.
  static int extend(std::vector<pl::Vec3>& path, pl::Vec3 to, float spacing, float height, size_t maxPoints);
};

}  // namespace passline
