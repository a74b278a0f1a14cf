// The goal template: the intact frame with its net, whose back a ball pushes into a pocket; the
// confetti and the celebration of a goal; the broken frame, whose pieces fly apart when the goal
// breaks; the boundary volume in its mouth and the points the level build reads.
#include "content/templates.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_effect.h"
#include "shot/goal_boundry.h"
#include "shot/goal_celebration.h"
#include "shot/goal_info.h"
#include "shot/goal_net.h"

namespace passline::content {

using pl::PrimitiveKind;
using pl::Vec3;

namespace {

constexpr float W = kGoalHalfWidth, H = kGoalHeight, D = kGoalDepth;
constexpr float kPost = 0.02f;  // radius of the posts and the crossbar

struct GoalLooks {
  MaterialPtr post, net;
};

// The frame and the net; with `pieces`, each part is a loose piece with its own rigid body.
void frame(pl::Engine& e, pl::Transform& parent, const GoalLooks& look, std::vector<pl::Handle<pl::Rigidbody>>* pieces) {
  auto part = [&](const char* name, PrimitiveKind kind, const MaterialPtr& m, Vec3 pos, Vec3 scale, Vec3 euler,
                  Vec3 box) {
    pl::GameObject& g = shape(e, name, &parent, kind, m, pos, scale, euler);
    if (!pieces) return;
    g.addComponent<pl::BoxCollider>().size = box;
    pl::Rigidbody& rb = g.addComponent<pl::Rigidbody>();
    rb.setMass(0.5f);
    rb.setDrag(0.5f);
    pieces->push_back(&rb);
  };
  for (float x : {-W, W})
    part(x < 0 ? "LeftPost" : "RightPost", PrimitiveKind::Cylinder, look.post, Vec3(x, H / 2, 0),
         Vec3(2 * kPost, H / 2, 2 * kPost), Vec3(0), Vec3(1, 2, 1));
  part("Crossbar", PrimitiveKind::Cylinder, look.post, Vec3(0, H, 0), Vec3(2 * kPost, W, 2 * kPost), Vec3(0, 0, 90),
       Vec3(1, 2, 1));
  if (pieces)
    part("NetBack", PrimitiveKind::Plane, look.net, Vec3(0, H / 2, D), Vec3(2 * W, 1, H), Vec3(-90, 0, 0),
         Vec3(1, 0.02f, 1));
  part("NetTop", PrimitiveKind::Plane, look.net, Vec3(0, H, D / 2), Vec3(2 * W, 1, D), Vec3(0), Vec3(1, 0.02f, 1));
  for (float x : {-W, W})
    part(x < 0 ? "NetLeft" : "NetRight", PrimitiveKind::Plane, look.net, Vec3(x, H / 2, D / 2), Vec3(H, 1, D),
         Vec3(0, 0, 90), Vec3(1, 0.02f, 1));
}

// The intact goal's back net: tiles that a ball pushes into a pocket, each with a material of its
// own that the pocket shades. They overlap a little, so that tiles turned to the pocket's slope
// leave no gap between them.
MaterialPtr netLook() { return material("Goal Net", pl::rgba255(235, 235, 240), "net", pl::colors::white, 28.0f); }

GoalNet& backNet(pl::Engine& e, pl::Transform& parent) {
  pl::GameObject& holder = point(e, "NetBack", &parent);
  GoalNet& net = holder.addComponent<GoalNet>();
  net.HalfWidth = W;
  net.Height = H;
  net.Depth = D;
  const float w = 2 * W / static_cast<float>(net.Columns), h = H / static_cast<float>(net.Rows);
  for (int r = 0; r < net.Rows; ++r)
    for (int c = 0; c < net.Columns; ++c)
      net.Tiles.push_back(&shape(e, "NetTile", &holder.transform(), PrimitiveKind::Plane, netLook(), Vec3(0),
                                 Vec3(w * 1.08f, 1, h * 1.08f))
                               .transform());
  return net;
}

// Confetti bursts over the posts and the bar's middle, kept hidden until a goal.
void confetti(pl::Engine& e, pl::Transform& parent, GoalCelebration& party) {
  const Vec3 spots[] = {Vec3(-W, H + 0.05f, 0.05f), Vec3(0, H + 0.1f, 0.05f), Vec3(W, H + 0.05f, 0.05f)};
  for (const Vec3& at : spots) {
    pl::GameObject& burst = point(e, "GoalConfetti", &parent, at);
    pl::ParticleEffect& fx = burst.addComponent<pl::ParticleEffect>("confetti");
    fx.size = 0.5f;
    fx.duration = 2.6f;
    burst.setActive(false);
    party.Confetti.push_back(&fx);
  }
}

}  // namespace

GoalInfo& buildGoalTemplate(pl::Engine& e, pl::Transform& holder) {
  GoalLooks look{material("Goal Post", pl::rgba255(250, 250, 250)), netLook()};
  pl::GameObject& root = e.createObject("Goal", &holder);
  GoalInfo& goal = root.addComponent<GoalInfo>();

  pl::GameObject& normal = point(e, "NormalGoal", &root.transform());
  frame(e, normal.transform(), look, nullptr);
  goal.Net = &backNet(e, normal.transform());
  GoalCelebration& party = root.addComponent<GoalCelebration>();
  party.Net = goal.Net;
  party.NetView = &point(e, "NetView", &root.transform(), Vec3(0, 0.25f, 0.1f)).transform();
  confetti(e, root.transform(), party);
  goal.Celebration = &party;
  // The net stops a ball that rolls in; the back area behind it is reached only by a shot.
  pl::BoxCollider& netBack = normal.addComponent<pl::BoxCollider>();
  netBack.size = Vec3(2 * W, H, 0.02f);
  netBack.center = Vec3(0, H / 2, D + 0.01f);
  goal.NormalGoal = &normal.transform();

  pl::GameObject& broken = point(e, "BreakedGoal", &root.transform());
  frame(e, broken.transform(), look, &goal.breakableParts);
  broken.setActive(false);
  goal.BreakedGoal = &broken.transform();

  pl::GameObject& mouth = point(e, "GoalBoundry", &root.transform());
  pl::BoxCollider& volume = mouth.addComponent<pl::BoxCollider>();
  volume.isTrigger = true;
  constexpr float kFront = 0.03f, kBack = D - 0.02f;
  volume.size = Vec3(2 * W - 2 * kPost, H, kBack - kFront);
  volume.center = Vec3(0, H / 2, (kFront + kBack) / 2);
  goal.GB = &mouth.addComponent<GoalBoundry>();

  goal.StadiumBackAreaPosition = &point(e, "StadiumBackAreaPosition", &root.transform(), Vec3(0, 0, D + 0.05f)).transform();
  goal.GoalReachPoint = &point(e, "GoalReachPoint", &root.transform()).transform();
  return goal;
}

}  // namespace passline::content
