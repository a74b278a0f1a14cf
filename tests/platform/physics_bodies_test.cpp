// Rigid bodies: the integration formula, bouncing and coming to rest, pushing, sleeping,
// and poses written by code.
#include <gtest/gtest.h>

#include "tests/platform/physics_scene.h"

namespace pl::test {
namespace {

constexpr float kDt = 0.02f;

struct FormulaCase {
  const char* name;
  ForceMode mode;
  float drag;
  bool gravity;
  Vec3 applied;
  float mass;
  Vec3 velocityAtOnce;   // read straight after addForce
  Vec3 velocityAfter;    // after one step
};

// Named in test output by its case name (the raw bytes would include the padding).
void PrintTo(const FormulaCase& c, std::ostream* os) { *os << c.name; }

class Integration : public ::testing::TestWithParam<FormulaCase> {};

// The body starts at rest, and its position moves by the velocity after the step, not before it.
// With gravity and drag 2, the factor is 1 - 2 * 0.02 = 0.96, so x goes from 1 to 0.96 and y to
// -9.81 * 0.02 * 0.96. Drag 80 would give 1 - 1.6, which the formula clamps to 0, so the body
// stops instead of reversing.
TEST_P(Integration, VelocityAndPositionFollowTheDragFormula) {
  const FormulaCase& c = GetParam();
  PhysicsScene s;
  GameObject& go = s.object("Body", {1, 2, 3}, Body::Dynamic);
  auto& rb = *go.getComponent<Rigidbody>();
  rb.setMass(c.mass);
  rb.setDrag(c.drag);
  rb.setUseGravity(c.gravity);
  // Mass is set first because an impulse is divided by it on the spot: 4 / 2 gives 2 straight
  // away. Force and Acceleration leave the velocity alone until the step, where 100 / 2 * 0.02
  // adds 1.
  rb.addForce(c.applied, c.mode);
  EXPECT_EQ(rb.velocity(), c.velocityAtOnce);
  s.step();
  Vec3 v = rb.velocity();
  EXPECT_NEAR(v.x, c.velocityAfter.x, 1e-5f);
  EXPECT_NEAR(v.y, c.velocityAfter.y, 1e-5f);
  EXPECT_NEAR(v.z, c.velocityAfter.z, 1e-5f);
  Vec3 p = go.transform().position();
  Vec3 expected = Vec3(1, 2, 3) + c.velocityAfter * kDt;
  EXPECT_NEAR(p.x, expected.x, 1e-5f);
  EXPECT_NEAR(p.y, expected.y, 1e-5f);
  EXPECT_NEAR(p.z, expected.z, 1e-5f);
}

// v1 = (v0 + (g + F/m + a) dt) * max(0, 1 - drag dt)
INSTANTIATE_TEST_SUITE_P(
    Physics, Integration,
    ::testing::Values(
        FormulaCase{"VelocityChangeNoDrag", ForceMode::VelocityChange, 0, false, {2, 0, 0}, 3, {2, 0, 0}, {2, 0, 0}},
        FormulaCase{"VelocityChangeWithDrag", ForceMode::VelocityChange, 2, false, {1, 0, 0}, 1, {1, 0, 0},
                    {0.96f, 0, 0}},
        FormulaCase{"GravityWithDrag", ForceMode::VelocityChange, 2, true, {1, 0, 0}, 1, {1, 0, 0},
                    {0.96f, -9.81f * kDt * 0.96f, 0}},
        FormulaCase{"ImpulseDividesByMass", ForceMode::Impulse, 0, false, {0, 0, 4}, 2, {0, 0, 2}, {0, 0, 2}},
        FormulaCase{"ForceActsOverTheStep", ForceMode::Force, 0, false, {0, 100, 0}, 2, {0, 0, 0}, {0, 1, 0}},
        FormulaCase{"AccelerationIgnoresMass", ForceMode::Acceleration, 0, false, {50, 0, 0}, 5, {0, 0, 0},
                    {1, 0, 0}},
        FormulaCase{"DragBeyondOneStepStops", ForceMode::VelocityChange, 80, true, {3, 0, 0}, 1, {3, 0, 0},
                    {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsBodies, ForcesAreSpentByOneStep) {
  PhysicsScene s;
  auto& rb = *s.object("Body", {0, 0, 0}, Body::Dynamic).getComponent<Rigidbody>();
  rb.setUseGravity(false);
  rb.addForce({0, 0, 50});  // 50 N on 1 kg for one step: +1 m/s
  // Three steps tell a spent force from a lasting one, which would reach 3 m/s.
  s.step(3);
  EXPECT_NEAR(rb.velocity().z, 1.0f, 1e-5f);
}

TEST(PhysicsBodies, KinematicBodiesIgnoreGravityAndForces) {
  PhysicsScene s;
  GameObject& go = s.object("Body", {0, 1, 0}, Body::Kinematic);
  auto& rb = *go.getComponent<Rigidbody>();
  rb.addForce({10, 0, 0}, ForceMode::VelocityChange);
  s.step(5);
  EXPECT_EQ(go.transform().position(), Vec3(0, 1, 0));
  EXPECT_EQ(rb.velocity(), Vec3(0.0f));
}

// A ball dropped on the ground bounces lower each time, then rests on it and sleeps.
struct GroundCase {
  const char* name;
  std::function<void(PhysicsScene&)> makeGround;  // its top face at y = 0
};

class BounceToRest : public ::testing::TestWithParam<GroundCase> {};

TEST_P(BounceToRest, DroppedBallBouncesThenRestsOnTopAndSleeps) {
  PhysicsScene s;
  GetParam().makeGround(s);
  SphereCollider& ball = s.sphere("Ball", {0, 0.5f, 0}, 0.05f, Body::Dynamic);
  ball.material = std::make_shared<PhysicsMaterial>(PhysicsMaterial{0.6f, 0.7f});
  auto& rb = *ball.attachedRigidbody();
  int bounces = 0;
  bool falling = true;
  float lowest = 1;
  for (int i = 0; i < 400; ++i) {
    s.step();
    float vy = rb.velocity().y;
    // A bounce is a change from falling to rising faster than 0.3, and falling is updated after
    // the test, so one rise counts once: velocities of -2, 1.5, 1.2 add one. Small jitter at rest
    // stays under the threshold.
    if (falling && vy > 0.3f) ++bounces;
    falling = vy <= 0.3f;
    // Falling 0.45 brings the ball to about 3 units/s, or 0.06 in one step, which is more than its
    // radius. The lowest height after each step shows whether contact was caught in time; its
    // centre rests at 0.05 and may dip by less than 0.02.
    lowest = std::min(lowest, ball.transform().position().y);
  }
  EXPECT_GE(bounces, 2);
  EXPECT_GT(lowest, 0.05f - 0.02f) << "it never sank deep into the ground";
  EXPECT_NEAR(ball.transform().position().y, 0.05f, 0.002f);
  EXPECT_NEAR(ball.transform().position().x, 0.0f, 1e-4f);
  EXPECT_TRUE(rb.isSleeping());
  EXPECT_EQ(rb.velocity(), Vec3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, BounceToRest,
    ::testing::Values(GroundCase{"Box", [](PhysicsScene& s) { s.box("Ground", {0, -0.5f, 0}, {10, 1, 10}); }},
                      GroundCase{"ScaledBox",
                                 [](PhysicsScene& s) {
                                   s.box("Ground", {0, -0.05f, 0}, {1, 1, 1}).transform().setLocalScale({20, 0.1f, 20});
                                 }},
                      GroundCase{"BoxUnderAParent",
                                 [](PhysicsScene& s) {
                                   GameObject& pitch = s.engine.createObject("Pitch");
                                   pitch.transform().setPosition({0, -1, 0});
                                   BoxCollider& g = s.box("Ground", {0, 0, 0}, {10, 1, 10});
                                   g.transform().setParent(&pitch.transform(), false);
                                   // Written after parenting, so it is measured from Pitch: -1 +
                                   // 0.5 puts the centre at -0.5 and the top at 0.
                                   g.transform().setLocalPosition({0, 0.5f, 0});
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Solid shapes dropped on a static box settle at the height their shape gives.
struct RestCase {
  const char* name;
  std::function<Collider&(PhysicsScene&)> make;  // dropped from about y = 0.5
  float restHeight;
};

class Resting : public ::testing::TestWithParam<RestCase> {};

TEST_P(Resting, ShapeSettlesOnTheGroundWithoutDrifting) {
  PhysicsScene s;
  s.box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  Collider& c = GetParam().make(s);
  // Read after make, so the turned box is compared with its own 30 degree turn and not with no
  // rotation.
  Quat start = c.transform().rotation();
  s.step(300);
  Vec3 p = c.transform().position();
  EXPECT_NEAR(p.y, GetParam().restHeight, 0.003f);
  EXPECT_NEAR(p.x, 0, 0.01f);
  EXPECT_NEAR(p.z, 0, 0.01f);
  EXPECT_LT(angleBetween(start, c.transform().rotation()), 1.0f) << "it landed flat and should not have turned";
  EXPECT_TRUE(c.attachedRigidbody()->isSleeping());
}

// A rest height is half the extent along y: 0.2 / 2 for the box, unchanged by a turn about y; the
// radius 0.1 for a capsule lying along x; 0.8 / 2 for one standing, whose height counts its round
// ends.
INSTANTIATE_TEST_SUITE_P(
    Physics, Resting,
    ::testing::Values(
        RestCase{"Box", [](PhysicsScene& s) -> Collider& { return s.box("Piece", {0, 0.5f, 0}, {0.4f, 0.2f, 0.6f}, Body::Dynamic); }, 0.1f},
        RestCase{"TurnedBox",
                 [](PhysicsScene& s) -> Collider& {
                   BoxCollider& b = s.box("Piece", {0, 0.5f, 0}, {0.4f, 0.2f, 0.6f}, Body::Dynamic);
                   b.transform().setEulerAngles({0, 30, 0});
                   return b;
                 },
                 0.1f},
        RestCase{"CapsuleLyingDown",
                 [](PhysicsScene& s) -> Collider& { return s.capsule("Piece", {0, 0.5f, 0}, 0.1f, 0.8f, 0, Body::Dynamic); },
                 0.1f},
        RestCase{"CapsuleStanding",
                 [](PhysicsScene& s) -> Collider& { return s.capsule("Piece", {0, 0.6f, 0}, 0.1f, 0.8f, 1, Body::Dynamic); },
                 0.4f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsBodies, BoxesStackAndRest) {
  PhysicsScene s;
  s.box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  BoxCollider& low = s.box("Low", {0, 0.15f, 0}, {0.4f, 0.2f, 0.4f}, Body::Dynamic);
  // The offset of 0.05 stays well inside Low's half width of 0.2, so High is supported and should
  // keep its x. It rests at Low's top, 0.2, plus its own half height of 0.1.
  BoxCollider& high = s.box("High", {0.05f, 0.45f, 0}, {0.3f, 0.2f, 0.3f}, Body::Dynamic);
  s.step(400);
  EXPECT_NEAR(low.transform().position().y, 0.1f, 0.004f);
  EXPECT_NEAR(high.transform().position().y, 0.3f, 0.008f);
  EXPECT_NEAR(high.transform().position().x, 0.05f, 0.01f);
  EXPECT_TRUE(low.attachedRigidbody()->isSleeping());
  EXPECT_TRUE(high.attachedRigidbody()->isSleeping());
}

TEST(PhysicsBodies, SpheresMeetingHeadOnTradeVelocitiesAndKeepMomentum) {
  PhysicsScene s;
  s.world.gravity = Vec3(0.0f);
  auto elastic = std::make_shared<PhysicsMaterial>(PhysicsMaterial{0.0f, 1.0f});
  SphereCollider& a = s.sphere("A", {-0.5f, 0, 0}, 0.1f, Body::Dynamic);
  SphereCollider& b = s.sphere("B", {0.5f, 0, 0}, 0.1f, Body::Dynamic);
  a.material = b.material = elastic;
  a.attachedRigidbody()->setVelocity({2, 0, 0});
  b.attachedRigidbody()->setMass(3);
  // The surfaces start 0.8 apart and close at 2 units/s, so they meet after about 0.4 s, halfway
  // through these 40 steps.
  s.step(40);
  Vec3 va = a.attachedRigidbody()->velocity(), vb = b.attachedRigidbody()->velocity();
  // Elastic: m1 = 1 at 2, m2 = 3 at rest -> -1 and +1.
  EXPECT_NEAR(va.x, -1.0f, 0.02f);
  EXPECT_NEAR(vb.x, 1.0f, 0.02f);
  EXPECT_NEAR(va.x + 3 * vb.x, 2.0f, 1e-3f);
  EXPECT_NEAR(va.y, 0, 1e-4f);
}

TEST(PhysicsBodies, FrictionSlowsASlidingBoxAndNoFrictionDoesNot) {
  for (float friction : {0.0f, 0.5f}) {
    SCOPED_TRACE(friction);
    PhysicsScene s;
    auto mat = std::make_shared<PhysicsMaterial>(PhysicsMaterial{friction, 0.0f});
    s.box("Ground", {0, -0.5f, 0}, {40, 1, 40}).material = mat;
    BoxCollider& box = s.box("Crate", {0, 0.1f, 0}, {0.2f, 0.2f, 0.2f}, Body::Dynamic);
    box.material = mat;
    box.attachedRigidbody()->setVelocity({1, 0, 0});
    s.step(100);  // 2 s
    float vx = box.attachedRigidbody()->velocity().x;
    float x = box.transform().position().x;
    if (friction == 0) {
      EXPECT_NEAR(vx, 1.0f, 1e-3f);
      EXPECT_NEAR(x, 2.0f, 0.03f);
    } else {
      // mu g = 4.9 m/s^2 stops 1 m/s in about 0.2 s, after about 0.1 m.
      EXPECT_NEAR(vx, 0.0f, 1e-3f);
      EXPECT_NEAR(x, 0.1f, 0.03f);
    }
  }
}

TEST(PhysicsBodies, AKinematicBodyPushesADynamicOneAndIsNotPushedBack) {
  PhysicsScene s;
  s.box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  BoxCollider& pusher = s.box("Pusher", {-0.5f, 0.2f, 0}, {0.2f, 0.4f, 1.0f}, Body::Kinematic);
  SphereCollider& ball = s.sphere("Ball", {0, 0.1f, 0}, 0.1f, Body::Dynamic);
  s.step(50);
  ASSERT_TRUE(ball.attachedRigidbody()->isSleeping());
  for (int i = 0; i < 50; ++i) {  // 1 unit/s along x, moved by code
    // Moving 0.02 before each 0.02 s step gives the pusher a speed of 1. Its front starts at -0.4
    // and the ball's near side is at -0.1, so contact comes after about 15 steps and the rest are
    // spent pushing.
    pusher.transform().translate({0.02f, 0, 0});
    s.step();
  }
  float pusherFront = pusher.transform().position().x + 0.1f;
  EXPECT_NEAR(pusher.transform().position().x, 0.5f, 1e-5f) << "code alone moves a kinematic body";
  EXPECT_GE(ball.transform().position().x, pusherFront + 0.1f - 0.01f) << "the ball was pushed ahead";
  EXPECT_GT(ball.attachedRigidbody()->velocity().x, 0.5f);
}

TEST(PhysicsBodies, AKinematicBodyTeleportedByCodePushesNothing) {
  PhysicsScene s;
  s.world.gravity = Vec3(0.0f);
  SphereCollider& ball = s.sphere("Ball", {0, 0, 0}, 0.1f, Body::Dynamic);
  BoxCollider& mover = s.box("Mover", {-5, 0, 0}, {0.2f, 0.2f, 0.2f}, Body::Kinematic);
  // This step makes physics take in the mover's pose at -5, so that the next write is a jump of
  // 4.85 in one step. Read as motion, that would be over 240 units/s, which the ball must not
  // receive.
  s.step();
  mover.transform().setPosition({-0.15f, 0, 0});  // lands overlapping the ball
  s.step(10);
  EXPECT_LT(ball.attachedRigidbody()->velocity().x, 0.5f) << "moved apart gently, not flung";
  EXPECT_GE(ball.transform().position().x, -0.05f + 0.1f - 0.01f) << "but no longer inside the mover";
}

TEST(PhysicsBodies, PosesWrittenByCodeAreSeenByTheNextStep) {
  PhysicsScene s;
  s.world.gravity = Vec3(0.0f);
  SphereCollider& ball = s.sphere("Ball", {0, 0, 0}, 0.1f, Body::Dynamic);
  Transform& t = ball.transform();
  auto& rb = *ball.attachedRigidbody();
  rb.setVelocity({1, 0, 0});
  s.step();
  // The ball had moved to 0.02 by itself; after the write, one step at 1 unit/s has to carry on
  // from 5, giving 5.02.
  t.setPosition({5, 5, 5});
  s.step();
  EXPECT_NEAR(t.position().x, 5.02f, 1e-5f);
  EXPECT_NEAR(t.position().y, 5.0f, 1e-6f);

  // A static wall moved by code stops the ball where the wall now stands.
  BoxCollider& wall = s.box("Wall", {50, 5, 5}, {0.2f, 4, 4});
  wall.transform().setPosition({5.5f, 5, 5});
  // The wall's near face is at 5.5 - 0.1 = 5.4, so the ball's centre stops at 5.3. It has 0.28 to
  // go, about 14 of these 60 steps.
  s.step(60);
  EXPECT_LT(t.position().x, 5.3f + 0.002f);
  EXPECT_GT(t.position().x, 5.3f - 0.01f);
}

TEST(PhysicsBodies, ASleepingBodyWakesWhenMovedPushedOrLosingItsSupport) {
  PhysicsScene s;
  BoxCollider& ground = s.box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  BoxCollider& crate = s.box("Crate", {0, 0.1f, 0}, {0.2f, 0.2f, 0.2f}, Body::Dynamic);
  Transform& t = crate.transform();
  auto& rb = *crate.attachedRigidbody();
  s.step(50);
  ASSERT_TRUE(rb.isSleeping());

  // addForce wakes the body on the spot. Below, the new pose is written to the Transform and the
  // missing ground is found by stepping, so those two are checked after steps.
  rb.addForce({0, 0, 1}, ForceMode::VelocityChange);
  EXPECT_FALSE(rb.isSleeping());
  s.step(2);
  EXPECT_GT(t.position().z, 0.01f);
  s.step(100);
  ASSERT_TRUE(rb.isSleeping()) << "friction brings it to rest again";

  t.setPosition(t.position() + Vec3(0, 0.5f, 0));
  s.step();
  EXPECT_FALSE(rb.isSleeping()) << "lifted by code, it falls again";
  s.step(100);
  ASSERT_TRUE(rb.isSleeping());

  float restY = t.position().y;
  ground.setEnabled(false);
  s.step(10);
  EXPECT_LT(t.position().y, restY - 0.05f) << "no ground: it falls";
}

TEST(PhysicsBodies, RunsAreBitForBitRepeatable) {
  // Each call builds its own scene, so nothing is carried from one run to the next, and copies out
  // plain numbers because the transforms go when the scene does.
  auto run = [] {
    PhysicsScene s;
    s.box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    std::vector<Transform*> bodies;
    for (int i = 0; i < 12; ++i) {
      // Twelve bodies stand on a grid four wide and three deep, each 0.1 higher than the one
      // before: i = 5 gives x 0.15, z 0.15 and height 0.8. Odd ones are spheres, even ones boxes.
      float x = (i % 4) * 0.15f, z = (i / 4) * 0.15f;
      Collider& c = i % 2 ? static_cast<Collider&>(s.sphere("S", {x, 0.3f + i * 0.1f, z}, 0.07f, Body::Dynamic))
                          : static_cast<Collider&>(s.box("B", {x, 0.3f + i * 0.1f, z}, {0.1f, 0.1f, 0.1f}, Body::Dynamic));
      bodies.push_back(&c.transform());
    }
    s.step(150);
    std::vector<float> out;
    for (Transform* t : bodies) {
      Vec3 p = t->position();
      Quat q = t->rotation();
      out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
  };
  EXPECT_EQ(run(), run());
}

TEST(PhysicsBodies, BadValuesAreRefusedWithAnError) {
  PhysicsScene s;
  auto& rb = *s.object("Body", {0, 0, 0}, Body::Dynamic).getComponent<Rigidbody>();
  log::clearLines();
  rb.setMass(-2);
  EXPECT_EQ(rb.mass(), 1.0f);
  EXPECT_TRUE(log::has(Err::BodyBadSetting));
  rb.setDrag(std::nanf(""));
  EXPECT_EQ(rb.drag(), 0.0f);
  rb.addForce({std::numeric_limits<float>::infinity(), 0, 0}, ForceMode::VelocityChange);
  EXPECT_EQ(rb.velocity(), Vec3(0.0f));
  EXPECT_TRUE(log::has(Err::BodyBadVector));
  s.step();
  // An infinity that slipped into the velocity would spread to the position in this step.
  EXPECT_TRUE(std::isfinite(rb.transform().position().y));
}

TEST(PhysicsBodiesDeathTest, EnablingPhysicsWithoutAWorldIsCaught) {
  Engine e;
  log::setConsole(false);
  log::clearLines();
  // In a debug build the statement runs in a child process that has to die with this text, so its
  // log lines do not reach this process. With NDEBUG it runs here, which is why the log is checked
  // in that build alone.
  EXPECT_DEBUG_DEATH(e.createObject("Lonely").addComponent<SphereCollider>(), "No physics world");
#ifdef NDEBUG
  // Without assertions the collider stays out of physics and says why.
  EXPECT_TRUE(log::has(Err::NoPhysicsWorld));
#endif
}

}  // namespace
}  // namespace pl::test
