/*
 * Completes a drawn path that ends near a team-mate. The target search picks the nearest eligible
 * player to the path's last point and then samples the straight way to his feet for opponents; the
 * extension adds evenly spaced points along that same way. Neither keeps state: the caller owns
 * the path and the hit buffer, and must run the search first, since the extension checks for no
 * opponents itself.
 */
#include "passing/path_snap.h"

#include <cmath>

#include "opponents/ai_controller.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "session/game_constraints.h"

namespace passline {

namespace {

float flatDistance(pl::Vec3 a, pl::Vec3 b) { return glm::length(pl::Vec2(a.x - b.x, a.z - b.z)); }

// No opponent in play within the clearance of the segment.
bool clearWay(pl::PhysicsWorld& physics, pl::Vec3 from, pl::Vec3 to, std::vector<pl::Collider*>& hits) {
  const float length = flatDistance(from, to);
  // The extra step keeps samples closer together than the sphere's radius, and keeps the divisor
  // above zero when both ends coincide. A length of 0.45 gives 5 + 1 = 6 steps, 0.075 apart.
  const int steps = static_cast<int>(std::ceil(length / PathSnap::kClearance)) + 1;
  for (int i = 0; i <= steps; ++i) {
    const pl::Vec3 at = glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps));
    physics.overlapSphere(at, PathSnap::kClearance, pl::LayerMask::everything(), hits);
    for (const pl::Collider* c : hits) {
      const pl::GameObject& go = c->gameObject();
      if (!go.compareTag(Tags::Opponent)) continue;
      // An injured opponent is out of play and does not block the way.
      if (const AIController* ai = go.getComponent<AIController>(); ai && ai->injured) continue;
      return false;
    }
  }
  return true;
}

}  // namespace

PlayerController* PathSnap::target(pl::Engine& e, const std::vector<pl::Vec3>& path, const PlayerController* carrier,
                                   std::vector<pl::Collider*>& hits) {
  const PlayerManager* pm = pl::service<PlayerManager>();
  pl::PhysicsWorld* physics = e.system<pl::PhysicsWorld>();
  if (path.empty() || !pm || !physics) return nullptr;
  const pl::Vec3 end = path.back();
  PlayerController* best = nullptr;
  float bestDistance = kReach;
  for (const PlayersList& group : pm->Players) {
    for (const pl::Handle<PlayerController>& h : group.players) {
      PlayerController* p = h.get();
      if (!p || p == carrier || !p->PlayerDetector || !p->gameObject().activeInHierarchy()) continue;
      const float d = flatDistance(end, p->PlayerDetector->transform().position());
      // Starting from kReach makes this both the range limit and the nearest-so-far test; a
      // distance equal to the limit still counts.
      if (d > bestDistance) continue;
      best = p;
      bestDistance = d;
    }
  }
  if (!best) return nullptr;
  pl::Vec3 feet = best->transform().position();
  feet.y = end.y;
  // Reach is measured to the detector, but the way is checked to the player's own position, where
  // the path will be carried. If the nearest player is blocked, no farther one is tried.
  return clearWay(*physics, end, feet, hits) ? best : nullptr;
}

int PathSnap::extend(std::vector<pl::Vec3>& path, pl::Vec3 to, float spacing, float height, size_t maxPoints) {
  if (path.empty() || spacing <= 0) return 0;
  const pl::Vec3 from = path.back();
  // Rounding up keeps each step within the spacing: 0.5 at a spacing of 0.2 gives 3 steps of about
  // 0.167, the last landing on the target. A path already at the target gets no points, and one
  // that reaches maxPoints stops short of it.
  const int steps = static_cast<int>(std::ceil(flatDistance(from, to) / spacing));
  int added = 0;
  for (int i = 1; i <= steps && path.size() < maxPoints; ++i, ++added) {
    pl::Vec3 p = glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps));
    p.y = height;
    path.push_back(p);
  }
  return added;
}

}  // namespace passline
