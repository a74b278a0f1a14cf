// The opponent template: one body for guards, running opponents and the goalkeeper; the roster
// gives each clone its kind.
#include "content/character_animations.h"
#include "content/character_body.h"
#include "content/templates.h"
#include "opponents/ai_controller.h"
#include "opponents/animator_controller.h"
#include "opponents/goal_keeper_dive_dector.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/nav_agent.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "session/game_constraints.h"

namespace passline::content {

using pl::PrimitiveKind;
using pl::Vec3;

namespace {

// A volume with a body of its own reports its contacts to itself alone, not to the opponent's
// root: the ball in a near-miss zone or a dive volume is not a touch of the opponent.
void ownBody(pl::GameObject& g) {
  pl::Rigidbody& rb = g.addComponent<pl::Rigidbody>();
  rb.setKinematic(true);
  rb.setUseGravity(false);
}

// A goalkeeper's dive detector: a volume to one side in front of him (he faces the shooter).
void diveDetector(pl::Engine& e, pl::Transform& group, const char* name, float side, AnimatorController& ac) {
  pl::GameObject& g = point(e, name, &group, Vec3(side * 0.3f, 0.15f, 0.35f));
  pl::BoxCollider& c = g.addComponent<pl::BoxCollider>();
  c.isTrigger = true;
  c.size = Vec3(0.3f, 0.3f, 0.1f);
  ownBody(g);
  GoalKeeperDiveDector& dive = g.addComponent<GoalKeeperDiveDector>();
  dive.AC = &ac;
  dive.RightDive = side > 0;
}

}  // namespace

AIController& buildOpponentTemplate(pl::Engine& e, pl::Transform& holder) {
  pl::GameObject& root = e.createObject("Opponent ", &holder);
  root.setTag(Tags::Opponent);
  // Kinematic, so that barrels' blasts and other opponents see it in their volumes.
  pl::Rigidbody& rb = root.addComponent<pl::Rigidbody>();
  rb.setKinematic(true);
  rb.setUseGravity(false);
  pl::BoxCollider& touch = root.addComponent<pl::BoxCollider>();
  touch.isTrigger = true;
  touch.size = Vec3(2 * kOpponentHalfWidth, kCharacterHeight, 2 * kOpponentHalfWidth);
  touch.center = Vec3(0, kCharacterHeight / 2, 0);
  addViewVolume(root);
  pl::NavAgent& agent = root.addComponent<pl::NavAgent>();
  agent.speed = 0.4f;
  pl::AudioSource& as = root.addComponent<pl::AudioSource>();
  AIController& ai = root.addComponent<AIController>();
  ai.AS = &as;

  // The zone a drawn path may graze for a near miss: wider than the opponent himself.
  ownBody(addTaggedVolume(e, root.transform(), "NearMissCollider", Tags::NearMissCollider, 0.24f).gameObject());
  BallSpots spots = addBallSpots(e, root.transform());
  ai.FootBallPositionPass = spots.pass;
  ai.FootBallPositionKick = spots.kick;
  ai.FootBallPosition = spots.pass;

  pl::GameObject& body = buildCharacterBody(e, root.transform(), "OpponentBody", opponentKit());
  ai.Playermesh = body.findChild("Mesh");
  ai.RightFoot = &point(e, "RightFoot", &body.transform(), Vec3(0.04f, kFootHeight, 0)).transform();
  ai.RightHand = &point(e, "RightHand", &body.transform(), Vec3(0.1f, 0.19f, 0.03f)).transform();
  ai.SimpleOpponentAnimator = guardAnimator();
  ai.GoalKeeperOpponentAnimator = goalKeeperAnimator();
  ai.RunningOpponentPlayerAnimator = runningOpponentAnimator();
  AnimatorController& ac = addAnimationControl(body, guardAnimator(), nullptr, &ai);
  ai.AC = &ac;

  // Under the body, so that the goalkeeper's shirt, worn over the field kit, moves with him.
  pl::GameObject& dives = point(e, "GoalKeeperDiveColliders", &body.transform());
  buildShirt(e, point(e, "KeeperShirt", &dives.transform()).transform(),
             material("Keeper Shirt", pl::rgba255(250, 200, 30), "stripes", pl::rgba255(235, 170, 20), 40.0f), 1.08f);
  // A guard is told from a runner at a glance: a purple shirt with white hoops over the red
  // kit (a pattern as well as a colour), worn once the roster makes him a guard.
  pl::GameObject& guardShirt = point(e, "GuardShirt", &body.transform());
  buildShirt(e, guardShirt.transform(),
             material("Guard Shirt", pl::rgba255(112, 48, 176), "hoops", pl::rgba255(245, 245, 245), 5.0f), 1.08f);
  guardShirt.setActive(false);
  ai.GuardShirt = &guardShirt;
  // A runner is told from a team-mate by a shape as well as his red: a chevron on the grass in
  // front of him, pointing the way he backs off. Off the body, so that it stays flat.
  pl::GameObject& mark = point(e, "RunnerMark", &root.transform());
  const MaterialPtr markLook = material("Runner Mark", pl::rgba255(255, 236, 236));
  for (float side : {-1.0f, 1.0f})
    shape(e, "RunnerMarkArm", &mark.transform(), pl::PrimitiveKind::Box, markLook, Vec3(side * 0.055f, 0.003f, 0.15f),
          Vec3(0.17f, 0.004f, 0.036f), Vec3(0, side * 45.0f, 0))
        .getComponent<pl::MeshRenderer>()->castShadow = false;
  mark.setActive(false);
  ai.RunnerMark = &mark;
  diveDetector(e, dives.transform(), "RightDive", 1, ac);
  diveDetector(e, dives.transform(), "LeftDive", -1, ac);
  // The keeper's reach along the grass: he gets down to a low shot on either side of him, as
  // far as a shot kicked from the kicker's foot before the ball was set on its spot. Without a
  // body of its own, so that its touch is the keeper's (a weak shot is caught, a power shot
  // passes); untagged, so that drawn paths and blasts do not see it.
  pl::BoxCollider& reach = point(e, "KeeperReach", &dives.transform()).addComponent<pl::BoxCollider>();
  reach.isTrigger = true;
  reach.size = Vec3(0.7f, 0.12f, 0.1f);
  reach.center = Vec3(0, 0.06f, 0.08f);
  dives.setActive(false);
  ai.GoalKeeperDiveColliders = &dives;
  return ai;
}

}  // namespace passline::content
