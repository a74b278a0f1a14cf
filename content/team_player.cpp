// The team player template and the hurdles that stand in front of a team player.
#include "content/character_animations.h"
#include "content/character_body.h"
#include "content/templates.h"
#include "opponents/hurdle_trigger.h"
#include "opponents/animator_controller.h"
#include "opponents/hurdles_handler.h"
#include "passing/player_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "session/game_constraints.h"

namespace passline::content {

using pl::PrimitiveKind;
using pl::Vec3;

namespace {

// Where a hurdle stands: between this player and the one who passes to him (a player is
// turned to face the ball, so his forward points back down the pitch).
constexpr Vec3 kHurdleSpot(0, 0, 0.45f);

HurdlesHandler& hurdle(pl::Engine& e, pl::Transform& group, const char* name, HurdlesHandler::Direction kind) {
  pl::GameObject& root = point(e, name, &group, kHurdleSpot);
  HurdlesHandler& h = root.addComponent<HurdlesHandler>();
  h.Decide = kind;
  root.setActive(false);
  return h;
}

struct HurdleLooks {
  MaterialPtr bar, net;
};

// The part that the ball must not touch: a striped bar with a net below it down to the grass,
// and the trigger volume that covers both, from the grass to just above the bar, so that a
// ball rolling along the pitch meets it wherever the bar has moved to.
void bar(pl::Engine& e, pl::Transform& moving, HurdlesHandler& h, Vec3 size, Vec3 at, const HurdleLooks& look) {
  shape(e, "HurdleBar", &moving, PrimitiveKind::Box, look.bar, at, size);
  const float below = at.y - size.y / 2;
  shape(e, "HurdleNet", &moving, PrimitiveKind::Box, look.net, Vec3(at.x, below / 2, at.z),
        Vec3(size.x, below, size.z * 0.5f));
  const float top = at.y + size.y / 2 + 0.01f;
  pl::GameObject& g = point(e, "HurdleVolume", &moving, Vec3(at.x, 0, at.z));
  pl::BoxCollider& c = g.addComponent<pl::BoxCollider>();
  c.isTrigger = true;
  c.size = Vec3(size.x, top, size.z);
  c.center = Vec3(0, top / 2, 0);
  HurdleTrigger& t = g.addComponent<HurdleTrigger>();
  t.HH = &h;
  t.coll = &c;
}

}  // namespace

std::vector<pl::Handle<HurdlesHandler>> buildHurdles(pl::Engine& e, pl::Transform& player) {
  const HurdleLooks look{material("Hurdle", pl::rgba255(235, 60, 40), "stripes", pl::rgba255(250, 250, 250), 40.0f),
                         material("Hurdle Net", pl::rgba255(240, 240, 245), "net", pl::colors::white, 60.0f)};
  auto post = material("Hurdle Post", pl::rgba255(250, 250, 250));
  pl::Transform& group = point(e, "Hurdles", &player).transform();

  // A gate that slides across the lane, one way in 1.2 s and back.
  HurdlesHandler& slide = hurdle(e, group, "MovingHurdle", HurdlesHandler::Direction::Move);
  pl::GameObject& slider = point(e, "Slider", &slide.transform(), Vec3(-0.22f, 0, 0));
  for (float x : {-0.1f, 0.1f})
    shape(e, "HurdlePost", &slider.transform(), PrimitiveKind::Cylinder, post, Vec3(x, 0.045f, 0),
          Vec3(0.015f, 0.045f, 0.015f));
  bar(e, slider.transform(), slide, Vec3(0.22f, 0.035f, 0.02f), Vec3(0, 0.075f, 0), look);
  slide.ObjtoAnimate = &slider;
  slide.EndAnimationVector = Vec3(0.22f, 0, 0);
  slide.speed = 1.2f;
  slide.ease = pl::Ease::InOutQuad;

  // An arm that swings round its post, a third of a turn and back.
  HurdlesHandler& swing = hurdle(e, group, "RotatingHurdle", HurdlesHandler::Direction::Rotation);
  shape(e, "HurdlePost", &swing.transform(), PrimitiveKind::Cylinder, post, Vec3(0, 0.05f, 0),
        Vec3(0.02f, 0.05f, 0.02f));
  pl::GameObject& arm = point(e, "Arm", &swing.transform());
  bar(e, arm.transform(), swing, Vec3(0.44f, 0.03f, 0.02f), Vec3(0, 0.08f, 0), look);
  swing.ObjtoAnimate = &arm;
  swing.EndAnimationVector = Vec3(0, 120, 0);
  swing.speed = 1.5f;

  return {&slide, &swing};
}

PlayerController& buildTeamPlayerTemplate(pl::Engine& e, pl::Transform& holder) {
  pl::GameObject& root = e.createObject("Player ", &holder);
  root.setTag(Tags::Player);
  // The volume through which the player receives the ball, round his feet.
  pl::BoxCollider& receive = root.addComponent<pl::BoxCollider>();
  receive.isTrigger = true;
  receive.size = Vec3(2 * kReceiveHalfWidth, 0.12f, 2 * kReceiveHalfWidth);
  receive.center = Vec3(0, 0.06f, 0);
  addViewVolume(root);
  pl::AudioSource& as = root.addComponent<pl::AudioSource>();
  PlayerController& p = root.addComponent<PlayerController>();
  p.AS = &as;

  // The volume an accepted drawn path must reach.
  p.PlayerDetector = &addTaggedVolume(e, root.transform(), "PlayerDetector", Tags::PlayerDetector, 0.14f);
  BallSpots spots = addBallSpots(e, root.transform(), kTeamBallSpot, kPenaltyBallSpot);
  p.FootBallPositionPass = spots.pass;
  p.FootBallPositionKick = spots.kick;
  p.FootBallPosition = spots.pass;
  p.LineDrawCameraPosition = &point(e, "LineDrawCameraPosition", &root.transform(), Vec3(0, 1.5f, -3)).transform();

  pl::GameObject& body = buildCharacterBody(e, root.transform(), "PlayerBody", teamKit());
  p.Playermesh = body.findChild("Mesh");
  p.RightFoot = &point(e, "RightFoot", &body.transform(), Vec3(0.04f, kFootHeight, 0)).transform();
  p.AC = &addAnimationControl(body, teamPlayerAnimator(), &p, nullptr);

  for (auto& h : buildHurdles(e, root.transform())) p.Hurdles.push_back(h);
  return p;
}

}  // namespace passline::content
