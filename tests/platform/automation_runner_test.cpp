// Scripts played against a real engine: frames, the finger, buttons, the store, scenes,
// expectations and the exit status each failure gives.
#include <unistd.h>
#include <gtest/gtest.h>

#include <fstream>

#include "apps/automation/engine_sections.h"
#include "apps/automation/exit_status.h"
#include "apps/automation/host.h"
#include "apps/automation/script_runner.h"
#include "tests/platform/click_counter.h"
#include "platform/app/app_services.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdk/analytics.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_system.h"

namespace pl::automation {
namespace {

// What the pointer looked like to game code, frame by frame.
struct PointerSample {
  // pressed and released mark the one frame in which the change happened, while held lasts from
  // the press until the release.
  bool pressed, held, released;
  Vec2 pos;
};

// Takes one sample per engine frame, from update(), so the sample at index i belongs to the i-th
// frame a script waits for after the recorder is created.
class PointerRecorder final : public Behaviour {
 public:
  explicit PointerRecorder(std::vector<PointerSample>* out) : out_(out) {}
  void update() override {
    const Input& in = engine().input();
    out_->push_back({in.pressedThisFrame(), in.held(), in.releasedThisFrame(), in.position()});
  }

 private:
  // Borrowed from the test body, whose vector is gone before the fixture's engine is. Only
  // update() may touch it.
  std::vector<PointerSample>* out_;
};

class AutomationRunner : public ::testing::Test {
 protected:
  // The log is reached through free functions rather than through the engine, so lines left by an
  // earlier test in the process would show up in the log section unless they are cleared here.
  void SetUp() override {
    log::setConsole(false);
    log::clearLines();
    // The process id keeps test processes that run side by side out of each other's files. Tests
    // within one process share the name, and their line counts rely on open() starting the file
    // afresh.
    dumpPath = ::testing::TempDir() + "automation_runner_test-" + std::to_string(::getpid()) + ".jsonl";
    std::string error;
    ASSERT_TRUE(writer.open(dumpPath, error)) << error;
    addEngineSections(dump, engine);
  }

  // Each call builds a new runner over the same engine, so frames, store and scene carry on from
  // one call to the next, while failure is replaced. Without a host argument the fixture's
  // EngineHost is used.
  int run(const std::string& text, AutomationHost* withHost = nullptr) {
    ScriptParse parsed = parseScript(text, "test.script");
    // The streamed part is evaluated only when the check fails, which keeps front() from being
    // called on an empty error list.
    EXPECT_TRUE(parsed.ok()) << parsed.errors.front().message();
    ScriptRunner runner(engine, withHost ? *withHost : host, dump, writer, std::move(parsed.script));
    int status = runner.run();
    failure = runner.failure();
    return status;
  }

