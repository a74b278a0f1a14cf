// Animator lifecycle: asset swaps, deactivation, cloning, and events that tear things down.
#include <algorithm>
#include <cmath>

#include "tests/platform/anim_fixture.h"

namespace {

using animtest::AnimScene;
using animtest::clip;

// Exercises what becomes of an Animator's parameters, state and clip time when something other
// than playback touches it: a new asset, being switched off and on, cloning, bad input, or an
// event handler that changes the scene. The fixture's engine advances 0.1 s per frame by default,
// and results are read from the animator, the EventRecorder beside it and the global log. That log
// keeps its lines between calls, so it is cleared where an earlier line could satisfy a later
// check.
std::shared_ptr<pl::AnimatorAsset> keeperAsset() {
  auto a = std::make_shared<pl::AnimatorAsset>("Keeper");
  // Both defaults differ from zero and false, so a swap that merely blanked the parameters would
  // be noticed.
  a->addInteger("Phase", 2);
  a->addBool("Base", true);
  a->addState("Dive", clip("dive", 1, false, "dive"));
  a->addState("Stand", clip("stand", 1, true, "idle"));
  a->setDefaultState("Stand");
  return a;
}

TEST_F(AnimScene, SwappingTheAssetStartsFromTheNewAssetsDefaults) {
  auto body = makeBody();
  body.anim->setInteger("Phase", 4);
  // Strafe 2 matches no transition, so Run still wins through Phase 4; the value is there to be
  // lost in the swap.
  body.anim->setInteger("Strafe", 2);
  frames(3);
  ASSERT_EQ(body.anim->currentState(), "Run");
  body.anim->setSpeed(0.85f);
  body.anim->setApplyRootMotion(true);

  body.anim->setAsset(keeperAsset());
  EXPECT_EQ(body.anim->currentState(), "Stand");
  EXPECT_EQ(body.anim->stateTime(), 0);
  EXPECT_EQ(body.anim->getInteger("Phase"), 2);
  EXPECT_TRUE(body.anim->getBool("Base"));
  // Playback speed and the root-motion switch belong to the animator, not the asset.
  EXPECT_FLOAT_EQ(body.anim->speed(), 0.85f);
  EXPECT_TRUE(body.anim->applyRootMotion());
  pl::log::clearLines();
  // The new asset has no Strafe: the read gives 0, not the old 2, and logs the name.
  EXPECT_EQ(body.anim->getInteger("Strafe"), 0);
  EXPECT_TRUE(pl::log::has(pl::Err::AnimParamUnknown));
  EXPECT_TRUE(pl::log::contains("'Strafe'"));
}

enum class Off { Parent, Body, Component };

void PrintTo(Off o, std::ostream* os) {
  *os << (o == Off::Parent ? "parent deactivated" : o == Off::Body ? "body deactivated" : "animator disabled");
}

class AnimDeactivate : public AnimScene, public ::testing::WithParamInterface<Off> {};

TEST_P(AnimDeactivate, SwitchingOffForgetsParametersStateAndTime) {
  auto& root = engine.createObject("Opponent");
  pl::GameObject& go = engine.createObject("Body", &root.transform());
  auto& anim = go.addComponent<pl::Animator>(animtest::characterAsset());
  anim.setInteger("Phase", 4);
  // Run's rule stands before BaseHit's in the asset, so Phase 4 wins although Base is set as well.
  anim.setBool("Base", true);
  anim.setSpeed(2);
  frames(3);
  ASSERT_EQ(anim.currentState(), "Run");
  auto set = [&](bool on) {
    switch (GetParam()) {
      case Off::Parent: root.setActive(on); break;
      case Off::Body: go.setActive(on); break;
      case Off::Component: anim.setEnabled(on); break;
    }
  };
  set(false);
  frames(2);  // a switched-off animator does not advance
  set(true);
  // Checked before another frame runs: switching on already shows the defaults, while the speed of
  // 2 survives.
  EXPECT_EQ(anim.currentState(), "Idle");
  EXPECT_EQ(anim.stateTime(), 0);
  EXPECT_EQ(anim.getInteger("Phase"), 0);
  EXPECT_FALSE(anim.getBool("Base"));
  EXPECT_FLOAT_EQ(anim.speed(), 2);
  frames(1);
  EXPECT_EQ(anim.currentState(), "Idle");
  // One 0.1 s frame at speed 2 gives 0.2, counted from zero and not from the time before switching
  // off.
  EXPECT_NEAR(anim.stateTime(), 0.2, 1e-6);
  EXPECT_EQ(system().animatorCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Ways, AnimDeactivate, ::testing::Values(Off::Parent, Off::Body, Off::Component));

TEST_F(AnimScene, WritesMadeWhileTheBodyWakesUpAreKept) {
  // An opponent's own enable hook asks for an animation before its child body is enabled.
  struct Requester : pl::Behaviour {
    pl::Handle<pl::Animator> body;
    void onEnable() override {
      if (body) body->setInteger("Phase", 4);
    }
  };
  auto& root = engine.createObject("Opponent");
  pl::GameObject& go = engine.createObject("Body", &root.transform());
  auto& anim = go.addComponent<pl::Animator>(animtest::characterAsset());
  // Requester joins an inactive root, so its body handle is set before the root is switched on and
  // the enable hook finds an animator to write to.
  root.setActive(false);
  root.addComponent<Requester>().body = &anim;
  root.setActive(true);
  frames(1);
  EXPECT_EQ(anim.currentState(), "Run");
}

TEST_F(AnimScene, AClonedBodyCarriesTheAnimatorAndHearsItsOwnEvents) {
  auto templ = makeBody("Template");
  templ.anim->setInteger("Phase", 1);
  templ.go->setActive(false);
  pl::GameObject& copy = engine.clone(*templ.go);
  copy.setActive(true);
  auto* anim = copy.getComponent<pl::Animator>();
  ASSERT_NE(anim, nullptr);
  // Deactivating the template forgot its parameters before it was copied.
  EXPECT_EQ(anim->getInteger("Phase"), 0);
  anim->setInteger("Phase", 1);
  // Six frames reach 0.6 s, just past KickIt at 0.5 s, so one event is due.
  frames(6);
  EXPECT_EQ(copy.getComponent<animtest::EventRecorder>()->heard, std::vector<std::string>{"KickIt"});
  EXPECT_TRUE(templ.rec->heard.empty());
}

TEST_F(AnimScene, UnknownOrMistypedParametersWarnOnceAndChangeNothing) {
  auto body = makeBody();
  for (int i = 0; i < 3; ++i) {
    body.anim->setInteger("Phsae", 1);
    body.anim->setBool("Phase", true);
  }
  EXPECT_EQ(body.anim->getInteger("Base"), 0);
  EXPECT_EQ(body.anim->getInteger("Phase"), 0);
  // Matches the quoted name as well as the id, since Phase and Base are reported under the same
  // id.
  auto reports = [](pl::Err id, std::string_view name) {
    return std::count_if(pl::log::lines().begin(), pl::log::lines().end(), [&](const pl::log::Line& l) {
      return l.id == id && l.text.find(name) != std::string::npos;
    });
  };
  EXPECT_EQ(reports(pl::Err::AnimParamUnknown, "'Phsae'"), 1);
  EXPECT_EQ(reports(pl::Err::AnimParamWrongType, "'Phase'"), 1);
  EXPECT_EQ(reports(pl::Err::AnimParamWrongType, "'Base'"), 1);
}

TEST_F(AnimScene, AnimatorsNeedTheAnimationSystem) {
  // This engine is given no AnimationSystem, unlike the fixture's, so a frame passes without
  // moving clip time.
  pl::Engine bare;
  auto& anim = bare.createObject("Lost").addComponent<pl::Animator>(animtest::characterAsset());
  bare.frame(0.1f);
  EXPECT_EQ(anim.stateTime(), 0);
  EXPECT_TRUE(pl::log::has(pl::Err::NoAnimationSystem));
}

// What a handler does to the scene while its clip's events are being raised.
enum class Havoc { DeactivateSelf, DestroySelf, SwapAsset, DeactivateLater, SpawnAnimated };

void PrintTo(Havoc h, std::ostream* os) {
  // Indexed by the enum's value, so the names must keep the order of Havoc.
  const char* names[] = {"deactivate self", "destroy self", "swap asset", "deactivate a later body", "spawn"};
  *os << names[static_cast<int>(h)];
}

class AnimEventHavoc : public AnimScene, public ::testing::WithParamInterface<Havoc> {};

TEST_P(AnimEventHavoc, HandlersMayChangeTheSceneUnderTheAnimationPhase) {
  auto c = clip("burst", 1.0f, false);
  // Both events fall due in the first 0.1 s frame, so the handler acts between them, in the middle
  // of an update.
  c->addEvent(0.1f, "First").addEvent(0.1f, "Second");
  // A finished first update would move the body 0.1 along z, which makes a dropped one visible as
  // position zero.
  c->setRootMotion({0, 0, 1});
  auto a = std::make_shared<pl::AnimatorAsset>("Burst");
  a->addState("Play", c);
  auto first = makeBody("First", a);
  auto later = makeBody("Later", a);
  first.anim->setApplyRootMotion(true);
  later.anim->setApplyRootMotion(true);
  pl::Animator* spawned = nullptr;
  std::vector<std::string> heard;  // outlives a destroyed body
  first.rec->then = [&](std::string_view name) {
    heard.emplace_back(name);
    if (name != "First") return;
    switch (GetParam()) {
      case Havoc::DeactivateSelf: first.go->setActive(false); break;
      case Havoc::DestroySelf: engine.destroy(*first.go); break;
      case Havoc::SwapAsset: first.anim->setAsset(animtest::characterAsset()); break;
      case Havoc::DeactivateLater: later.go->setActive(false); break;
      case Havoc::SpawnAnimated: spawned = &engine.createObject("New").addComponent<pl::Animator>(a); break;
    }
  };
  frames(1);
  switch (GetParam()) {
    case Havoc::DeactivateSelf:
      // The rest of that update is dropped: no second event, no root motion, back at defaults.
      EXPECT_EQ(first.rec->heard, std::vector<std::string>{"First"});
      EXPECT_EQ(first.go->transform().position(), pl::Vec3(0));
      EXPECT_EQ(first.anim->stateTime(), 0);
      break;
    case Havoc::DestroySelf:
      // Destruction waits for the end of the frame, so the update runs to its end.
      EXPECT_EQ(heard, (std::vector<std::string>{"First", "Second"}));
      // The body is gone once the frame returns, which is why this case reads the local list and
      // not the recorder.
      EXPECT_EQ(engine.findIncludingInactive("First"), nullptr);
      break;
    case Havoc::SwapAsset:
      EXPECT_EQ(first.rec->heard, std::vector<std::string>{"First"});
      EXPECT_EQ(first.anim->currentState(), "Idle");
      EXPECT_EQ(first.go->transform().position(), pl::Vec3(0));
      break;
    case Havoc::DeactivateLater:
      EXPECT_TRUE(later.rec->heard.empty());
      EXPECT_EQ(later.anim->stateTime(), 0);
      break;
    case Havoc::SpawnAnimated:
      ASSERT_NE(spawned, nullptr);
      EXPECT_EQ(spawned->stateTime(), 0);  // joins from the next animation phase on
      break;
  }
  frames(3);
  // Two bodies at the start: a spawn makes three, a swap keeps two, and each deactivation or
  // destruction leaves one.
  EXPECT_EQ(system().animatorCount(), GetParam() == Havoc::SpawnAnimated ? 3u
                                      : GetParam() == Havoc::SwapAsset ? 2u : 1u);
  if (GetParam() == Havoc::SpawnAnimated) {
    // Only the three later frames count, 3 times 0.1 s; the frame it was created in adds nothing.
    EXPECT_NEAR(spawned->stateTime(), 0.3, 1e-6);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, AnimEventHavoc,
                         ::testing::Values(Havoc::DeactivateSelf, Havoc::DestroySelf, Havoc::SwapAsset,
                                           Havoc::DeactivateLater, Havoc::SpawnAnimated));

TEST(AnimClipData, BadClipDataIsLoggedAndMadeSafe) {
  pl::log::setConsole(false);
  pl::log::clearLines();
  // A zero length also drops the loop flag that was asked for.
  pl::AnimClip still("broken", 0, true);
  EXPECT_EQ(still.length(), 0);
  EXPECT_FALSE(still.loop());
  pl::AnimClip nan("nan", std::nanf(""), true);
  EXPECT_EQ(nan.length(), 0);
  pl::AnimClip c("kick", 1.0f, false);
  // In a 1 s clip, 1.5 is pulled back to 1 and -1 up to 0, and the list is sorted by time: Early,
  // Mid, Late.
  c.addEvent(1.5f, "Late").addEvent(-1, "Early").addEvent(0.5f, "Mid");
  ASSERT_EQ(c.events().size(), 3u);
  EXPECT_EQ(c.events()[0].name, "Early");
  EXPECT_EQ(c.events()[0].time, 0);
  EXPECT_EQ(c.events()[2].name, "Late");
  EXPECT_EQ(c.events()[2].time, 1.0f);
  // One bad component discards the whole motion, even though z is a valid 1.
  c.setRootMotion({std::nanf(""), 0, 1});
  EXPECT_FALSE(c.hasRootMotion());
  EXPECT_TRUE(pl::log::has(pl::Err::ClipBadLength));
  EXPECT_TRUE(pl::log::has(pl::Err::ClipEventOutside));
  EXPECT_TRUE(pl::log::has(pl::Err::ClipRootMotionNotFinite));
  for (const char* needle : {"'broken'", "'nan'", "'Late'", "'Early'"})
    EXPECT_TRUE(pl::log::contains(needle)) << needle;
}

}  // namespace
