// Delivery of SDK callbacks on the main loop: when, in which order, and never inside the
// frame that asked.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdk/main_loop_queue.h"

namespace {

using pl::sdk::MainLoopQueue;
constexpr float kFrame = 1.0f / 60.0f;

struct QueueFixture : ::testing::Test {
  pl::Engine engine;
  MainLoopQueue& queue = engine.addSystem<MainLoopQueue>(engine);
  std::vector<std::string> ran;

  // Runs frames until `frames` have passed; returns nothing, fills `ran` through callbacks.
  void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.frame(dt);
  }
  auto note(std::string what) {
    return [this, what] { ran.push_back(what + "@" + std::to_string(engine.time().frameCount)); };
  }
};

TEST_F(QueueFixture, ACallbackRunsInTheFirstFrameItIsDue) {
  // Posted before frame 1, at unscaled time 0; frames of 1/8 s (exact in binary) end at k/8 s.
  const struct {
    const char* name;
    double delay;
    const char* expected;
  } cases[] = {
      {"zero", 0.0, "zero@1"},   {"within-one", 0.0625, "within-one@1"}, {"on-the-edge", 0.25, "on-the-edge@2"},
      {"past-edge", 0.3, "past-edge@3"}, {"one-second", 1.0, "one-second@8"},
  };
  for (auto& c : cases) queue.post(c.delay, note(c.name));
  frames(10, 0.125f);
  std::vector<std::string> expected;
  for (auto& c : cases) expected.push_back(c.expected);
  EXPECT_EQ(ran, expected);
  EXPECT_EQ(queue.pending(), 0u);
}

TEST_F(QueueFixture, OrderIsDueTimeThenPostingOrder) {
  queue.post(0.1, note("late"));
  queue.post(0.05, note("early-a"));
  queue.post(0.05, note("early-b"));
  queue.post(0.0, note("first"));
  frames(1);
  frames(1, 0.2f);  // one long frame: three callbacks fall due together
  EXPECT_EQ(ran, (std::vector<std::string>{"first@1", "early-a@2", "early-b@2", "late@2"}));
}

TEST_F(QueueFixture, NothingPostedInAFrameRunsInThatFrame) {
  // A behaviour posting from its update, and a callback posting another: both wait a frame.
  struct Poster : pl::Behaviour {
    QueueFixture* f = nullptr;
    void update() override {
      if (engine().time().frameCount == 2) f->queue.post(0, f->note("from-update"));
    }
  };
  engine.createObject("poster").addComponent<Poster>().f = this;
  queue.post(0, [this] {
    ran.push_back("outer@" + std::to_string(engine.time().frameCount));
    queue.post(0, note("inner"));
  });
  frames(4);
  EXPECT_EQ(ran, (std::vector<std::string>{"outer@1", "inner@2", "from-update@3"}));
}

TEST_F(QueueFixture, LatencyCountsUnscaledTimeSoAPausedGameStillGetsAnswers) {
  engine.time().timeScale = 0;
  queue.post(0.1, note("paused"));
  frames(5);
  EXPECT_TRUE(ran.empty());
  frames(2);
  EXPECT_EQ(ran, (std::vector<std::string>{"paused@6"}));
}

TEST_F(QueueFixture, BadDelaysAndEmptyCallbacksAreSafe) {
  pl::log::clearLines();
  queue.post(-3, note("negative"));
  queue.post(std::nan(""), note("nan"));
  queue.post(1, nullptr);
  EXPECT_TRUE(pl::log::contains("MainLoopQueue: a delay of -3 s is not usable"));
  EXPECT_EQ(queue.pending(), 2u);
  frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"negative@1", "nan@1"}));
}

TEST_F(QueueFixture, ClearDropsWaitingCallbacks) {
  queue.post(0.05, note("dropped"));
  frames(1);
  queue.clear();
  frames(10);
  EXPECT_TRUE(ran.empty());
}

}  // namespace
