// The frame loop: hook order, phase order, fixed steps, joining, deferred destruction.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "tests/platform/core_recorder.h"

namespace {

using pltest::Events;
using pltest::PhaseRecorder;
using pltest::Recorder;
using pltest::take;

// The loop has no exit, so the sequence lasts as long as the recorder that started it. It notes
// only after a resume, so starting it in awake records nothing, and each physics step then adds
// one "afterStep". The raw pointer stays valid because the sequence is started on that same
// recorder.
pl::Sequence afterEveryStep(Recorder* r) {
  for (;;) {
    co_await pl::nextPhysicsStep();
    r->note("afterStep");
  }
}

// The per-frame twin of the sequence above. When B is destroyed in the first frame its notes stop
// too: the second frame's list has no "B.afterFrame".
pl::Sequence afterEveryFrame(Recorder* r) {
  for (;;) {
    co_await pl::nextFrame();
    r->note("afterFrame");
  }
}

// Keeps the matching events in their recorded order. rfind with position 0 can match only at the
// very start, so the prefix should carry its dot: "P." takes "P.start" but leaves out "P2.start".
Events only(const Events& all, const std::string& prefix) {
  Events out;
  for (auto& e : all)
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  return out;
}

// One small scene over three frames; every hook and phase lands in one list.
TEST(CoreFrame, ExactOrderOfHooksAndPhasesOverThreeFrames) {
  Events ev;
  pl::Engine e;
  e.addSystem<PhaseRecorder>(&ev);
  // Each flag starts at the opposite of what is expected at the end, so a hook that never ran
  // would fail the test as well.
  bool pressedInStep = true, pressedInUpdate = false;
  pl::Handle<pl::GameObject> hb;
  {
    pl::Engine::BuildScope scope(e);
    auto& a = e.createObject("A");
    auto& ra = a.addComponent<Recorder>(&ev, "A");
    auto& b = e.createObject("B");
    auto& rb = b.addComponent<Recorder>(&ev, "B");
    // B is freed inside the first frame, so later checks go through this handle, which turns
    // false, and not through the reference b.
    hb = &b;
    // The action is set after the component is added and still sees "awake", because the build
    // scope holds the hooks back. Without the scope, awake would run inside addComponent, before
    // any action existed.
    ra.action = [&](Recorder& r, const std::string& hook) {
      if (hook == "awake") r.startSequence(afterEveryStep(&r));
      if (hook == "fixed") pressedInStep = e.input().pressedThisFrame();
      // The frame count already reads 1 during the first frame's update. The condition keeps later
      // frames from making another C or dereferencing hb once B is gone.
      if (hook == "update" && e.time().frameCount == 1) {
        pressedInUpdate = e.input().pressedThisFrame();
        e.createObject("C").addComponent<Recorder>(&ev, "C");
        e.destroy(*hb);
        EXPECT_TRUE(hb) << "destruction waits for the end of the frame";
        EXPECT_TRUE(hb->isDestroyed());
      }
    };
    rb.action = [&](Recorder& r, const std::string& hook) {
      if (hook == "awake") r.startSequence(afterEveryFrame(&r));
    };
    EXPECT_TRUE(ev.empty()) << "hooks wait until the build scope closes";
  }
  EXPECT_EQ(take(ev), (Events{"A.awake", "A.enable", "B.awake", "B.enable"}));

  e.input().pointerDown({10, 20});
  e.frame(0.045f);  // two fixed steps, 0.005 s left over
  // C wakes inside A.update, before B.update, but has no start or update of its own in this frame.
  // B is already marked and still gets its update, its sequence and its late update; disable and
  // destroy come after the visibility phase and before endOfFrame.
  EXPECT_EQ(take(ev), (Events{"A.start",     "B.start",                                        //
                              "A.fixed",     "B.fixed",   "sys.simulate", "sys.stepEvents",  "A.afterStep",  //
                              "A.fixed",     "B.fixed",   "sys.simulate", "sys.stepEvents",  "A.afterStep",  //
                              "sys.input",                                                    //
                              "A.update",    "C.awake",   "C.enable",     "B.update",         //
                              "sys.tweens",  "B.afterFrame",                                  //
                              "sys.animate", "A.late",    "B.late",       "sys.visibility",   //
                              "B.disable",   "B.destroy", "sys.endOfFrame"}));
  EXPECT_FALSE(pressedInStep) << "input is sampled after the physics steps";
  EXPECT_TRUE(pressedInUpdate);
  EXPECT_FALSE(hb);
  EXPECT_EQ(e.find("B"), nullptr);

  e.frame(0.02f);  // 0.025 s: one step
  EXPECT_EQ(take(ev), (Events{"C.start",     "A.fixed",   "C.fixed",   "sys.simulate", "sys.stepEvents", "A.afterStep",  //
                              "sys.input",   "A.update",  "C.update",  "sys.tweens",                   //
                              "sys.animate", "A.late",    "C.late",    "sys.visibility", "sys.endOfFrame"}));

  e.time().timeScale = 0.5f;
  // The 0.02 s step is reached exactly: 0.03 * 0.5 = 0.015, plus the 0.005 left over. The step
  // total is then 2 + 1 + 1 = 4, which matches the scaled time of 0.08 s.
  e.frame(0.03f);  // 0.015 s scaled joins the 0.005 s left: one step
  EXPECT_EQ(only(take(ev), "sys.simulate").size(), 1u);
  EXPECT_EQ(e.time().physicsSteps, 4u);
  EXPECT_NEAR(e.time().time, 0.045 + 0.02 + 0.015, 1e-6);
}

// Whatever hook makes an object, the new behaviour is created and enabled at once and runs
// its first start, step, update and late update on the next frame.
TEST(CoreFrame, ObjectMadeDuringAnyPhaseStartsOnTheNextFrame) {
  const char* behaviourHooks[] = {"start", "fixed", "update", "late"};
  const char* systemPhases[] = {"simulate", "stepEvents", "input", "tweens", "animate", "visibility", "endOfFrame"};
  // Runs one case in a fresh engine. The install argument hangs make on either the maker's hook or
  // the system's phase, so behaviours and systems share the same checks.
  auto check = [](const std::string& when, auto install) {
    SCOPED_TRACE(when);
    Events ev;
    pl::Engine e;
    auto& maker = e.createObject("Maker").addComponent<Recorder>(&ev, "M");
    auto& sys = e.addSystem<PhaseRecorder>(&ev);
    bool made = false;
    // Hooks and phases repeat, "fixed" even twice in the first frame, so the flag limits each case
    // to one new object. The references captured here stay valid because the actions holding
    // copies of make are used only while check is running.
    auto make = [&] {
      if (made) return;
      made = true;
      e.createObject("New").addComponent<Recorder>(&ev, "N");
    };
    install(maker, sys, make);
    e.frame(0.04f);  // two steps, so a creation in the first is not stepped in the second
    ASSERT_TRUE(made);
    EXPECT_EQ(only(take(ev), "N."), (Events{"N.awake", "N.enable"}));
    e.frame(0.02f);
    EXPECT_EQ(only(take(ev), "N."), (Events{"N.start", "N.fixed", "N.update", "N.late"}));
  };
  // The name is copied into a std::string and captured by value, as the stored action runs later,
  // inside e.frame.
  for (std::string hook : behaviourHooks)
    check("behaviour " + hook, [hook](Recorder& maker, PhaseRecorder&, auto make) {
      maker.action = [hook, make](Recorder&, const std::string& h) {
        if (h == hook) make();
      };
    });
  for (std::string phase : systemPhases)
    check("system " + phase, [phase](Recorder&, PhaseRecorder& sys, auto make) {
      sys.action = [phase, make](const std::string& p) {
        if (p == phase) make();
      };
    });
}

// Each case compares the total step count and the scaled clock. The cap applies to the raw frame
// time, before the scale. With three frames of 0.5 s, each counts as 1/3 s, or 16.67 steps: the
// frames run 16, 17 and 17 steps, 50 in all, where dropping the remainders would give 48.
TEST(CoreFrame, FixedStepsFollowScaledTimeUpToTheFrameCap) {
  struct Case {
    float dt, scale;
    int frames;
    uint64_t steps;
  } cases[] = {
      {0.02f, 1.0f, 10, 10},       // exact multiples are not lost to rounding
      {1.0f / 60, 1.0f, 60, 50},   // one second
      {0.02f, 0.5f, 10, 5},        // slow motion
      {0.1f, 2.0f, 1, 10},         // fast motion
      {0.02f, 0.0f, 10, 0},        // paused: no steps
      {1.0f, 1.0f, 1, 16},         // a long frame adds 1/3 s only
      {0.5f, 1.0f, 3, 50},         // and the remainders carry over
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dt " << c.dt << " scale " << c.scale << " frames " << c.frames);
    pl::Engine e;
    e.time().timeScale = c.scale;
    for (int i = 0; i < c.frames; ++i) e.frame(c.dt);
    EXPECT_EQ(e.time().physicsSteps, c.steps);
    EXPECT_NEAR(e.time().time, c.frames * std::min(c.dt, 1.0f / 3) * c.scale, 1e-4);
  }
}

// Finishes after a single write, so the out pointer has to stay valid only until the first physics
// step is over.
pl::Sequence recordDeltaAfterStep(float* out) {
  co_await pl::nextPhysicsStep();
  *out = pl::Engine::current().time().deltaTime();
}

TEST(CoreFrame, DeltaTimeIsTheFixedStepInStepCodeAndScaledFrameTimeElsewhere) {
  Events ev;
  pl::Engine e;
  e.time().timeScale = 0.5f;
  auto& r = e.createObject("R").addComponent<Recorder>(&ev, "R");
  float inStep = 0, inUpdate = 0, inLate = 0, afterStep = 0;
  r.action = [&](Recorder&, const std::string& h) {
    if (h == "fixed") inStep = e.time().deltaTime();
    if (h == "update") inUpdate = e.time().deltaTime();
    if (h == "late") inLate = e.time().deltaTime();
  };
  r.startSequence(recordDeltaAfterStep(&afterStep));
  // The scaled frame is 0.1 * 0.5 = 0.05 s, which update and lateUpdate see. It holds two steps of
  // 0.02 s, and both fixedUpdate and the sequence resumed after a step read 0.02, not 0.05.
  e.frame(0.1f);
  EXPECT_FLOAT_EQ(inStep, 0.02f);
  EXPECT_FLOAT_EQ(afterStep, 0.02f);
  EXPECT_FLOAT_EQ(inUpdate, 0.05f);
  EXPECT_FLOAT_EQ(inLate, 0.05f);
  EXPECT_FLOAT_EQ(e.time().unscaledDeltaTime, 0.1f);
}

TEST(CoreFrame, BuildScopeDefersHooksUntilTheOutermostScopeCloses) {
  Events ev;
  pl::Engine e;
  Recorder* seenInAwake = nullptr;
  {
    pl::Engine::BuildScope outer(e);
    auto& parent = e.createObject("P");
    auto& rp = parent.addComponent<Recorder>(&ev, "P");
    rp.value = 7;  // set after adding, as a scene file would
    // Only a value of 7 stores the pointer, so the check after the scope covers both that awake
    // ran and that it ran after the field was set.
    rp.action = [&](Recorder& r, const std::string& h) {
      if (h == "awake") seenInAwake = r.value == 7 ? &r : nullptr;
    };
    {
      pl::Engine::BuildScope inner(e);
      e.createObject("Child", &parent.transform()).addComponent<Recorder>(&ev, "C");
      auto& hidden = e.createObject("Hidden");
      hidden.addComponent<Recorder>(&ev, "H");
      // Deactivated before the outer scope closes, so neither awake nor enable runs for it then.
      // Both are still owed and come with the first activation below.
      hidden.setActive(false);
    }
    EXPECT_TRUE(ev.empty()) << "an inner scope closing runs nothing";
    parent.addComponent<Recorder>(&ev, "P2");  // a later component of an earlier object
  }
  // Hooks go object by object in creation order, and within an object in the order its components
  // were added. P2 was added after C's component, yet runs before it because it belongs to the
  // earlier object.
  EXPECT_EQ(take(ev), (Events{"P.awake", "P.enable", "P2.awake", "P2.enable", "C.awake", "C.enable"}));
  EXPECT_NE(seenInAwake, nullptr) << "fields set inside the scope are visible to awake";

  e.findIncludingInactive("Hidden")->setActive(true);
  EXPECT_EQ(take(ev), (Events{"H.awake", "H.enable"}));
}

// A scene's awake that clones an active template (a stadium making its back area) gets the
// clone's hooks inside the clone call, and the rest of the scene waits its turn.
TEST(CoreFrame, CloneInsideDeferredHooksRunsItsHooksAtOnceAndKeepsTheSceneOrder) {
  Events ev;
  pl::Engine e;
  auto& templ = e.createObject("Template");
  templ.addComponent<Recorder>(&ev, "T").setId("Clone");  // the copy is recorded as Clone
  // Drops the template's own awake and enable, which ran at once because no build scope was open.
  take(ev);
  {
    pl::Engine::BuildScope scene(e);
    auto& a = e.createObject("A").addComponent<Recorder>(&ev, "A");
    a.action = [&](Recorder& r, const std::string& h) {
      if (h != "awake") return;
      // Runs while the engine is still working through the scene's waiting hooks. "A.cloned" comes
      // after Clone.enable, so the clone is fully enabled when the call returns, while A.enable
      // and all of B still wait for this awake to finish.
      e.clone(templ);
      r.note("cloned");
    };
    e.createObject("B").addComponent<Recorder>(&ev, "B");
  }
  EXPECT_EQ(take(ev), (Events{"A.awake", "Clone.awake", "Clone.enable", "A.cloned", "A.enable", "B.awake",
                              "B.enable"}));
}

TEST(CoreFrame, InactiveObjectRunsItsHooksWhenFirstActivated) {
  Events ev;
  pl::Engine e;
  auto& parent = e.createObject("P");
  parent.setActive(false);
  parent.addComponent<Recorder>(&ev, "P");
  // The child is not switched off itself; its inactive parent alone holds back its hooks.
  e.createObject("C", &parent.transform()).addComponent<Recorder>(&ev, "C");
  e.frame(0.02f);
  EXPECT_TRUE(take(ev).empty());

  parent.setActive(true);  // hooks run inside the call, parent first
  EXPECT_EQ(take(ev), (Events{"P.awake", "P.enable", "C.awake", "C.enable"}));
  e.frame(0.02f);
  EXPECT_EQ(take(ev), (Events{"P.start", "C.start", "P.fixed", "C.fixed", "P.update", "C.update", "P.late",
                              "C.late"}));

  parent.setActive(false);
  // Disabling also goes parent first and happens inside the call, not at the end of the frame.
  EXPECT_EQ(take(ev), (Events{"P.disable", "C.disable"}));
  e.frame(0.02f);
  EXPECT_TRUE(take(ev).empty());
  parent.setActive(true);  // enable again; awake and start never repeat
  e.frame(0.02f);
  EXPECT_EQ(take(ev), (Events{"P.enable", "C.enable", "P.fixed", "C.fixed", "P.update", "C.update", "P.late",
                              "C.late"}));

  // A disabled behaviour gets no calls; its object's others carry on.
  parent.getComponent<Recorder>()->setEnabled(false);
  EXPECT_EQ(take(ev), (Events{"P.disable"}));
  e.frame(0.02f);
  EXPECT_EQ(take(ev), (Events{"C.fixed", "C.update", "C.late"}));
}

TEST(CoreFrame, DestructionIsDeferredAndRunsDisableThenDestroyDownTheHierarchy) {
  Events ev;
  pl::Engine e;
  auto& parent = e.createObject("P");
  parent.addComponent<Recorder>(&ev, "P");
  auto& child = e.createObject("C", &parent.transform());
  auto& rc = child.addComponent<Recorder>(&ev, "C");
  auto& other = e.createObject("O");
  auto& ro = other.addComponent<Recorder>(&ev, "O");
  auto& extra = other.addComponent<Recorder>(&ev, "X");
  pl::Handle<pl::GameObject> hp(&parent), hc(&child), ho(&other);
  pl::Handle<Recorder> hrc(&rc), hro(&ro), hx(&extra);
  // Clears the awake and enable events, so that the check after the destroy calls sees only what
  // those calls caused, which is nothing.
  take(ev);

  e.destroy(parent);
  e.destroy(parent);  // twice is harmless
  e.destroy(extra);   // a component alone
  e.destroy(extra);
  EXPECT_TRUE(hc && hc->isDestroyed()) << "children are marked with their parent";
  EXPECT_EQ(e.find("C"), nullptr) << "a marked object is no longer found";
  EXPECT_TRUE(take(ev).empty());

  e.frame(0.02f);
  Events all = take(ev);
  // No frame had run before the destroy, so even start is still to come: the marked object gets
  // its first start and is freed in the same frame.
  EXPECT_EQ(only(all, "P."), (Events{"P.start", "P.fixed", "P.update", "P.late", "P.disable", "P.destroy"}))
      << "a doomed object still runs the rest of its frame";
  EXPECT_EQ(only(all, "C.").back(), "C.destroy");
  EXPECT_EQ(only(all, "X.").back(), "X.destroy");
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hc);
  EXPECT_FALSE(hrc);
  EXPECT_FALSE(hx);
  EXPECT_TRUE(ho && hro) << "the object of a destroyed component stays";
  EXPECT_EQ(other.getComponent<Recorder>(), &ro);
  // Two recorders were added and one is destroyed, so the count of 2 includes a component the
  // object had from its creation.
  EXPECT_EQ(other.components().size(), 2u);
}

