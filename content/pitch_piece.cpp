// The pitch-piece template: one stretch of striped grass with its lines, the borders the level
// build shows on the first and the last piece, the spots at the goal end, the ground collider
// and the boundary volumes that end the attempt when the ball leaves the pitch.
#include "content/character_body.h"
#include "content/templates.h"
#include "level/play_area_info.h"
#include "passing/boundy_checker.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"

namespace passline::content {

using pl::PrimitiveKind;
using pl::Vec3;

namespace {

constexpr float f = kPitchPieceLength, W = kPitchHalfWidth;
constexpr float kLine = 0.025f;  // width of a chalk line

// A trigger box along the pitch's edge; the ball that enters it is out.
pl::GameObject& boundary(pl::Engine& e, pl::Transform& parent, const char* name, Vec3 centre, Vec3 size) {
  pl::GameObject& g = point(e, name, &parent, centre);
  pl::BoxCollider& c = g.addComponent<pl::BoxCollider>();
  c.isTrigger = true;
  c.size = size;
  g.addComponent<BoundyChecker>().move = true;
  return g;
}

}  // namespace

PlayAreaInfo& buildPitchPieceTemplate(pl::Engine& e, pl::Transform& holder) {
  // Two stripes of mown grass per unit along the pitch, so pieces join without a seam.
  auto grass = material("Pitch", pl::rgba255(84, 170, 64), "stripes", pl::rgba255(70, 150, 54), 2.0f);
  auto chalk = material("Chalk", pl::rgba255(240, 240, 240));
  pl::GameObject& root = e.createObject("PlayArea", &holder);
  PlayAreaInfo& area = root.addComponent<PlayAreaInfo>();
  pl::Transform& t = root.transform();

  shape(e, "Grass", &t, PrimitiveKind::Plane, grass, Vec3(0, 0, f / 2), Vec3(2 * W + 0.6f, 1, f));
  for (float side : {-1.0f, 1.0f}) {
    shape(e, side < 0 ? "TouchlineLeft" : "TouchlineRight", &t, PrimitiveKind::Box, chalk,
          Vec3(side * W, 0.001f, f / 2), Vec3(kLine, 0.002f, f));
    boundary(e, t, side < 0 ? "BoundaryLeft" : "BoundaryRight", Vec3(side * (W + 0.35f), 0.3f, f / 2),
             Vec3(0.5f, 0.6f, f));
  }

  pl::GameObject& start = point(e, "InitialEdge", &t);
  shape(e, "StartLine", &start.transform(), PrimitiveKind::Box, chalk, Vec3(0, 0.001f, 0), Vec3(2 * W, 0.002f, kLine));
  area.InitialEdge = &start.transform();
  // Behind the first player: a ball rolled back there has left the pitch.
  pl::GameObject& behind = boundary(e, t, "StartBoundary", Vec3(0, 0.3f, -0.35f), Vec3(2 * W + 1.2f, 0.6f, 0.5f));
  area.StartColider = behind.getComponent<pl::BoxCollider>();
  behind.setActive(false);

  pl::GameObject& end = point(e, "FinalEdge", &t);
  pl::Transform& et = end.transform();
  shape(e, "GoalLine", &et, PrimitiveKind::Box, chalk, Vec3(0, 0.001f, kGoalLineZ), Vec3(2 * W, 0.002f, kLine));
  // The goal area in front of the goal and the penalty spot.
  const float boxHalf = kGoalHalfWidth + 0.2f, boxDepth = 0.35f;
  shape(e, "GoalAreaFront", &et, PrimitiveKind::Box, chalk, Vec3(0, 0.001f, kGoalLineZ - boxDepth),
        Vec3(2 * boxHalf, 0.002f, kLine));
  for (float side : {-1.0f, 1.0f})
    shape(e, "GoalAreaSide", &et, PrimitiveKind::Box, chalk, Vec3(side * boxHalf, 0.001f, kGoalLineZ - boxDepth / 2),
          Vec3(kLine, 0.002f, boxDepth));
  shape(e, "PenaltySpot", &et, PrimitiveKind::Cylinder, chalk, Vec3(0, 0.001f, kPenaltySpotZ),
        Vec3(0.04f, 0.001f, 0.04f));
  // Beside the goal and behind the goal line: a ball that misses the goal is out.
  for (float side : {-1.0f, 1.0f}) {
    const float inner = kGoalHalfWidth + 0.03f, outer = W + 0.6f;
    boundary(e, et, side < 0 ? "BoundaryGoalLeft" : "BoundaryGoalRight",
             Vec3(side * (inner + outer) / 2, 0.3f, kGoalLineZ + 0.3f), Vec3(outer - inner, 0.6f, 0.5f));
  }
  area.FinalEdge = &et;

  area.GoalPosition = &point(e, "GoalPosition", &t, Vec3(0, 0, kGoalLineZ)).transform();
  area.GoalKeeperPosition = &point(e, "GoalKeeperPosition", &t, Vec3(0, 0, kGoalKeeperSpotZ), Vec3(0, 180, 0)).transform();
  area.PenaltyKickPosition =
      &point(e, "PenaltyKickPosition", &t, Vec3(0, 0, kPenaltySpotZ) - Vec3(kPenaltyBallSpot.x, 0, kPenaltyBallSpot.z))
           .transform();
  // Between the ball and the goal, where the low camera behind the ball sees the whole meter.
  area.HitPointPosition = &point(e, "HitPointPosition", &t, Vec3(0, 0, kPenaltySpotZ + 0.3f)).transform();

  // The ground under the ball. Its pivot is the piece's start, so that the first piece can
  // stretch it along z over the whole pitch.
  pl::GameObject& ground = point(e, "MainCollider", &t);
  pl::BoxCollider& gc = ground.addComponent<pl::BoxCollider>();
  gc.size = Vec3(2 * W + 0.6f, 0.1f, f);
  gc.center = Vec3(0, -0.05f, f / 2);
  area.MainCollider = &ground.transform();
  return area;
}

}  // namespace passline::content
