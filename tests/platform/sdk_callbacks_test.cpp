// Services that answer later: the attribution service's conversion data and the social
// service's initialisation arrive on the main loop, after frames have passed.
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "platform/app/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdk/sdk_services.h"
#include "services_test_support.h"

namespace {

using namespace pl::sdk;
// At this length a latency of 0.5 s ends on frame 30 and one of 0.2 s on frame 12, the numbers the
// tests expect.
constexpr float kFrame = 1.0f / 60.0f;
const std::string kDevKey = "SecretDevKey0000000000";

struct CallbackFixture : ::testing::Test {
  pl::Engine engine;
  // Members are built in the order they are declared: app needs the engine and these settings, and
  // sdk needs all three, so this order must stay.
  pl::Settings settings = [] {
    pl::Settings s;
    s.writeEventFiles = false;
    s.attributionLatency = 0.5;
    s.socialLatency = 0.2;
    return s;
  }();
  pl::AppServices& app = engine.addSystem<pl::AppServices>(settings);
  SdkServices sdk = installSdkServices(engine, settings, &app);

  // Frames until the predicate holds (at most `limit`); returns how many ran.
  template <class F>
  int framesUntil(F done, int limit = 600) {
    // The predicate is tested before each frame, so one that already holds runs none. Reaching the
    // limit, 600 frames or 10 s, is not a failure here; the caller has to check the outcome
    // itself.
    int n = 0;
    while (!done() && n < limit) {
      engine.frame(kFrame);
      ++n;
    }
    return n;
  }
};

TEST_F(CallbackFixture, ConversionDataArrivesOnTheMainLoopAfterTheLatency) {
  sdk.attribution.start(kDevKey);
  int calls = 0;
  ConversionResult got;
  uint64_t frameOfAnswer = 0;
  std::thread::id thread;
  // Captures locals by reference, so the answer must come before the test returns. The frame and
  // the thread are noted inside the callback, as outside it they would say nothing about when and
  // where it ran.
  sdk.attribution.requestConversionData([&](const ConversionResult& r) {
    ++calls;
    got = r;
    frameOfAnswer = engine.time().frameCount;
    thread = std::this_thread::get_id();
  });
  EXPECT_EQ(calls, 0) << "never inside the request";
  framesUntil([&] { return calls > 0; });
  EXPECT_EQ(frameOfAnswer, 30u) << "the first frame at 0.5 s of unscaled time";
  EXPECT_EQ(thread, std::this_thread::get_id());
  EXPECT_TRUE(got.ok);
  EXPECT_EQ(got.data, R"({"status":"organic"})");
  // A further second, twice the latency, in which a repeated answer would show up.
  for (int i = 0; i < 60; ++i) engine.frame(kFrame);
  EXPECT_EQ(calls, 1) << "answered once";
}

TEST_F(CallbackFixture, ConversionDataFailsWhenNotStartedOrOffline) {
  // On success data holds the conversion JSON, on failure the reason as plain text, so ok has to
  // be read before data.
  const struct {
    const char* name;
    bool start;
    bool network;
    bool ok;
    const char* data;
  } cases[] = {
      {"not started", false, true, false, "attribution was not started"},
      {"offline", true, false, false, "network unreachable"},
      {"online", true, true, true, R"({"status":"organic"})"},
  };
  for (auto& c : cases) {
    // Each case gets its own engine and services, because a service started in one case would
    // still be started in the next.
    pl::Engine e;
    auto& a = e.addSystem<pl::AppServices>(settings);
    SdkServices s = installSdkServices(e, settings, &a);
    if (c.start) s.attribution.start(kDevKey);
    a.setNetworkReachable(c.network);
    // Stays empty until the callback runs, which tells no answer apart from an answer that reports
    // failure.
    std::optional<ConversionResult> got;
    s.attribution.requestConversionData([&](const ConversionResult& r) { got = r; });
    // 40 frames leave a margin of ten over the latency of 30; the loop stops at the first answer.
    for (int i = 0; i < 40 && !got; ++i) e.frame(kFrame);
    ASSERT_TRUE(got) << c.name;
    EXPECT_EQ(got->ok, c.ok) << c.name;
    EXPECT_EQ(got->data, c.data) << c.name;
    EXPECT_EQ(s.attribution.events().back().name, c.ok ? "conversion_data" : "conversion_data_fail") << c.name;
  }
}

TEST_F(CallbackFixture, TheDeveloperKeyIsNeverRecordedLoggedOrWritten) {
  pl::test::TempDir dir;
  sdk.writeEventsToFolder(dir.path());
  pl::log::clearLines();
  sdk.attribution.start(kDevKey);
  sdk.attribution.start(kDevKey);  // a second start only warns
  // Without a callback the request still runs to its end and records its outcome, which is the
  // third event awaited below.
  sdk.attribution.requestConversionData(nullptr);
  // Start, request and answer make three; the second start adds none.
  framesUntil([&] { return sdk.attribution.events().size() == 3; });
  sdk.flush();
  ASSERT_EQ(sdk.attribution.events().size(), 3u);
  EXPECT_EQ(sdk.attribution.events()[0].name, "start");
  EXPECT_EQ(sdk.attribution.events()[1].name, "request_conversion_data");
  // A parameter may hold a number or text, and get_if gives null for anything but text, so only
  // strings are searched.
  for (const Event& e : sdk.attribution.events())
    for (const Param& p : e.params)
      if (auto* text = std::get_if<std::string>(&p.value)) {
        EXPECT_EQ(text->find(kDevKey), std::string::npos);
      }
  EXPECT_TRUE(pl::log::contains("Attribution: started twice"));
  EXPECT_FALSE(pl::log::contains(kDevKey));
  const std::string file = pl::test::readFile(dir.path() / "attribution.jsonl");
  // An empty file would pass the search for the key without proving anything, so the file must
  // have content first.
  EXPECT_FALSE(file.empty());
  EXPECT_EQ(file.find(kDevKey), std::string::npos);
}

TEST_F(CallbackFixture, StartingWithoutAKeyIsRefused) {
  pl::log::clearLines();
  sdk.attribution.start("");
  // A refused start leaves no trace but the log line: the service is not started and no event is
  // recorded.
  EXPECT_FALSE(sdk.attribution.started());
  EXPECT_TRUE(pl::log::contains("Attribution: start without a developer key"));
  EXPECT_TRUE(sdk.attribution.events().empty());
}

TEST_F(CallbackFixture, SocialInitCompletesOnceForEveryWaiterAfterTheLatency) {
  std::vector<std::string> done;
  // Makes a callback that adds its name and the frame on which it runs, as in "first@12". The
  // frame is read when the callback runs, not when it is made.
  auto note = [&](const char* who) {
    return [&done, who, this] { done.push_back(std::string(who) + "@" + std::to_string(engine.time().frameCount)); };
  };
  sdk.social.init(note("first"));
  engine.frame(kFrame);
  sdk.social.init(note("second"));  // while pending: the same completion
  EXPECT_FALSE(sdk.social.isInitialized());
  // The first init was asked for at frame 0 and ends at 0.2 s, frame 12. The second came a frame
  // later and is also answered at 12, not 13, so it joins the running wait instead of starting its
  // own.
  framesUntil([&] { return sdk.social.isInitialized(); });
  EXPECT_EQ(done, (std::vector<std::string>{"first@12", "second@12"}));
  sdk.social.init(note("late"));  // already initialised: answered on the next frame, not inside
  EXPECT_EQ(done.size(), 2u);
  engine.frame(kFrame);
  EXPECT_EQ(done.back(), "late@13");
}

TEST_F(CallbackFixture, SocialActivationIsAnEventEachTime) {
  // The game activates in the init callback and again on every resume.
  sdk.social.init([&] { sdk.social.activate(); });
  framesUntil([&] { return sdk.social.isInitialized(); });
  sdk.social.activate();
  sdk.social.activate();
  // One event from the init callback and two from the direct calls; repeated activations are not
  // merged.
  ASSERT_EQ(sdk.social.events().size(), 3u);
  for (const Event& e : sdk.social.events()) EXPECT_EQ(e.name, Social::kActivateApp);

  pl::log::clearLines();
  pl::Engine other;
  // Installed without app services and never initialised. An activation this early is warned about
  // but still recorded, not dropped.
  SdkServices early = installSdkServices(other, settings, nullptr);
  early.social.activate();
  EXPECT_TRUE(pl::log::contains("Social: app activation sent before initialisation completed"));
  EXPECT_EQ(early.social.events().size(), 1u);
}

}  // namespace
