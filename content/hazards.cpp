// The barrel and the spring-board templates, cloned by the level build beside the players.
#include "content/templates.h"
#include "opponents/blast_trigger.h"
#include "passing/ball_spring_trigger.h"
#include "platform/core/engine.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/nav_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/particle_effect.h"

namespace passline::content {

using pl::PrimitiveKind;
using pl::Vec3;

// Builds one inactive barrel under `holder`. The root carries the BlastTrigger and both trigger
// colliders, while the children hold only what is seen. The trigger is handed its colliders, its
// mesh and its effect object here, so a part that is replaced must be wired to it again.
pl::GameObject& buildBarrelTemplate(pl::Engine& e, pl::Transform& holder) {
  auto look = material("Barrel", pl::rgba255(200, 80, 40), "dots", pl::rgba255(240, 200, 60), 6.0f);
  auto band = material("Barrel Band", pl::rgba255(60, 60, 66));
  // The barrel's origin is its centre, 0.09 above the grass (the stadium's barrel height).
  pl::GameObject& root = e.createObject("Barrel", &holder);
  BlastTrigger& blast = root.addComponent<BlastTrigger>();
  pl::GameObject& body = shape(e, "BarrelBody", &root.transform(), PrimitiveKind::Cylinder, look, Vec3(0),
                               Vec3(0.12f, 0.09f, 0.12f));
  // The bands are children of the scaled body, so these numbers are multiples of its scale: 0.6 *
  // 0.09 puts them 0.054 above and below the centre, and 1.04 * 0.12 makes them about 0.125 wide,
  // just proud of the 0.12 body so that they show.
  for (float y : {-0.6f, 0.6f})
    shape(e, "BarrelBand", &body.transform(), PrimitiveKind::Cylinder, band, Vec3(0, y, 0), Vec3(1.04f, 0.06f, 1.04f));
  blast.mesh_ = body.getComponent<pl::MeshRenderer>();

  pl::CapsuleCollider& normal = root.addComponent<pl::CapsuleCollider>();
  normal.isTrigger = true;
  normal.radius = kBarrelRadius;
  // Matches the drawn body: the cylinder mesh is two units tall, so its 0.09 scale gives 0.18.
  normal.height = 0.18f;
  blast.NormalCollider = &normal;
  // The blast reaches the opponents standing round the barrel; off until the ball's touch.
  pl::SphereCollider& reach = root.addComponent<pl::SphereCollider>();
  reach.isTrigger = true;
  reach.radius = kBlastRadius;
  reach.setEnabled(false);
  blast.BlastCollider = &reach;

  pl::GameObject& boom = point(e, "Blast", &root.transform());
  auto& fx = boom.addComponent<pl::ParticleEffect>("explosion");
  fx.size = 0.9f;
  fx.duration = 1.2f;
  // Hidden separately from the root, so that activating a barrel does not show the explosion with
  // it.
  boom.setActive(false);
  blast.Blast = &boom;
  root.setActive(false);
  return root;
}

// Builds one inactive spring board whose origin lies at its underside, unlike the barrel's. Base
// and coil stay fixed to the root; both pads hang under one moving top.
pl::GameObject& buildSpringBoardTemplate(pl::Engine& e, pl::Transform& holder) {
  auto frame = material("Spring Frame", pl::rgba255(70, 74, 84));
  auto teamPad = material("Spring Team", pl::rgba255(60, 200, 255), "stripes", pl::rgba255(20, 120, 230), 30.0f);
  auto opponentPad = material("Spring Opponent", pl::rgba255(255, 120, 60), "stripes", pl::rgba255(220, 40, 40), 30.0f);
  auto coil = material("Spring Coil", pl::rgba255(210, 210, 215));
  pl::GameObject& root = e.createObject("SpringBoard", &holder);
  BallSpringTrigger& board = root.addComponent<BallSpringTrigger>();
  pl::BoxCollider& volume = root.addComponent<pl::BoxCollider>();
  volume.isTrigger = true;
  volume.size = Vec3(2 * kSpringHalfWidth, 0.08f, 2 * kSpringHalfWidth);
  // Half the height of 0.08, so the volume spans 0 to 0.08 above the origin.
  volume.center = Vec3(0, 0.04f, 0);
  shape(e, "SpringBase", &root.transform(), PrimitiveKind::Box, frame, Vec3(0, 0.006f, 0), Vec3(0.17f, 0.012f, 0.17f));
  shape(e, "SpringCoil", &root.transform(), PrimitiveKind::Cylinder, coil, Vec3(0, 0.02f, 0), Vec3(0.06f, 0.01f, 0.06f));

  // The top rises by `height` when the board fires (and bobs as a hint in the tutorial).
  pl::GameObject& top = point(e, "SpringTop", &root.transform());
  board.SpringTransform = &top.transform();
  board.height = 0.06f;
  // The pad spans 0.025 to 0.039 at rest, its underside sunk into the coil, whose top is at 0.03.
  pl::GameObject& team = shape(e, "PlayerSpring", &top.transform(), PrimitiveKind::Box, teamPad, Vec3(0, 0.032f, 0),
                               Vec3(0.16f, 0.014f, 0.16f));
  // Same place and size as the team's pad, differing only in material; with both shown, their
  // faces would coincide. Both are left active here.
  pl::GameObject& opp = shape(e, "OpponentSpring", &top.transform(), PrimitiveKind::Box, opponentPad,
                              Vec3(0, 0.032f, 0), Vec3(0.16f, 0.014f, 0.16f));
  board.PlayerSpring = &team.transform();
  board.OpponentSpring = &opp.transform();
  root.setActive(false);
  return root;
}

}  // namespace passline::content