  // Reads the file while the writer still has it open, so a dumped line must have reached the file
  // by the time the command ends. A line that is not JSON throws and fails the test.
  std::vector<nlohmann::json> dumpLines() const {
    std::vector<nlohmann::json> out;
    std::ifstream f(dumpPath);
    for (std::string line; std::getline(f, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }

  // Made on first use and then shared, so a test that needs no interface has no canvas in its
  // engine.
  GameObject& canvasObject() {
    if (!canvas_) {
      canvas_ = &engine.createObject("Canvas");
      canvas_->addComponent<Canvas>();
    }
    return *canvas_;
  }
  // A null parent means the shared canvas. Elements get the same layout values and may cover each
  // other, which does no harm because the scripts choose them by name and not by position.
  GameObject& uiObject(const std::string& name, GameObject* parent = nullptr) {
    GameObject& g = engine.createObject(name, &(parent ? *parent : canvasObject()).transform());
    g.addComponent<UiElement>(Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(200, 100));
    return g;
  }
  // clicks must not be null, since it is dereferenced here. Several buttons may share one counter,
  // and the tests then check the sum.
  Button& button(const std::string& name, int* clicks, GameObject* parent = nullptr) {
    GameObject& g = uiObject(name, parent);
    g.addComponent<Image>("rounded");
    Button& b = g.addComponent<Button>();
    return countClicks(b, *clicks);
  }

  // Members are built in the order they are declared, and the systems and the host below are
  // initialised from the engine, so it has to stay first.
  Engine engine;
  Store& store = engine.addSystem<Store>();
  SceneManager& scenes = engine.addSystem<SceneManager>(engine);
  UiSystem& ui = engine.addSystem<UiSystem>(engine);
  StateDump dump;
  EngineHost host{engine};
  DumpWriter writer;
  std::string dumpPath;
  std::string failure;

 private:
  // Null until canvasObject() is first called.
  GameObject* canvas_ = nullptr;
};

TEST_F(AutomationRunner, WaitsRunFramesOfASixtiethOfASecond) {
  engine.time().timeScale = 0.5f;  // waits count frames, so a slowed game still moves on
  // At 1/60 s a frame, 30 frames are 0.5 s of real time, and the scale of 0.5 makes that 0.25 s of
  // game time. The wait of 0.5s is counted unscaled, so it adds 30 frames and ends at 60.
  EXPECT_EQ(run("wait 30f\n"
                "expect frame == 30\n"
                "expect time == 0.25\n"
                "wait 0.5s\n"
                "expect frame == 60\n"
                "dump\n"),
            kExitOk)
      << failure;
  // Unscaled time ignores timeScale, so it holds the full 60 steps where game time holds half of
  // that.
  EXPECT_DOUBLE_EQ(engine.time().unscaledTime, 60 * double(ScriptRunner::kFrameSeconds));
  auto lines = dumpLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["frame"], 60);
  for (const char* section : {"frame", "time", "scene", "screen", "ui", "store", "log"})
    EXPECT_TRUE(lines[0].contains(section)) << section;
}

TEST_F(AutomationRunner, StepRunsOneFramePerCallAsAWindowDrivesIt) {
  ScriptParse parsed = parseScript("wait 3f\ndump\nwait 2f\n", "s");
  ScriptRunner runner(engine, host, dump, writer, std::move(parsed.script));
  int frames = 0;
  // step() returns true for a call that ran a frame. The waits of 3 and 2 give five such calls,
  // and the dump between them costs no frame of its own.
  while (runner.step()) {
    ++frames;
    EXPECT_EQ(engine.time().frameCount, static_cast<uint64_t>(frames));
  }
  EXPECT_EQ(frames, 5);
  EXPECT_TRUE(runner.done());
  EXPECT_EQ(runner.exitStatus(), kExitOk);
  // Stepping a finished runner must leave the engine alone, as the unchanged frame count on the
  // next line confirms.
  EXPECT_FALSE(runner.step());
  EXPECT_EQ(engine.time().frameCount, 5u);
  auto lines = dumpLines();
  ASSERT_EQ(lines.size(), 1u);
  // The dump sees the state after the third frame and before the fourth, although the script goes
  // on to frame 5.
  EXPECT_EQ(lines[0]["frame"], 3);
}

TEST_F(AutomationRunner, FingerCommandsReachInputScaledToTheScreen) {
  engine.setScreenSize(1080, 1920);  // script pixels are of a 540x960 screen
  std::vector<PointerSample> seen;
  engine.createObject("Recorder").addComponent<PointerRecorder>(&seen);
  // Four one-frame waits give four samples. Commands between two waits take effect together in the
  // next frame, which is how the last press and release share a sample.
  ASSERT_EQ(run("press 100 200\nwait 1f\nmove 270 480\nwait 1f\nrelease\nwait 1f\n"
                "press 10 10\nrelease\nwait 1f\n"),
            kExitOk)
      << failure;
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_TRUE(seen[0].pressed && seen[0].held && !seen[0].released);
  // Both axes double, as 1080/540 and 1920/960 are both 2, so 100 200 arrives as 200 400.
  EXPECT_EQ(seen[0].pos, Vec2(200, 400));
  EXPECT_TRUE(!seen[1].pressed && seen[1].held);
  EXPECT_EQ(seen[1].pos, Vec2(540, 960));
  EXPECT_TRUE(seen[2].released && !seen[2].held);
  EXPECT_EQ(seen[2].pos, Vec2(540, 960));  // released where the finger was
  EXPECT_TRUE(seen[3].pressed && seen[3].released);  // a tap inside one frame shows both
}

TEST_F(AutomationRunner, ScriptPixelsStretchOverAScreenOfAnotherShape) {
  // A 540x960 view laid over the screen: each axis keeps its share, on a landscape screen too.
  engine.setScreenSize(1170, 540);
  std::vector<PointerSample> seen;
  engine.createObject("Recorder").addComponent<PointerRecorder>(&seen);
  ASSERT_EQ(run("press 270 480\nwait 1f\nmove 540 960\nwait 1f\nrelease\nwait 1f\n"), kExitOk) << failure;
  ASSERT_EQ(seen.size(), 3u);
  // The point is half way along each axis: 270/540 of 1170 is 585, and 480/960 of 540 is 270.
  EXPECT_EQ(seen[0].pos, Vec2(585, 270));
  EXPECT_EQ(seen[1].pos, Vec2(1170, 540));
}

TEST_F(AutomationRunner, PitchCommandsPressWhereTheCameraShowsThePoint) {
  GameObject& camObj = engine.createObject("Main Camera");
  // The camera stands 3 up and 4 back and looks down at the ground ahead, so points near the
  // origin are in front of it.
  camObj.transform().setPosition(Vec3(0, 3, -4));
  camObj.transform().lookAt(Vec3(0, 0, 1));
  Camera& cam = camObj.addComponent<Camera>();
  GameObject& ball = engine.createObject("Ball");
  // The ball's centre is slightly above the ground. The expected positions below use height 0, so
  // aiming at the centre instead of the ground beneath it would miss them.
  ball.transform().setPosition(Vec3(0.2f, 0.0265f, 0.5f));
  std::vector<PointerSample> seen;
  engine.createObject("Recorder").addComponent<PointerRecorder>(&seen);

  ASSERT_EQ(run("press-pitch 0.5 1\nwait 1f\nmove-on Ball\nwait 1f\nmove-on Ball 0.1 -0.3\nwait 1f\n"), kExitOk)
      << failure;
  ASSERT_EQ(seen.size(), 3u);
  auto screen = [&](Vec3 w) {
    Vec3 s = cam.worldToScreenPoint(w);
    return Vec2(s.x, s.y);
  };
  // Projected positions are floats, so they are compared within a thousandth of a pixel instead of
  // exactly.
  auto near = [](Vec2 a, Vec2 b) { return glm::length(a - b) < 1e-3f; };
  EXPECT_TRUE(seen[0].pressed);
  EXPECT_TRUE(near(seen[0].pos, screen(Vec3(0.5f, 0, 1))));
  EXPECT_TRUE(near(seen[1].pos, screen(Vec3(0.2f, 0, 0.5f))));  // on the pitch under the ball
  // The offsets are added in world units to the ball's ground point: 0.2 + 0.1 is 0.3 along X, and
  // 0.5 - 0.3 is 0.2 along Z.
  EXPECT_TRUE(near(seen[2].pos, screen(Vec3(0.3f, 0, 0.2f))));

  // From the camera at Z -4 the view runs towards positive Z, and the ground point at Z -10 lies
  // behind it. There is no pixel to press, and the command fails instead of pressing a mirrored
  // one.
  EXPECT_EQ(run("press-pitch 0 -10\n"), kExitExpectFailed);
  EXPECT_NE(failure.find("behind the camera"), std::string::npos) << failure;
}

struct Failing {
  const char* script;
  int status;
  const char* message;  // a part of the failure
};

TEST_F(AutomationRunner, CommandsTheGameCannotTakeFailWithTheirLine) {
  int clicks = 0;
  GameObject& over = uiObject("GameOver");
  button("RetryBtn", &clicks, &over);
  // Only the parent is switched off. RetryBtn stays active itself, so the refusal below shows that
  // a hidden ancestor counts.
  over.setActive(false);
  button("LockedBtn", &clicks).interactable = false;
  GameObject& chest = uiObject("ChestDialogue");
  GameObject& skins = uiObject("SkinSelectionDialogue");
  // Two shown buttons share the name 2, which makes the bare name ambiguous; the command must
  // refuse it and not pick one.
  button("2", &clicks, &chest);
  button("2", &clicks, &skins);
  engine.createObject("Sleeper").setActive(false);

  // Two statuses are told apart here. A command the game's present state refuses, such as a hidden
  // button or a missing object, gives kExitExpectFailed. A command that needs something the engine
  // was never given, such as a camera or an ad service, gives kExitBadInput.
  const Failing cases[] = {
      {"wait 1f\nclick RetryBtn\n", kExitExpectFailed, "test.script:2: click RetryBtn: button 'RetryBtn' is not shown"},
      {"click LockedBtn\n", kExitExpectFailed, "not interactable"},
      {"click NoSuchBtn\n", kExitExpectFailed, "no object named 'NoSuchBtn'"},
      {"click ChestDialogue\n", kExitExpectFailed, "has no button"},
      {"click 2\n", kExitExpectFailed, "give a path such as Parent/2"},
      {"press-on Sleeper\n", kExitExpectFailed, "'Sleeper' is not active"},
      {"move-on Nobody\n", kExitExpectFailed, "no object named 'Nobody'"},
      {"press-pitch 0 0\n", kExitBadInput, "no camera"},
      {"network off\n", kExitBadInput, "network"},
      {"ads nofill\n", kExitBadInput, "ads nofill: no ad service"},
      {"clock +60\n", kExitBadInput, "clock"},
      {"reload\n", kExitExpectFailed, "no scene has been loaded"},
      {"expect wallet.coins == 3\n", kExitExpectFailed, "no section 'wallet'"},
  };
  for (const Failing& c : cases) {
    EXPECT_EQ(run(c.script), c.status) << c.script;
    EXPECT_NE(failure.find(c.message), std::string::npos) << c.script << " gave: " << failure;
  }
  // The counter is shared by all four buttons, so zero proves that no refused click got through to
  // any of them.
  EXPECT_EQ(clicks, 0);

  // A path with the parent's name settles which of the two is meant, and quoting the path changes
  // nothing.
  EXPECT_EQ(run("click ChestDialogue/2\nclick \"SkinSelectionDialogue/2\"\n"), kExitOk) << failure;
  EXPECT_EQ(clicks, 2);
  over.setActive(true);
  EXPECT_EQ(run("click RetryBtn\n"), kExitOk) << failure;
  EXPECT_EQ(clicks, 3);
}

TEST_F(AutomationRunner, AHostWithoutTheEngineRefusesWhatItCannotDo) {
  // The base host used directly, in place of EngineHost. The engine behind the runner is the same,
  // so the refusals come from the host alone.
  AutomationHost bare;
  for (const char* line : {"set-store Level 2", "click PlayBtn", "reload", "press-pitch 0 0", "press-on Ball"}) {
    EXPECT_EQ(run(std::string(line) + "\n", &bare), kExitBadInput) << line;
    EXPECT_NE(failure.find("test.script:1: "), std::string::npos) << failure;
  }
}

TEST_F(AutomationRunner, AFailedExpectationStopsTheScriptAndShowsBothValues) {
  // The third line fails because frame is 2. The fourth would write a key, and the key's absence
  // afterwards shows that the script stopped at the failure.
  int status = run("wait 2f\n"
                   "expect frame == 2\n"
                   "expect frame > 5   # too early\n"
                   "set-store After 1\n");
  EXPECT_EQ(status, kExitExpectFailed);
  EXPECT_NE(failure.find("test.script:3: expectation failed: frame > 5"), std::string::npos) << failure;
  EXPECT_NE(failure.find("expected: > 5"), std::string::npos) << failure;
  EXPECT_NE(failure.find("actual:   2"), std::string::npos) << failure;
  EXPECT_FALSE(store.hasKey("After"));

  // A path that leads nowhere is a failure of its own, reported as missing, and names the step
  // that was not found.
  EXPECT_EQ(run("expect store.Level == 1\n"), kExitExpectFailed);
  EXPECT_NE(failure.find("no 'Level' in store"), std::string::npos) << failure;
  EXPECT_NE(failure.find("actual:   (missing)"), std::string::npos) << failure;
}

TEST_F(AutomationRunner, SetStoreWritesTheProgressStore) {
  EXPECT_EQ(run("set-store Level 3\n"
                "set-store Skin \"Red Boots\"\n"
                "set-store Code \"42\"\n"
                "expect store.Level == 3\n"
                "expect store.Skin == \"Red Boots\"\n"
                "expect store.Code == \"42\"\n"
                "expect store has Level\n"),
            kExitOk)
      << failure;
  EXPECT_EQ(store.getInt("Level", 0), 3);
  EXPECT_EQ(store.getString("Skin", ""), "Red Boots");
  // The default comes back because getInt does not turn the text 42 into a number.
  EXPECT_EQ(store.getInt("Code", -1), -1);  // stored as text
  EXPECT_EQ(storeSection(engine), Json::parse(R"({"Code":"42","Level":3,"Skin":"Red Boots","status":"memory"})"));
}

TEST_F(AutomationRunner, ReloadLoadsTheActiveSceneAgain) {
  int builds = 0;
  // The counter goes up with each build of the scene: once for the immediate load below and once
  // for the script's reload, which gives 2.
  scenes.registerScene("Arena", [&builds](Engine& e) {
    ++builds;
    e.createObject("Goal");
  });
  scenes.loadSceneImmediately("Arena");
  EXPECT_EQ(run("expect scene == Arena\nreload\nwait 1f\nexpect scene == Arena\n"), kExitOk) << failure;
  EXPECT_EQ(builds, 2);
}

TEST_F(AutomationRunner, UiSectionListsWhatIsShown) {
  int clicks = 0;
  GameObject& menu = uiObject("MainMenuDialogue");
  button("PlayBtn", &clicks, &menu);
  GameObject& over = uiObject("GameOver");
  // Not interactable from the start, which is why RetryBtn reads false once its panel is shown
  // further down.
  button("RetryBtn", &clicks, &over).interactable = false;
  over.setActive(false);
  GameObject& hud = uiObject("GamePlayDialogue");
  uiObject("CoinText", &hud).addComponent<Text>("12");
  uiObject("Hidden Text", &over).addComponent<Text>("gone");
  uiObject("Panelish").addComponent<Text>("not a panel");
  Button& skip = button("GameOverSkipLevelBtn", &clicks, &hud);
  skip.interactable = false;
  GameObject& loose = engine.createObject("LooseText");  // under no canvas: never drawn
  loose.addComponent<Text>("floating");

  // Everything under the inactive GameOver is left out, while a shown button that cannot be
  // pressed stays listed as false. Only names from the given list count as panels, so Panelish
  // appears for its text alone. Each call is written as object, component and method.
  EXPECT_EQ(uiSection(engine, defaultPanelNames()), Json::parse(R"({
      "panels": ["MainMenuDialogue", "GamePlayDialogue"],
      "texts": {"CoinText": "12", "Panelish": "not a panel"},
      "buttons": {"PlayBtn": true, "GameOverSkipLevelBtn": false},
      "calls": {"PlayBtn": ["PlayBtn/ClickCounter.Click"],
                "GameOverSkipLevelBtn": ["GameOverSkipLevelBtn/ClickCounter.Click"]}})"));

  over.setActive(true);
  menu.setActive(false);
  EXPECT_EQ(run("expect ui.panels has GameOver\n"
                "expect ui.panels lacks MainMenuDialogue\n"
                "expect ui.buttons.RetryBtn == false\n"
                "expect ui.texts.\"Hidden Text\" == gone\n"),
            kExitOk)
      << failure;
  // The caller's list decides what a panel is: with only Panelish in it, the other shown dialogues
  // drop out.
  EXPECT_EQ(uiSection(engine, {"Panelish"})["panels"], Json::parse(R"(["Panelish"])"));
}

TEST_F(AutomationRunner, EventsSectionKeepsTheOrderOfEventsAndOfTheirParams) {
  EXPECT_EQ(eventsSection(engine), Json::array());  // no analytics service: no events
  auto& analytics = engine.addSystem<sdk::Analytics>(engine);
  // The parameters are deliberately not in alphabetical order, so a container that sorts its keys
  // would give a different text below.
  analytics.logEvent("level_start", {{"level_number", 2}, {"level_name", "2_level"}, {"level_diff", "easy"}});
  analytics.logEvent("level_fail", {{"progress", 0.5}});
  // Compared as text because the order of the keys is part of what is checked.
  EXPECT_EQ(eventsSection(engine).dump(),
            R"([{"name":"level_start","params":{"level_number":2,"level_name":"2_level","level_diff":"easy"}},)"
            R"({"name":"level_fail","params":{"progress":0.5}}])");
  // Index -1 counts from the end, so it names the last event, and has looks for an element equal
  // to the whole object.
  EXPECT_EQ(run("expect events[0].params.level_name == 2_level\n"
                "expect events[-1].name == level_fail\n"
                "expect events has {\"name\": \"level_fail\", \"params\": {\"progress\": 0.5}}\n"),
            kExitOk)
      << failure;
}

TEST_F(AutomationRunner, NetworkCommandSwitchesReachability) {
  // Added by this test and not by the fixture, which lets the failing-commands test see the
  // network command refused without it.
  auto& app = engine.addSystem<AppServices>();
  EXPECT_EQ(run("network off\n"), kExitOk) << failure;
  EXPECT_FALSE(app.networkReachable());
  EXPECT_EQ(run("network on\n"), kExitOk) << failure;
  EXPECT_TRUE(app.networkReachable());
}

TEST_F(AutomationRunner, LogSectionHoldsWarningsAndErrors) {
  // An info line is written first so that the lacks check has something to leave out.
  log::info("chatter");
  log::error("level file broken: 004.json");
  EXPECT_EQ(run("expect log has \"level file broken: 004.json\"\nexpect log lacks chatter\n"), kExitOk) << failure;
}

TEST_F(AutomationRunner, GameSectionsJoinAndABrokenOneIsReported) {
  // Captured by reference, so the section would read the value at the time it is asked for, not at
  // the time it was added.
  int coins = 5;
  dump.addSection("wallet", [&coins] { return Json{{"coins", coins}}; });
  // A section that throws must not end the run. Its value becomes an object with the message under
  // error, and the other sections are still dumped.
  dump.addSection("ball", []() -> Json { throw std::runtime_error("no ball yet"); });
  EXPECT_EQ(run("expect wallet.coins == 5\nexpect ball.error == \"no ball yet\"\ndump\n"), kExitOk) << failure;
  EXPECT_TRUE(log::contains("section 'ball' failed: no ball yet"));
  dump.addSection("wallet", [] { return Json{{"coins", 9}}; });  // replaces, keeps its place
  EXPECT_EQ(run("expect wallet.coins == 9\n"), kExitOk) << failure;
  dump.removeSection("ball");
  EXPECT_FALSE(dump.hasSection("ball"));
  auto names = dump.sectionNames();
  EXPECT_EQ(names.back(), "wallet");
  // The first dump was written while coins was 5, and replacing the section later does not change
  // a line already in the file.
  EXPECT_EQ(dumpLines().at(0)["wallet"]["coins"], 5);
}

}  // namespace
}  // namespace pl::automation
