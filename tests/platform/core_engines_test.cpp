// Two engines in one process share nothing: each has its own objects and handles, tweens,
// physics and pose version, side by side on one thread or each on a thread of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/sequence.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/tween/tween.h"
#include "tests/platform/bit_hash.h"

namespace pl::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Kicks its ball a way the engine's dice choose, every half second, from a timed sequence;
// counts the ball's passes through the goal volume it watches.
class Kicker final : public Behaviour {
 public:
  Handle<Rigidbody> ball;
  Handle<GameObject> flag;  // a child of the kicker: a clone's kicker waves its own
  int kicks = 0;
  int goals = 0;

  void start() override { startSequence(kickEveryHalfSecond()); }
  void visitHandles(HandleVisitor& v) override { v(ball, flag); }

 private:
  Sequence kickEveryHalfSecond() {
    for (;;) {
      co_await wait(0.5f);
      if (!ball) co_return;
      Random& dice = engine().random();
      ball->addForce({dice.range(-1.5f, 1.5f), dice.range(1.0f, 3.0f), dice.range(2.0f, 5.0f)},
                     ForceMode::VelocityChange);
      ++kicks;
      if (flag) tween::rotateLocal(*flag, {0, 0, kicks % 2 ? 30.0f : -30.0f}, 0.25f);
    }
  }
};

class GoalCounter final : public Behaviour {
 public:
  Handle<Kicker> kicker;
  void visitHandles(HandleVisitor& v) override { v(kicker); }
  void onTriggerEnter(Collider&) override {
    if (kicker) ++kicker->goals;
  }
};

// A small seeded level: a pitch, a goal volume, and three kickers cloned from one template at
// places the dice choose, each with its ball, a waving flag and a tween that walks it along.
class SeededLevel {
 public:
  explicit SeededLevel(uint64_t seed) : engine_(seed) {
    engine_.addSystem<PhysicsWorld>();
    engine_.addSystem<TweenManager>();
    GameObject& pitch = engine_.createObject("Pitch");
    pitch.transform().setPosition({0, -0.5f, 0});
    pitch.addComponent<BoxCollider>().size = {30, 1, 30};
    GameObject& goal = engine_.createObject("Goal");
    goal.transform().setPosition({0, 1, 6});
    auto& goalBox = goal.addComponent<BoxCollider>();
    goalBox.size = {8, 2, 1};
    goalBox.isTrigger = true;

    GameObject& templ = engine_.createObject("KickerTemplate");
    templ.setActive(false);
    GameObject& flag = engine_.createObject("Flag", &templ.transform());
    flag.transform().setLocalPosition({0, 1.5f, 0});
    Kicker& k = templ.addComponent<Kicker>();
    k.flag = &flag;
    for (int i = 0; i < 3; ++i) {
      Random& dice = engine_.random();
      GameObject& ballObject = engine_.createObject("Ball" + std::to_string(i));
      ballObject.transform().setPosition({dice.range(-3.0f, 3.0f), 0.11f, dice.range(-2.0f, 0.0f)});
      ballObject.addComponent<SphereCollider>().radius = 0.11f;
      Rigidbody& body = ballObject.addComponent<Rigidbody>();
      body.setDrag(0.2f);
      GameObject& kicker = engine_.instantiate(templ, ballObject.transform().position() - Vec3(0, 0, 0.3f), Quat(1, 0, 0, 0));
      kicker.getComponent<Kicker>()->ball = &body;
      kicker.setActive(true);
      kickers_.push_back(kicker.getComponent<Kicker>());
      balls_.push_back(&body);
      tween::moveX(kicker, dice.range(-4.0f, 4.0f), 2.0f).setLoops(-1, LoopType::Yoyo);
    }
    goal.addComponent<GoalCounter>().kicker = kickers_[0];
  }

  Engine& engine() { return engine_; }
  void frame() {
    engine_.frame(kFrame);
    for (Rigidbody* b : balls_) {
      hash_.add(b->transform().position());
      hash_.add(b->velocity());
    }
    for (Kicker* k : kickers_) {
      hash_.add(k->transform().position());
      hash_.add(k->flag->transform().localEulerAngles());
      hash_.add(uint64_t(k->kicks) << 32 | uint64_t(k->goals));
    }
  }
  void play(int frames) {
    for (int i = 0; i < frames; ++i) frame();
  }
  uint64_t hash() const { return hash_.value; }
  const std::vector<Kicker*>& kickers() const { return kickers_; }

 private:
  Engine engine_;
  std::vector<Kicker*> kickers_;
  std::vector<Rigidbody*> balls_;
  BitHash hash_;
};

constexpr int kLevelFrames = 360;  // six seconds: a dozen kicks each

uint64_t playAlone(uint64_t seed) {
  SeededLevel level(seed);
  level.play(kLevelFrames);
  return level.hash();
}

