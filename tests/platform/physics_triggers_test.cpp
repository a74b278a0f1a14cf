// Trigger enter/stay/exit: which pairs report, to whom, and what switching things off does.
#include <gtest/gtest.h>

#include <functional>

#include "tests/platform/core_recorder.h"
#include "tests/platform/physics_scene.h"

namespace pl::test {
namespace {

using Events = std::vector<std::string>;

// A kinematic ball moved by code through a volume, one step per frame.
struct VolumeCase {
  const char* name;
  std::function<Collider&(PhysicsScene&)> makeVolume;  // at the origin
};

class TriggerVolumes : public ::testing::TestWithParam<VolumeCase> {};

// The first step of an overlap sends an enter and a stay, later ones a stay, and the first step
// apart an exit alone. Within one kind of event the collider created first hears first, which puts
// Volume ahead of Ball.
TEST_P(TriggerVolumes, KinematicBallPassingThroughGetsEnterStaysThenExitOnBothSides) {
  PhysicsScene s;
  Collider& volume = GetParam().makeVolume(s);
  s.record(volume.gameObject());
  SphereCollider& ball = s.sphere("Ball", {-2, 0, 0}, 0.1f, Body::Kinematic);
  s.record(ball.gameObject());

  s.step();
  EXPECT_TRUE(s.take().empty()) << "apart: nothing to report";

  ball.transform().setPosition({-0.3f, 0, 0});  // code's write is seen by the next step
  s.step();
  EXPECT_EQ(s.take(), (Events{"Volume enter Ball", "Ball enter Volume", "Volume stay Ball", "Ball stay Volume"}));

  ball.transform().setPosition({0.2f, 0, 0});
  s.step(2);
  EXPECT_EQ(s.take(), (Events{"Volume stay Ball", "Ball stay Volume", "Volume stay Ball", "Ball stay Volume"}));

  ball.transform().setPosition({2, 0, 0});
  s.step();
  EXPECT_EQ(s.take(), (Events{"Volume exit Ball", "Ball exit Volume"}));
  s.step();
  EXPECT_TRUE(s.take().empty()) << "exit is sent once";
}

// Along the ball's path each volume spans at least x -0.3 to 0.3 and less than 1.9 either way, so
// one set of positions fits them: -2 and 2 are clear, -0.3 and 0.2 overlap.
INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerVolumes,
    ::testing::Values(
        VolumeCase{"StaticBox",
                   [](PhysicsScene& s) -> Collider& { return s.box("Volume", {0, 0, 0}, {0.6f, 0.6f, 0.6f}, Body::None, true); }},
        VolumeCase{"KinematicSphere",
                   [](PhysicsScene& s) -> Collider& { return s.sphere("Volume", {0, 0, 0}, 0.3f, Body::Kinematic, true); }},
        VolumeCase{"StaticCapsuleAcross",
                   [](PhysicsScene& s) -> Collider& { return s.capsule("Volume", {0, 0, 0}, 0.3f, 3.0f, 2, Body::None, true); }},
        VolumeCase{"RotatedScaledBox",
                   [](PhysicsScene& s) -> Collider& {
                     BoxCollider& b = s.box("Volume", {0, 0, 0}, {1, 1, 1}, Body::None, true);
                     b.transform().setEulerAngles({0, 45, 0});
                     b.transform().setLocalScale({0.6f, 0.6f, 0.6f});
                     return b;
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// Each overlapping pair lacks one ingredient: at the origin there is a trigger but no body, at x 5
// a body but no trigger. The distance keeps the two pairs from meeting and supplying what the
// other lacks.
TEST(PhysicsTriggers, PairsWithoutABodyOrWithoutATriggerStaySilent) {
  PhysicsScene s;
  s.record(s.box("StaticTrigger", {0, 0, 0}, {1, 1, 1}, Body::None, true).gameObject());
  s.record(s.sphere("StaticBall", {0, 0, 0}, 0.2f).gameObject());  // static: no body anywhere
  s.record(s.box("SolidA", {5, 0, 0}, {1, 1, 1}, Body::Kinematic).gameObject());
  s.record(s.box("SolidB", {5, 0, 0}, {1, 1, 1}).gameObject());  // no trigger in the pair
  s.step(2);
  EXPECT_TRUE(s.take().empty());
}

TEST(PhysicsTriggers, TwoTriggersReportWhenOneHasABody) {
  PhysicsScene s;
  s.record(s.sphere("A", {0, 0, 0}, 0.5f, Body::Kinematic, true).gameObject());
  // The centres are 0.5 apart and the radii add up to 1. A's body is enough for both sides to be
  // told.
  s.record(s.sphere("B", {0.5f, 0, 0}, 0.5f, Body::None, true).gameObject());
  s.step();
  EXPECT_EQ(s.take(), (Events{"A enter B", "B enter A", "A stay B", "B stay A"}));
}

TEST(PhysicsTriggers, LayersThatDoNotCollideDoNotTrigger) {
  PhysicsScene s;
  Collider& v = s.box("Volume", {0, 0, 0}, {1, 1, 1}, Body::None, true);
  v.gameObject().setLayer(3);
  s.record(v.gameObject());
  Collider& ball = s.sphere("Ball", {0, 0, 0}, 0.1f, Body::Kinematic);
  ball.gameObject().setLayer(5);
  s.world.setLayerCollision(3, 5, false);
  s.step();
  EXPECT_TRUE(s.take().empty());
  // The layers are named in the reverse order here: the setting belongs to the pair, not to a
  // direction. Only the volume is recorded, so its side alone appears.
  s.world.setLayerCollision(5, 3, true);
  s.step();
  EXPECT_EQ(s.take(), (Events{"Volume enter Ball", "Volume stay Ball"}));
}

// Ways to take a collider out mid-overlap, and to bring it back.
struct SwitchCase {
  const char* name;
  bool onVolume;  // switch the volume's side instead of the ball's
  // Called with false and later with true on the same collider, so the second call may rely on
  // what the first one set up.
  std::function<void(Collider&, bool on)> toggle;
};

class TriggerSwitching : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(TriggerSwitching, SwitchedOffMidOverlapSendsNoExitAndOnAgainSendsANewEnter) {
  PhysicsScene s;
  Collider& volume = s.box("Volume", {0, 0, 0}, {1, 1, 1}, Body::None, true);
  s.record(volume.gameObject());
  Collider& ball = s.sphere("Ball", {0, 0, 0}, 0.1f, Body::Kinematic);
  s.record(ball.gameObject());
  Collider& switched = GetParam().onVolume ? volume : ball;
  s.step(2);
  s.take();

  GetParam().toggle(switched, false);
  s.step(3);
  EXPECT_TRUE(s.take().empty()) << "no exit and no stay while off";
  // The pair is forgotten, not just silent, which is why switching back on gives an enter before
  // the stay.
  EXPECT_EQ(s.world.triggerPairCount(), 0u);

  GetParam().toggle(switched, true);
  s.step();
  EXPECT_EQ(s.take(), (Events{"Volume enter Ball", "Ball enter Volume", "Volume stay Ball", "Ball stay Volume"}));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerSwitching,
    ::testing::Values(
        SwitchCase{"BallColliderOff", false, [](Collider& c, bool on) { c.setEnabled(on); }},
        SwitchCase{"VolumeColliderOff", true, [](Collider& c, bool on) { c.setEnabled(on); }},
        SwitchCase{"BallObjectDeactivated", false, [](Collider& c, bool on) { c.gameObject().setActive(on); }},
        SwitchCase{"VolumeParentDeactivated", true,
                   [](Collider& c, bool on) {
                     // The volume hangs under a holder object; deactivating the holder takes it out.
                     GameObject* holder = c.gameObject().parentObject();
                     // The first call, switching off, finds no parent and creates the holder; the
                     // second finds that holder and switches it on again. Without the lookup the
                     // second call would leave the volume under an inactive parent.
                     if (!holder) {
                       holder = &c.engine().createObject("Holder");
                       c.transform().setParent(&holder->transform());
                     }
                     holder->setActive(on);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// The surviving side is not told of the loss, so code that pairs each enter with an exit cannot
// count on one after a destroy.
TEST(PhysicsTriggers, ADestroyedColliderSendsNoExit) {
  PhysicsScene s;
  s.record(s.box("Volume", {0, 0, 0}, {1, 1, 1}, Body::None, true).gameObject());
  Collider& ball = s.sphere("Ball", {0, 0, 0}, 0.1f, Body::Kinematic);
  s.step();
  s.take();
  s.engine.destroy(ball.gameObject());
  s.step();
  EXPECT_EQ(s.take(), (Events{"Volume stay Ball"})) << "destruction waits for the end of the frame";
  s.step(3);
  EXPECT_TRUE(s.take().empty());
}

// A callback goes to the collider's own object and then to the object holding its body. It passes
// the other side's collider, not its body, so the volume hears of BallShape and not of BallRoot. A
// disabled behaviour is still told.
TEST(PhysicsTriggers, CallbacksReachDisabledBehavioursAndTheBodysObject) {
  PhysicsScene s;
  // The ball's body sits on a parent; its collider is a child object.
  GameObject& root = s.object("BallRoot", {0, 0, 0}, Body::Kinematic);
  GameObject& child = s.engine.createObject("BallShape", &root.transform());
  child.addComponent<SphereCollider>().radius = 0.1f;
  s.record(root).setEnabled(false);
  s.record(child);
  GameObject& volume = s.box("Volume", {0, 0, 0}, {1, 1, 1}, Body::None, true).gameObject();
  s.record(volume).setEnabled(false);
  s.step();
  // The ball's collider came first, so its side hears first.
  EXPECT_EQ(s.take(), (Events{"BallShape enter Volume", "BallRoot enter Volume", "Volume enter BallShape",
                              "BallShape stay Volume", "BallRoot stay Volume", "Volume stay BallShape"}));
  EXPECT_EQ(child.getComponent<Collider>()->attachedRigidbody(), root.getComponent<Rigidbody>());
}

TEST(PhysicsTriggers, AClonedTemplateJoinsOnlyWhenActiveAndMovesWithItsOwnBody) {
  PhysicsScene s;
  s.record(s.box("Volume", {0, 0, 0}, {1, 1, 1}, Body::None, true).gameObject());
  GameObject& templ = s.sphere("Ball", {0, 0, 0}, 0.1f, Body::Kinematic).gameObject();
  templ.setActive(false);
  // The copy is inactive because its template is, so it can be placed and set up before physics
  // sees it.
  GameObject& copy = s.engine.clone(templ);
  auto* collider = copy.getComponent<SphereCollider>();
  EXPECT_FALSE(collider->registered());
  EXPECT_EQ(collider->attachedRigidbody(), nullptr) << "an inactive clone is not in physics, nor is its body";
  s.step();
  EXPECT_TRUE(s.take().empty());
  copy.setActive(true);
  // Activation attaches the collider to the copy's own body at once, before a step runs.
  EXPECT_EQ(collider->attachedRigidbody(), copy.getComponent<Rigidbody>());
  s.step();
  EXPECT_EQ(s.take(), (Events{"Volume enter Ball", "Volume stay Ball"}));
  EXPECT_EQ(s.world.bodyCount(), 1u);
}

TEST(PhysicsTriggers, CollidersOfOneBodyDoNotTriggerEachOther) {
  PhysicsScene s;
  GameObject& root = s.object("Root", {0, 0, 0}, Body::Kinematic);
  // This trigger and the child's solid box overlap and have a body, so sharing that body is what
  // keeps them silent.
  root.addComponent<SphereCollider>().isTrigger = true;
  GameObject& child = s.engine.createObject("Part", &root.transform());
  child.addComponent<BoxCollider>();
  s.record(root);
  s.step();
  EXPECT_TRUE(s.take().empty());
}

// A re-parent moves a collider's subtree to the nearest body above it: a hurdle part detached
// from its kinematic owner, a static volume put under a kinematic player.
TEST(PhysicsTriggers, AReparentedColliderMovesWithTheNearestBodyAboveAndKeepsItsPairs) {
  PhysicsScene s;
  GameObject& player = s.object("Player", {0, 0, 0}, Body::Kinematic);
  GameObject& part = s.engine.createObject("Part", &player.transform());
  Collider& partTrigger = part.addComponent<SphereCollider>();
  partTrigger.isTrigger = true;
  s.record(player);
  s.record(part);
  Collider& ball = s.sphere("Ball", {0, 0, 0}, 0.1f, Body::Kinematic);
  s.record(ball.gameObject());
  Collider& wall = s.box("Wall", {5, 0, 0}, {1, 1, 1});  // static, solid: nothing to report alone
  s.record(wall.gameObject());
  // The post overlaps the wall, but neither has a body, so the pair stays silent until the post is
  // put under the player.
  Collider& post = s.box("Post", {5, 0, 0}, {0.2f, 0.2f, 0.2f}, Body::None, true);
  s.record(post.gameObject());
  s.step();
  s.take();

  // The part is static from here on, but the ball's own body still qualifies the pair, so it goes
  // on with a stay and no new enter.
  part.transform().setParent(nullptr);
  EXPECT_EQ(partTrigger.attachedRigidbody(), nullptr) << "detached from the player: static";
  s.step();
  EXPECT_EQ(s.take(), (Events{"Part stay Ball", "Ball stay Part"}))
      << "no exit, and the player no longer hears its former part";

  // Re-parenting keeps the world pose, so the post stays at x 5 inside the wall although the
  // player stands at 0. The player's body now makes the pair report, and the player hears of it
  // after the post.
  post.transform().setParent(&player.transform());
  EXPECT_EQ(post.attachedRigidbody(), player.getComponent<Rigidbody>());
  s.step();
  EXPECT_EQ(s.take(), (Events{"Part stay Ball", "Ball stay Part", "Wall enter Post", "Post enter Wall",
                              "Player enter Wall", "Wall stay Post", "Post stay Wall", "Player stay Wall"}))
      << "a static volume under a kinematic body now reports against static colliders";

  // A whole subtree: the post's body is now the nearest one above, wherever the post hangs.
  GameObject& holder = s.engine.createObject("Holder");
  holder.transform().setPosition({5, 0, 0});
  // Under the holder the post has no body above it until the holder itself gets a parent. The next
  // two moves therefore change the body of a collider two levels down, and the change shows
  // without a step.
  post.transform().setParent(&holder.transform());
  holder.transform().setParent(&player.transform());
  EXPECT_EQ(post.attachedRigidbody(), player.getComponent<Rigidbody>());
  holder.transform().setParent(&ball.transform());
  EXPECT_EQ(post.attachedRigidbody(), ball.gameObject().getComponent<Rigidbody>());
}

// Trigger callbacks come in a phase of their own after every system has simulated the step,
// so game code never runs inside a simulation.
TEST(PhysicsTriggers, CallbacksComeAfterEverySystemHasSimulatedTheStep) {
  PhysicsScene s;
  // The recorder writes to the scene's own list, so phases and trigger events stand interleaved in
  // the order they happened.
  s.engine.addSystem<pltest::PhaseRecorder>(&s.events);  // installed after the physics world
  s.record(s.box("Volume", {0, 0, 0}, {1, 1, 1}, Body::None, true).gameObject());
  s.sphere("Ball", {0, 0, 0}, 0.1f, Body::Kinematic);
  s.step();
  Events seen;
  // Only the events of the fixed step are kept; from the first sys.input entry on, the rest of the
  // frame is ignored.
  for (const std::string& e : s.take())
    if (e.rfind("sys.input", 0) == 0) break;
    else seen.push_back(e);
  EXPECT_EQ(seen, (Events{"sys.simulate", "Volume enter Ball", "Volume stay Ball", "sys.stepEvents"}));
}

// Game code in callbacks may switch off, destroy, move or add colliders; delivery goes on
// from its own list and skips what is gone.
class Meddler : public Behaviour {
 public:
  std::function<void(Collider&)> onEnter;
  explicit Meddler(std::function<void(Collider&)> f) : onEnter(std::move(f)) {}
  void onTriggerEnter(Collider& other) override { onEnter(other); }
};

TEST(PhysicsTriggers, ACallbackSwitchingOffTheOtherColliderStopsItsRemainingEvents) {
  PhysicsScene s;
  GameObject& volume = s.box("Volume", {0, 0, 0}, {1, 1, 1}, Body::None, true).gameObject();
  // Behaviours of one object are called in the order they were added. The meddler stands before
  // the recorder, so by the recorder's turn the ball is off and even the volume's own enter is
  // skipped.
  volume.addComponent<Meddler>([](Collider& other) { other.setEnabled(false); });
  s.record(volume);
  Collider& ball = s.sphere("Ball", {0, 0, 0}, 0.1f, Body::Kinematic);
  s.record(ball.gameObject());
  s.step();
  EXPECT_TRUE(s.take().empty()) << "the meddler came first and switched the ball off";
  EXPECT_FALSE(ball.registered());
}

TEST(PhysicsTriggers, CallbacksMayAddDestroyAndMoveCollidersSafely) {
  PhysicsScene s;
  PhysicsScene* scene = &s;
  GameObject& volume = s.box("Volume", {0, 0, 0}, {1, 1, 1}, Body::None, true).gameObject();
  // Runs once for each ball, so the first call has already grown the tables when the second enter
  // is delivered. The 2 * 300 extras remain, and with the volume that makes 601 colliders once
  // both balls are gone.
  volume.addComponent<Meddler>([scene](Collider& other) {
    // Enough new colliders to make the world's tables grow mid-delivery.
    for (int i = 0; i < 300; ++i) scene->sphere("Extra", {50.0f + i, 0, 0}, 0.1f);
    // The ball moves out at once, but destruction waits for the end of the frame, so the object
    // still exists when this callback returns.
    other.transform().setPosition({10, 0, 0});
    scene->engine.destroy(other.gameObject());
  });
  s.record(volume);
  s.sphere("Ball", {0, 0, 0}, 0.1f, Body::Kinematic);
  s.sphere("Ball2", {0.2f, 0, 0}, 0.1f, Body::Kinematic);
  s.step(3);
  Events ev = s.take();
  ASSERT_GE(ev.size(), 2u);
  EXPECT_EQ(ev[0], "Volume enter Ball");
  EXPECT_EQ(s.world.colliderCount(), 1u + 600u);
  EXPECT_EQ(s.engine.find("Ball"), nullptr);
}

TEST(PhysicsTriggers, EventOrderIsTheSameOnEveryRun) {
  auto run = [] {
    PhysicsScene s;
    // The volumes are 0.6 wide at a spacing of 0.5, so neighbours overlap by 0.1 and the ball can
    // be in two at once, where an unstable order would show.
    for (int i = 0; i < 6; ++i)
      s.record(s.box("V" + std::to_string(i), {i * 0.5f, 0, 0}, {0.6f, 1, 1}, Body::None, true).gameObject());
    SphereCollider& ball = s.sphere("Ball", {-1, 0, 0}, 0.2f, Body::Kinematic);
    Events all;
    for (int k = 0; k < 20; ++k) {
      ball.transform().translate({0.2f, 0, 0});
      s.step();
      for (auto& e : s.take()) all.push_back(e);
    }
    return all;
  };
  Events first = run();
  // Guards the comparison below, since two empty runs would also be equal.
  EXPECT_GT(first.size(), 20u);
  EXPECT_EQ(first, run());
}

}  // namespace
}  // namespace pl::test
