// Timed sequences: waits under time scale, stopping, and their end with their behaviour.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/log.h"
#include "tests/platform/core_recorder.h"

namespace {

using pltest::Events;
using pltest::Recorder;

struct Resumed {
  std::vector<uint64_t> frames;  // the frame count at each resume
};

pl::Sequence waitSecondsOnce(float seconds, Resumed* out) {
  co_await pl::wait(seconds);
  out->frames.push_back(pl::Engine::current().time().frameCount);
}

pl::Sequence everyFrame(Resumed* out) {
  for (;;) {
    co_await pl::nextFrame();
    out->frames.push_back(pl::Engine::current().time().frameCount);
  }
}

// Differs from everyFrame in the kind of wait alone, so comparing the two lists shows whether a
// timed wait of zero behaves as a frame wait, even when scaled time stands still.
pl::Sequence everyZeroWait(Resumed* out) {
  for (;;) {
    co_await pl::wait(0);
    out->frames.push_back(pl::Engine::current().time().frameCount);
  }
}

pl::Sequence everyStep(Resumed* out) {
  for (;;) {
    co_await pl::nextPhysicsStep();
    out->frames.push_back(pl::Engine::current().time().frameCount);
  }
}

// Declaration order matters: r is made out of engine and given a pointer to ev, so both must exist
// first. Members are destroyed in reverse, which keeps ev alive while the engine tears down the
// recorder that points to it.
struct Fixture {
  Events ev;
  pl::Engine engine;
  Recorder& r = engine.createObject("Owner").addComponent<Recorder>(&ev, "R");
};

// Each expected frame is the start frame plus the frames needed to cover the wait. For 0.45 s at
// 0.1 s a frame, four frames reach 0.4 and the fifth reaches 0.5, so it resumes on 5; started in
// frame 3, a 0.5 s wait ends on 3 + 5 = 8. At half speed a frame adds 0.05 s, hence 10 frames.
TEST(CoreSequence, WaitSecondsResumesOnTheFirstFrameWhoseScaledTimeHasMovedThatFar) {
  struct Case {
    const char* name;
    float dt, scale, seconds;
    int startFrame;  // started inside this frame's update; 0 = before the first frame
    uint64_t resumeFrame;
  } cases[] = {
      {"exact multiple", 0.1f, 1.0f, 0.5f, 0, 5},
      {"started mid-run counts from its frame", 0.1f, 1.0f, 0.5f, 3, 8},
      {"between frames rounds up", 0.1f, 1.0f, 0.45f, 0, 5},
      {"60 fps for a second", 1.0f / 60, 1.0f, 1.0f, 0, 60},
      {"half speed takes twice the frames", 0.1f, 0.5f, 0.5f, 0, 10},
      {"zero resumes on the next frame", 0.1f, 1.0f, 0.0f, 0, 1},
      {"zero mid-run resumes on the next frame", 0.1f, 1.0f, 0.0f, 4, 5},
      {"negative behaves as zero", 0.1f, 1.0f, -1.0f, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    Resumed out;
    f.engine.time().timeScale = c.scale;
    auto start = [&] { f.r.startSequence(waitSecondsOnce(c.seconds, &out)); };
    if (c.startFrame == 0) start();
    f.r.action = [&](Recorder&, const std::string& h) {
      // The first update already runs in frame 1, so a case with startFrame 0, started above, does
      // not start a second time here.
      if (h == "update" && f.engine.time().frameCount == static_cast<uint64_t>(c.startFrame)) start();
    };
    // The cap turns a wait that does not end into a failed assertion instead of a hang; the
    // slowest case needs 60 frames.
    for (int i = 0; i < 200 && out.frames.empty(); ++i) f.engine.frame(c.dt);
    ASSERT_EQ(out.frames.size(), 1u);
    EXPECT_EQ(out.frames[0], c.resumeFrame);
  }
}

TEST(CoreSequence, AtTimeScaleZeroOnlyFrameWaitsAdvance) {
  Fixture f;
  Resumed seconds, frames, zeros, steps;
  f.r.startSequence(waitSecondsOnce(0.01f, &seconds));
  f.r.startSequence(everyFrame(&frames));
  f.r.startSequence(everyZeroWait(&zeros));
  f.r.startSequence(everyStep(&steps));
  f.engine.time().timeScale = 0;
  for (int i = 0; i < 10; ++i) f.engine.frame(0.1f);
  EXPECT_TRUE(seconds.frames.empty());
  EXPECT_TRUE(steps.frames.empty());
  EXPECT_EQ(f.engine.time().physicsSteps, 0u);
  EXPECT_EQ(frames.frames, (std::vector<uint64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(zeros.frames, frames.frames);

  f.engine.time().timeScale = 1;
  // One frame of 0.04 s covers the 0.01 s wait and holds two physics steps of 0.02 s, so the step
  // waiter records frame 11 twice while the seconds waiter records it once.
  f.engine.frame(0.04f);
  EXPECT_EQ(seconds.frames, (std::vector<uint64_t>{11}));
  EXPECT_EQ(steps.frames, (std::vector<uint64_t>{11, 11})) << "one resume per physics step";
}

TEST(CoreSequence, DeactivatingTheObjectStopsItsSequencesForGood) {
  Fixture f;
  Resumed frames;
  f.r.startSequence(everyFrame(&frames));
  f.engine.frame(0.02f);
  ASSERT_EQ(frames.frames.size(), 1u);

  f.r.gameObject().setActive(false);
  // Checked before another frame runs: the sequences end inside setActive itself, not at the next
  // update.
  EXPECT_EQ(f.engine.sequences().runningCount(), 0u);
  f.r.gameObject().setActive(true);
  for (int i = 0; i < 3; ++i) f.engine.frame(0.02f);
  EXPECT_EQ(frames.frames.size(), 1u) << "re-activation does not resume them";

  // Deactivating a parent reaches the sequences of its children's behaviours too.
  auto& child = f.engine.createObject("Child", &f.r.transform()).addComponent<Recorder>(&f.ev, "C");
  // The owner's own sequence is already gone, so the child's is the one running here, and the
  // count of zero below shows that the parent's deactivation reached it.
  child.startSequence(everyFrame(&frames));
  f.r.gameObject().setActive(false);
  EXPECT_EQ(f.engine.sequences().runningCount(), 0u);
}

TEST(CoreSequence, DisablingOnlyTheBehaviourKeepsItsSequencesRunning) {
  Fixture f;
  Resumed frames;
  f.r.startSequence(everyFrame(&frames));
  // Sequences follow the active state of the object, not the enabled flag of the behaviour that
  // started them.
  f.r.setEnabled(false);
  f.engine.frame(0.02f);
  f.engine.frame(0.02f);
  EXPECT_EQ(frames.frames, (std::vector<uint64_t>{1, 2}));
}

TEST(CoreSequence, StartingOnAnInactiveObjectStartsNothing) {
  Fixture f;
  Resumed frames;
  f.r.gameObject().setActive(false);
  pl::log::clearLines();
  pl::SequenceHandle h = f.r.startSequence(everyFrame(&frames));
  EXPECT_FALSE(h);
  EXPECT_TRUE(pl::log::has(pl::Err::SequenceOnInactive));
  EXPECT_EQ(f.engine.sequences().runningCount(), 0u);
  f.r.gameObject().setActive(true);
  f.engine.frame(0.02f);
  EXPECT_TRUE(frames.frames.empty());
  f.r.stopSequence(h);  // an empty handle stops nothing
}

// Counts live instances, so a test sees a stopped sequence's locals destroyed.
struct Tracker {
  static inline int alive = 0;
  Tracker() { ++alive; }
  // A copy would add a destructor call without a counted constructor and push the count below the
  // truth.
  Tracker(const Tracker&) = delete;
  ~Tracker() { --alive; }
};

// The tracker lives in the coroutine's frame and the loop has no exit, so the count falls again
// when the frame is destroyed from outside.
pl::Sequence holdsATracker(Resumed* out) {
  Tracker t;
  for (;;) {
    co_await pl::nextFrame();
    out->frames.push_back(pl::Engine::current().time().frameCount);
  }
}

TEST(CoreSequence, StoppingEndsOneSequenceAndIsHarmlessToRepeat) {
  Fixture f;
  Resumed a, b;
  pl::SequenceHandle ha = f.r.startSequence(holdsATracker(&a));
  pl::SequenceHandle hb = f.r.startSequence(everyFrame(&b));
  EXPECT_TRUE(f.engine.sequences().isRunning(ha));
  // The body has already run up to its first wait when startSequence returns, so the tracker
  // exists before a frame is run.
  EXPECT_EQ(Tracker::alive, 1);
  f.engine.frame(0.02f);

  f.r.stopSequence(ha);
  EXPECT_EQ(Tracker::alive, 0) << "the sequence's locals are destroyed when it is stopped";
  EXPECT_FALSE(f.engine.sequences().isRunning(ha));
  f.r.stopSequence(ha);
  f.engine.frame(0.02f);
  f.r.stopSequence(ha);  // after its slot may have been reused
  EXPECT_EQ(a.frames, (std::vector<uint64_t>{1}));
  EXPECT_EQ(b.frames, (std::vector<uint64_t>{1, 2})) << "the other sequence carries on";

  // A stale handle never stops the sequence that now holds its slot.
  pl::SequenceHandle hc = f.r.startSequence(everyFrame(&a));
  f.r.stopSequence(ha);
  EXPECT_TRUE(f.engine.sequences().isRunning(hc));
  EXPECT_TRUE(f.engine.sequences().isRunning(hb));

  // A finished sequence's handle is harmless as well.
  Resumed once;
  pl::SequenceHandle hd = f.r.startSequence(waitSecondsOnce(0, &once));
  f.engine.frame(0.02f);
  ASSERT_EQ(once.frames.size(), 1u);
  EXPECT_FALSE(f.engine.sequences().isRunning(hd));
  f.r.stopSequence(hd);
  EXPECT_TRUE(f.engine.sequences().isRunning(hc));
}

// The name is taken by value so that it is kept in the coroutine's frame; a reference to the
// caller's temporary string would dangle after the first wait.
pl::Sequence namedWaits(std::vector<std::string>* out, std::string name, bool physics) {
  for (;;) {
    if (physics)
      co_await pl::nextPhysicsStep();
    else
      co_await pl::nextFrame();
    out->push_back(name);
  }
}

TEST(CoreSequence, SequencesWaitingOnTheSameMomentResumeInStartOrder) {
  for (bool physics : {false, true}) {
    SCOPED_TRACE(physics ? "physics step waits" : "frame waits");
    Fixture f;
    std::vector<std::string> order;
    pl::SequenceHandle a = f.r.startSequence(namedWaits(&order, "A", physics));
    f.r.startSequence(namedWaits(&order, "B", physics));
    // Freeing A's slot before C starts separates start order from slot order: resuming by slot
    // would put C ahead of B. One frame of 0.02 s holds one physics step, so both kinds of wait
    // give each name once.
    f.r.stopSequence(a);
    f.r.startSequence(namedWaits(&order, "C", physics));  // takes A's freed slot
    f.r.startSequence(namedWaits(&order, "D", physics));
    f.engine.frame(0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"B", "C", "D"}));
  }
}

struct SelfStop {
  Recorder* r;
  pl::SequenceHandle handle;
  std::vector<std::string> steps;
};

// The handle is known only after startSequence returns, so the first wait gives the test time to
// store it in s before the body reads it.
pl::Sequence stopsItself(SelfStop* s) {
  co_await pl::nextFrame();
  s->steps.push_back("before");
  s->r->stopSequence(s->handle);
  s->steps.push_back("after stop, until it suspends");
  co_await pl::nextFrame();
  s->steps.push_back("never");
}

TEST(CoreSequence, ASequenceStoppingItselfEndsAtItsNextWait) {
  Fixture f;
  SelfStop s{&f.r, {}, {}};
  s.handle = f.r.startSequence(stopsItself(&s));
  for (int i = 0; i < 3; ++i) f.engine.frame(0.02f);
  EXPECT_EQ(s.steps, (std::vector<std::string>{"before", "after stop, until it suspends"}));
  EXPECT_FALSE(f.engine.sequences().isRunning(s.handle));
  EXPECT_EQ(f.engine.sequences().runningCount(), 0u);
}

// Waiting first makes the exception come out of a resume inside the engine's frame rather than out
// of startSequence.
pl::Sequence throwsAfterAFrame() {
  co_await pl::nextFrame();
  throw std::runtime_error("bad data");
}

TEST(CoreSequence, SequencesEndWithTheirBehaviour) {
  Fixture f;
  Resumed frames;
  auto& other = f.engine.createObject("Other").addComponent<Recorder>(&f.ev, "O");
  pl::SequenceHandle mine = f.r.startSequence(holdsATracker(&frames));
  pl::SequenceHandle theirs = other.startSequence(everyFrame(&frames));
  f.engine.destroy(f.r);  // the behaviour alone
  f.engine.frame(0.02f);
  EXPECT_FALSE(f.engine.sequences().isRunning(mine));
  EXPECT_EQ(Tracker::alive, 0);
  EXPECT_TRUE(f.engine.sequences().isRunning(theirs));
  f.engine.destroy(other.gameObject());
  f.engine.frame(0.02f);
  EXPECT_FALSE(f.engine.sequences().isRunning(theirs));

  // A sequence that throws is ended and reported; the frame loop carries on.
  auto& thrower = f.engine.createObject("Thrower").addComponent<Recorder>(&f.ev, "T");
  pl::SequenceHandle h = thrower.startSequence(throwsAfterAFrame());
  pl::log::clearLines();
  f.engine.frame(0.02f);
  EXPECT_TRUE(pl::log::has(pl::Err::SequenceThrew));
  EXPECT_TRUE(pl::log::contains("bad data")) << "the exception's own message is passed on";
  EXPECT_FALSE(f.engine.sequences().isRunning(h));
}

}  // namespace