TEST(TwoEngines, KeepTheirOwnObjectsAndHandlesWhicheverIsCurrent) {
  log::setConsole(false);
  Engine a;
  a.addSystem<PhysicsWorld>();
  Engine b;  // current from here on
  // Fresh engines hand out the same slots with the same generations: only the engine's
  // number in the id tells the two objects apart.
  GameObject& inA = a.createObject("InA");
  GameObject& inB = b.createObject("InB");
  Handle<GameObject> toA(&inA), toB(&inB);
  EXPECT_NE(toA.index(), toB.index());
  EXPECT_EQ(toA.get(), &inA);
  EXPECT_EQ(toB.get(), &inB);
  EXPECT_EQ(&inA.registry(), &a.registry());

  // A component added while the other engine is current lives in its object's engine.
  Rigidbody& body = inA.addComponent<Rigidbody>();
  EXPECT_EQ(&body.registry(), &a.registry());
  EXPECT_EQ(Handle<Rigidbody>(&body).get(), &body);

  // A clone made in b from a's template: its handles into the template name b's copies.
  GameObject& templ = a.createObject("Template");
  GameObject& flag = a.createObject("Flag", &templ.transform());
  templ.addComponent<Kicker>().flag = &flag;
  GameObject& copy = b.clone(templ);
  EXPECT_EQ(&copy.registry(), &b.registry());
  GameObject* copiedFlag = copy.getComponent<Kicker>()->flag.get();
  ASSERT_NE(copiedFlag, nullptr);
  EXPECT_EQ(copiedFlag, copy.findChild("Flag"));
  EXPECT_EQ(&copiedFlag->registry(), &b.registry());
  EXPECT_EQ(templ.getComponent<Kicker>()->flag.get(), &flag);

  // Destroying in a empties a's handles only, and a new object in the freed slot is not
  // named by them.
  const size_t liveInB = b.registry().liveCount();
  a.destroyImmediate(inA);
  EXPECT_FALSE(toA);
  EXPECT_EQ(toB.get(), &inB);
  EXPECT_EQ(b.registry().liveCount(), liveInB);
  a.createObject("Later");
  EXPECT_FALSE(toA);
}

TEST(TwoEngines, TweensByIdAndPosesStayInTheirOwnEngine) {
  log::setConsole(false);
  Engine a;
  a.addSystem<TweenManager>();
  a.addSystem<PhysicsWorld>();
  Engine b;
  b.addSystem<TweenManager>();
  float inA = 0, inB = 0;
  tween::value(a, 0, 1, 1, [&](float v) { inA = v; }).setId(7);
  tween::value(0, 1, 1, [&](float v) { inB = v; }).setId(7);  // the current engine: b
  EXPECT_EQ(tween::killId(a, 7), 1);
  EXPECT_EQ(tween::pauseId(7), 1) << "b's tween of the same id is still there";
  EXPECT_EQ(tween::resumeId(b, 7), 1);
  a.frame(0.5f);
  b.frame(0.5f);
  EXPECT_EQ(inA, 0.0f);
  EXPECT_GT(inB, 0.0f);

  // A move in one engine moves only that engine's pose version.
  GameObject& mover = a.createObject("Mover");
  const uint64_t before = b.poseVersion();
  const uint64_t beforeA = a.poseVersion();
  mover.transform().setPosition({1, 2, 3});
  mover.setLayer(3);
  EXPECT_GT(a.poseVersion(), beforeA);
  EXPECT_EQ(b.poseVersion(), before);
}

// Frame by frame, turn about, on one thread: each level plays as it does alone.
TEST(TwoEngines, InterleavedOnOneThreadEachPlaysAsAlone) {
  log::setConsole(false);
  const uint64_t alone7 = playAlone(7), alone8 = playAlone(8);
  EXPECT_NE(alone7, alone8) << "the seed decides the level";
  SeededLevel first(7), second(8);
  for (int i = 0; i < kLevelFrames; ++i) {
    first.frame();
    second.frame();
  }
  EXPECT_EQ(first.hash(), alone7);
  EXPECT_EQ(second.hash(), alone8);
  EXPECT_GT(first.kickers()[0]->kicks, 5);
}

