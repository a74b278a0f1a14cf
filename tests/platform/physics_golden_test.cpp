// The physics results pinned: a fixed scene stepped a fixed number of times, every body's pose
// and velocity and every trigger event reduced to one hash. A change to the solver, the
// integration or the trigger order changes the hash; if the change is meant, pin the new value
// that the failure prints.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

#include "tests/platform/bit_hash.h"
#include "tests/platform/physics_scene.h"

namespace pl::test {
namespace {

uint64_t runFixedScene() {
  PhysicsScene s;
  s.box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  std::vector<Rigidbody*> bodies;
  // A small stack, a ball thrown at it, a tumbling capsule and a kinematic sweeper.
  for (int i = 0; i < 3; ++i)
    bodies.push_back(s.box("Crate" + std::to_string(i), {0, 0.25f + 0.5f * i, 2}, {0.5f, 0.5f, 0.5f}, Body::Dynamic)
                         .gameObject()
                         .getComponent<Rigidbody>());
  SphereCollider& ball = s.sphere("Ball", {0, 0.3f, -2}, 0.11f, Body::Dynamic);
  Rigidbody& ballBody = *ball.gameObject().getComponent<Rigidbody>();
  ballBody.setDrag(0.1f);
  ballBody.addForce({0, 2.5f, 6}, ForceMode::VelocityChange);
  bodies.push_back(&ballBody);
  CapsuleCollider& cap = s.capsule("Capsule", {1.5f, 1.2f, 0}, 0.15f, 0.8f, 0, Body::Dynamic);
  cap.transform().setEulerAngles({0, 30, 20});
  bodies.push_back(cap.gameObject().getComponent<Rigidbody>());
  SphereCollider& sweeper = s.sphere("Sweeper", {-3, 0.2f, 0}, 0.3f, Body::Kinematic);
  s.record(s.box("Goal", {0, 0.5f, 3.2f}, {2, 1, 0.4f}, Body::None, true).gameObject());
  s.record(sweeper.gameObject());

  BitHash h;
  for (int step = 0; step < 240; ++step) {
    sweeper.transform().setPosition({-3 + 0.025f * step, 0.2f, 0});
    s.step();
    for (const Rigidbody* b : bodies) {
      h.add(b->transform().position());
      h.add(b->transform().rotation());
      h.add(b->velocity());
      h.add(b->angularVelocity());
    }
    for (const std::string& e : s.take()) h.add(e);
  }
  return h.value;
}

constexpr uint64_t kPinned = 0xf85506ed72b0823ull;

TEST(PhysicsGolden, AFixedSceneGivesThePinnedResults) {
  const uint64_t got = runFixedScene();
  EXPECT_EQ(got, runFixedScene()) << "two runs of one scene differ: the physics is not deterministic";
  EXPECT_EQ(got, kPinned) << "the physics results changed; if that is meant, pin kPinned = 0x" << std::hex << got
                          << " in " << __FILE__;
}

// Each on its own thread, with its own engine, two runs of the scene at once still give the
// pinned results: nothing of one engine's physics is kept where the other writes.
TEST(PhysicsGolden, TwoEnginesOnTwoThreadsBothGiveThePinnedResults) {
  uint64_t got[2] = {};
  std::thread other([&got] { got[1] = runFixedScene(); });
  got[0] = runFixedScene();
  other.join();
  EXPECT_EQ(got[0], kPinned);
  EXPECT_EQ(got[1], kPinned);
}

}  // namespace
}  // namespace pl::test