TEST(CoreFrame, DestroyImmediateNeverFreesUnderAPhaseOrAQueuedObject) {
  Events ev;
  pl::Engine e;
  auto& queued = e.createObject("Queued");
  queued.addComponent<Recorder>(&ev, "Q");
  auto& now = e.createObject("Now");
  now.addComponent<Recorder>(&ev, "N");
  pl::Handle<pl::GameObject> hq(&queued), hn(&now);
  take(ev);

  // Outside a frame: the immediate one goes now, the queued one keeps its place in the queue.
  e.destroy(queued);
  // The queue already holds another object at this point. The immediate destruction must neither
  // flush that queue nor disturb it, so only N's events appear.
  e.destroyImmediate(now);
  EXPECT_EQ(take(ev), (Events{"N.disable", "N.destroy"}));
  EXPECT_FALSE(hn);
  ASSERT_TRUE(hq);
  e.frame(0.02f);
  Events frame = take(ev);
  // Stops the test on a short list, since the end() - 2 below needs at least two events.
  ASSERT_GE(frame.size(), 2u);
  EXPECT_EQ(Events(frame.end() - 2, frame.end()), (Events{"Q.disable", "Q.destroy"}));
  EXPECT_FALSE(hq);

  // Inside a phase: it falls back to the end of the frame, with an error.
  auto& victim = e.createObject("Victim");
  victim.addComponent<Recorder>(&ev, "V");
  auto& killer = e.createObject("Killer").addComponent<Recorder>(&ev, "K");
  pl::Handle<pl::GameObject> hv(&victim);
  killer.action = [&](Recorder&, const std::string& h) {
    // The handle is tested first so that the action never dereferences a freed victim if update
    // runs again.
    if (h == "update" && hv) e.destroyImmediate(*hv);
  };
  // Empties the log so that the id found after the frame must come from this call.
  pl::log::clearLines();
  e.frame(0.02f);
  EXPECT_TRUE(pl::log::has(pl::Err::DestroyImmediateInPhase));
  Events all = take(ev);
  EXPECT_EQ(only(all, "V.").back(), "V.destroy");
  EXPECT_FALSE(hv);
}

