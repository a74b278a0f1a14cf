/*
 * Builds a character from primitive shapes: a set of materials dresses a small tree of parts,
 * whose top object carries the animator. Legs, shirt and head hang from one child of that object,
 * and boots, socks, hair and eyes hang from the limb they must move with. The other helpers attach
 * a bounds-only renderer, trigger spheres and ball points to the character's root, beside the body
 * and not inside it.
 */
#include "content/character_body.h"

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/physics/sphere_collider.h"

namespace passline::content {

using pl::PrimitiveKind;
using pl::Vec3;

// Kit is filled by position and its members share one type, so a swapped pair still compiles and
// only shows as wrong colours.
Kit teamKit() {
  return {material("Team Shirt", pl::rgba255(40, 110, 230)), material("Team Shorts", pl::rgba255(245, 245, 245)),
          material("Skin", pl::rgba255(236, 188, 150)),       material("Hair", pl::rgba255(60, 40, 25)),
          material("Eyes", pl::rgba255(20, 20, 25)),          material("Team Boots", pl::rgba255(24, 24, 30)),
          material("Team Socks", pl::rgba255(40, 110, 230))};
}

// Skin and hair reuse the names from teamKit with other colours, so a name alone does not identify
// a material.
Kit opponentKit() {
  return {material("Opponent Shirt", kOpponentRed), material("Opponent Shorts", pl::rgba255(30, 30, 35)),
          material("Skin", pl::rgba255(226, 176, 140)),          material("Hair", pl::rgba255(35, 25, 20)),
          material("Eyes", pl::rgba255(20, 20, 25)),             material("Opponent Boots", pl::rgba255(25, 25, 25)),
          material("Opponent Socks", kOpponentRed)};
}

std::shared_ptr<const pl::AnimatorAsset> standingAsset() {
  // Built on the first call and then shared by every body that starts with it.
  static std::shared_ptr<const pl::AnimatorAsset> asset = [] {
    auto a = std::make_shared<pl::AnimatorAsset>("Standing");
    a->addState("Idle", std::make_shared<pl::AnimClip>("Idle", 2.0f, true));
    return a;
  }();
  return asset;
}

// Only the sizes grow, not the centres: at 1.1 the body is 0.143 wide instead of 0.13, around the
// same middle, so it encloses the shirt beneath.
void buildShirt(pl::Engine& e, pl::Transform& parent, const MaterialPtr& shirt, float grow) {
  shape(e, "Body", &parent, PrimitiveKind::Capsule, shirt, Vec3(0, 0.25f, 0), Vec3(0.13f, 0.08f, 0.085f) * grow, Vec3(0),
        "body");
  for (float side : {-1.0f, 1.0f})
    shape(e, side < 0 ? "LeftArm" : "RightArm", &parent, PrimitiveKind::Capsule, shirt, Vec3(side * 0.088f, 0.25f, 0),
          Vec3(0.04f, 0.07f, 0.04f) * grow, Vec3(0), side < 0 ? "leftArm" : "rightArm");
}

pl::GameObject& buildCharacterBody(pl::Engine& e, pl::Transform& root, const char* name, const Kit& kit) {
  pl::GameObject& body = point(e, name, &root);
  body.addComponent<pl::Animator>(standingAsset());
  // The animator sits above this node, so hiding the visible parts does not deactivate it.
  pl::Transform* mesh = &point(e, "Mesh", &body.transform()).transform();
  for (float side : {-1.0f, 1.0f}) {
    // Centre 0.085 and half height 0.085 put the sole at 0 and the hip at 0.17, where the shirt's
    // capsule begins (0.25 - 0.08).
    pl::GameObject& leg = shape(e, side < 0 ? "LeftLeg" : "RightLeg", mesh, PrimitiveKind::Capsule, kit.shorts,
                                Vec3(side * 0.04f, 0.085f, 0), Vec3(0.055f, 0.085f, 0.055f), Vec3(0),
                                side < 0 ? "leftLeg" : "rightLeg");
    // In the leg's own units (its scale is 0.055 × 0.085 × 0.055, a capsule 1 across and 2 tall):
    // from the foot up, a dark boot 0.05 wide and 0.08 long, a sock over the shin, a bare knee,
    // and the shorts (the leg itself) above. The team's dresser paints the sock in the kit.
    shape(e, "Boot", &leg.transform(), PrimitiveKind::Box, kit.boots, Vec3(0, -0.9f, 0.25f), Vec3(0.95f, 0.3f, 1.45f));
    // Sock and knee are slightly wider than the leg (1.08 and 1.04 against 1), or the leg would
    // hide them.
    shape(e, "Sock", &leg.transform(), PrimitiveKind::Cylinder, kit.socks, Vec3(0, -0.5f, 0), Vec3(1.08f, 0.36f, 1.08f));
    shape(e, "Knee", &leg.transform(), PrimitiveKind::Cylinder, kit.skin, Vec3(0, 0.02f, 0), Vec3(1.04f, 0.16f, 1.04f));
  }
  buildShirt(e, *mesh, kit.shirt, 1);
  pl::GameObject& head =
      shape(e, "Head", mesh, PrimitiveKind::Sphere, kit.skin, Vec3(0, 0.37f, 0), Vec3(0.09f), Vec3(0), "head");
  // Hair and eyes ride on the head, so a shake of the head shows.
  shape(e, "Hair", &head.transform(), PrimitiveKind::Sphere, kit.hair, Vec3(0, 0.22f, -0.08f), Vec3(1.04f, 0.7f, 1.0f));
  // In the head's units, so positive z is the way the face looks.
  shape(e, "LeftEye", &head.transform(), PrimitiveKind::Sphere, kit.eyes, Vec3(-0.2f, 0.08f, 0.42f), Vec3(0.16f));
  shape(e, "RightEye", &head.transform(), PrimitiveKind::Sphere, kit.eyes, Vec3(0.2f, 0.08f, 0.42f), Vec3(0.16f));
  return body;
}

void addViewVolume(pl::GameObject& root) {
  root.addComponent<pl::MeshRenderer>(PrimitiveKind::None)
      .setLocalBounds(pl::Bounds{Vec3(0, kCharacterHeight / 2, 0), Vec3(0.15f, kCharacterHeight / 2, 0.15f)});
}

pl::SphereCollider& addTaggedVolume(pl::Engine& e, pl::Transform& root, const char* name, const char* tag,
                                    float radius) {
  pl::GameObject& g = point(e, name, &root);
  // The tag goes on the child, which leaves the root's own tag untouched.
  g.setTag(tag);
  pl::SphereCollider& c = g.addComponent<pl::SphereCollider>();
  c.isTrigger = true;
  c.radius = radius;
  c.center = Vec3(0, 0.1f, 0);
  return c;
}

BallSpots addBallSpots(pl::Engine& e, pl::Transform& root, Vec3 pass, Vec3 kick) {
  // Pass first, then kick, as BallSpots declares them; both hang from the root, so limb poses do
  // not move them.
  return {&point(e, "FootBallPositionPass", &root, pass).transform(),
          &point(e, "FootBallPositionKick", &root, kick).transform()};
}

}  // namespace passline::content