// Two levels of one seed at once on two threads end where one alone ends.
TEST(TwoEngines, OnTwoThreadsTheSameSeedGivesTheSameResultsAsAlone) {
  log::setConsole(false);
  const uint64_t alone = playAlone(11);
  uint64_t onThread[2] = {};
  std::vector<std::thread> threads;
  for (int t = 0; t < 2; ++t) threads.emplace_back([&onThread, t] { onThread[t] = playAlone(11); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(onThread[0], alone);
  EXPECT_EQ(onThread[1], alone);
  EXPECT_FALSE(Engine::hasCurrent()) << "a thread's engines are not this thread's current engine";
}

// The engine that ends first may be either: the current engine is always a live one.
TEST(TwoEngines, EndingInAnyOrderLeavesALiveCurrentEngine) {
  auto a = std::make_unique<Engine>();
  auto b = std::make_unique<Engine>();
  auto c = std::make_unique<Engine>();
  b.reset();  // the middle one
  EXPECT_EQ(&Engine::current(), c.get());
  c.reset();
  EXPECT_EQ(&Engine::current(), a.get());
  GameObject& go = Engine::current().createObject("AfterTheOthers");
  EXPECT_EQ(&go.registry(), &a->registry());
  a.reset();
  EXPECT_FALSE(Engine::hasCurrent());
}

// A scene's manager: it provides itself when it wakes and withdraws when it is destroyed, as
// the game's managers do; `first` keeps the one that woke first instead.
class Referee final : public Behaviour {
 public:
  bool first = false;
  int calls = 0;
  void awake() override {
    if (first) services().provideIfAbsent(*this);
    else services().provide(*this);
  }
  void onDestroy() override { services().withdraw(*this); }
};

// A behaviour that finds the referee through its own engine, whichever engine is current.
class Player final : public Behaviour {
 public:
  void update() override {
    if (Referee* r = service<Referee>()) ++r->calls;
  }
};

// The same, through a helper that has no component to ask: the game's free look-up.
class Helper final : public Behaviour {
 public:
  void update() override {
    if (Referee* r = pl::service<Referee>()) ++r->calls;
  }
};

Referee& addReferee(Engine& e, const char* name, bool first = false) {
  Engine::BuildScope scope(e);
  auto& r = e.createObject(name).addComponent<Referee>();
  r.first = first;
  return r;
}

// A reload makes the new manager before the old one goes: the newer wins, and the older's
// destruction does not take it away; a first-wins manager keeps its place against a copy.
TEST(EngineServices, TheNewestManagerServesUntilItIsDestroyed) {
  Engine e;
  EXPECT_EQ(e.services().find<Referee>(), nullptr);
  Referee& old = addReferee(e, "Old");
  EXPECT_EQ(e.services().find<Referee>(), &old);
  Referee& fresh = addReferee(e, "Fresh");
  EXPECT_EQ(e.services().find<Referee>(), &fresh);
  e.destroy(old.gameObject());
  e.frame(kFrame);
  EXPECT_EQ(e.services().find<Referee>(), &fresh);
  e.destroy(fresh.gameObject());
  e.frame(kFrame);
  EXPECT_EQ(e.services().find<Referee>(), nullptr);

  Referee& kept = addReferee(e, "Kept", true);
  addReferee(e, "Copy", true);
  EXPECT_EQ(e.services().find<Referee>(), &kept);
}

// Each engine's behaviours reach their own engine's manager, even while another engine is the
// thread's current one, and on two threads at once.
TEST(EngineServices, EachEngineFindsOnlyItsOwnManagers) {
  auto play = [](Engine& e, Referee& r) {
    {
      Engine::BuildScope scope(e);
      e.createObject("Player").addComponent<Player>();
    }
    for (int i = 0; i < 10; ++i) e.frame(kFrame);
    return r.calls;
  };
  Engine first;
  Referee& firstRef = addReferee(first, "Referee");
  Engine second;  // now the current one, without a referee
  EXPECT_EQ(second.services().find<Referee>(), nullptr);
  EXPECT_EQ(play(first, firstRef), 10);
  EXPECT_EQ(pl::service<Referee>(), nullptr) << "the current engine has none";

  int calls[2] = {};
  std::vector<std::thread> threads;
  for (int t = 0; t < 2; ++t)
    threads.emplace_back([&calls, &play, t] {
      Engine e;
      calls[t] = play(e, addReferee(e, "Referee"));
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(calls[0], 10);
  EXPECT_EQ(calls[1], 10);
  EXPECT_EQ(firstRef.calls, 10);
}

// Code without a component of its own, run in an engine's frame, finds that engine's managers,
// not those of a newer engine beside it; outside every frame the newest engine answers.
TEST(EngineServices, AFreeLookUpInAFrameFindsTheFramingEnginesManager) {
  Engine first;
  Referee& firstRef = addReferee(first, "Referee");
  {
    Engine::BuildScope scope(first);
    first.createObject("Helper").addComponent<Helper>();
  }
  Engine second;
  Referee& secondRef = addReferee(second, "Referee");
  for (int i = 0; i < 10; ++i) first.frame(kFrame);
  EXPECT_EQ(firstRef.calls, 10);
  EXPECT_EQ(secondRef.calls, 0);
  EXPECT_EQ(pl::service<Referee>(), &secondRef);
}

// A manager that the caller cannot do without ends the program with an error that names it.
TEST(EngineServicesDeathTest, AMissingManagerIsNamed) {
  Engine e;
  EXPECT_DEATH(e.services().get<Referee>(), "E106 service-missing: No pl::test::.*Referee is provided");
}

}  // namespace
}  // namespace pl::test