// Events are fed before the frame, whose input phase turns them into one sample. Press and release
// are kept apart from the held state, so a tap within one frame reports both edges while held is
// already false. A release without a press gives no edge but still moves the position.
TEST(CoreFrame, InputSampleShowsEachFrameWhatHappenedSinceTheLast) {
  struct Case {
    const char* name;
    std::function<void(pl::Input&)> events;
    bool pressed, held, released;
    pl::Vec2 position;
  } cases[] = {
      {"press", [](pl::Input& i) { i.pointerDown({1, 2}); }, true, true, false, {1, 2}},
      {"press and drag", [](pl::Input& i) { i.pointerDown({1, 2}); i.pointerMove({5, 6}); }, true, true, false,
       {5, 6}},
      {"tap inside one frame", [](pl::Input& i) { i.pointerDown({1, 2}); i.pointerUp({3, 4}); }, true, false, true,
       {3, 4}},
      {"release without press", [](pl::Input& i) { i.pointerUp({3, 4}); }, false, false, false, {3, 4}},
      {"nothing", [](pl::Input&) {}, false, false, false, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pl::Engine e;
    c.events(e.input());
    e.frame(0.02f);
    EXPECT_EQ(e.input().pressedThisFrame(), c.pressed);
    EXPECT_EQ(e.input().held(), c.held);
    EXPECT_EQ(e.input().releasedThisFrame(), c.released);
    EXPECT_EQ(e.input().position(), c.position);
    e.frame(0.02f);  // edges last one frame; holding lasts
    EXPECT_FALSE(e.input().pressedThisFrame());
    EXPECT_FALSE(e.input().releasedThisFrame());
    EXPECT_EQ(e.input().held(), c.held);
  }
  // A press and release split over two frames: the release edge belongs to the second frame, and
  // held drops in that same sample.
  pl::Engine e;
  e.input().pointerDown({1, 1});
  e.frame(0.02f);
  e.input().pointerUp({2, 2});
  e.frame(0.02f);
  EXPECT_TRUE(e.input().releasedThisFrame());
  EXPECT_FALSE(e.input().held());
}

}  // namespace
