// The navigation agent: a straight walk across the ground at its speed, and its stop switch.
#include <gtest/gtest.h>

#include "platform/physics/nav_agent.h"
#include "tests/platform/physics_scene.h"

namespace pl::test {
namespace {

TEST(PhysicsNavAgent, WalksStraightAtItsSpeedKeepsItsHeightAndArrives) {
  PhysicsScene s;
  GameObject& go = s.engine.createObject("Opponent");
  go.transform().setPosition({0, 0.3f, 0});
  auto& agent = go.addComponent<NavAgent>();
  agent.speed = 0.5f;
  agent.setDestination({3, 7, 4});  // 5 units away on the ground
  s.step();  // the first frame starts the agent
  Vec3 start = go.transform().position();
  for (int i = 0; i < 100; ++i) s.step();  // 2 s: 1 unit
  Vec3 p = go.transform().position();
  EXPECT_NEAR(glm::length(p - start), 1.0f, 1e-4f);
  EXPECT_NEAR(p.x / p.z, 0.75f, 1e-4f);
  EXPECT_EQ(p.y, 0.3f);
  EXPECT_NEAR(agent.remainingDistance(), 5.0f - glm::length(Vec3(p.x, 0, p.z)), 1e-4f);

  agent.isStopped = true;
  s.step(20);
  EXPECT_EQ(go.transform().position(), p);
  EXPECT_EQ(agent.velocity(), Vec3(0.0f));

  agent.isStopped = false;
  agent.speed = 100;
  s.step(2);
  EXPECT_NEAR(go.transform().position().x, 3.0f, 1e-5f);
  EXPECT_NEAR(go.transform().position().z, 4.0f, 1e-5f);
  EXPECT_NEAR(agent.remainingDistance(), 0.0f, 1e-5f);
}

TEST(PhysicsNavAgent, WithoutADestinationItStandsStill) {
  PhysicsScene s;
  GameObject& go = s.engine.createObject("Barrel");
  auto& agent = go.addComponent<NavAgent>();
  agent.speed = 3;
  s.step(10);
  EXPECT_EQ(go.transform().position(), Vec3(0.0f));
  EXPECT_FALSE(agent.hasPath());
  log::clearLines();
  agent.setDestination({std::nanf(""), 0, 0});
  EXPECT_FALSE(agent.hasPath());
  EXPECT_TRUE(log::has(Err::NavBadDestination));
}

// An agent is not a rigid body: a walker's trigger meets a static volume only once the walker
// carries a kinematic body.
TEST(PhysicsNavAgent, AnAgentAloneIsNoBodyForTriggers) {
  PhysicsScene s;
  s.record(s.box("Volume", {0, 0, 0}, {1, 1, 1}).gameObject());
  GameObject& walker = s.engine.createObject("Opponent");
  walker.addComponent<NavAgent>().setDestination({0, 0, 5});
  walker.addComponent<SphereCollider>().isTrigger = true;
  s.record(walker);
  s.step(2);
  EXPECT_TRUE(s.take().empty());
  walker.addComponent<Rigidbody>().setKinematic(true);
  s.step();
  EXPECT_FALSE(s.take().empty());
}

}  // namespace
}  // namespace pl::test
