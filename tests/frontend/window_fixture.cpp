#include "tests/frontend/window_fixture.h"

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/runtime/runtime.h"

namespace pl::test {

namespace {

struct Shared {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<FrontEnd> frontEnd;
  std::string whyNot;
  bool tried = false;
};

Shared& shared() {
  static Shared s;
  return s;
}

// Closes the window before the engine and before static destruction (the GL driver's own
// teardown runs at exit).
class CloseWindow : public ::testing::Environment {
 public:
  void TearDown() override {
    shared().frontEnd.reset();
    shared().engine.reset();
  }
};
const auto* const kCloseWindow = ::testing::AddGlobalTestEnvironment(new CloseWindow);

void open() {
  Shared& s = shared();
  if (s.tried) return;
  s.tried = true;
  // Without an X display, the offscreen driver draws the same pictures.
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
  EngineOptions eo;
  eo.screenWidth = WindowTest::kWidth;
  eo.screenHeight = WindowTest::kHeight;
  s.engine = createEngine(eo);
  FrontEndOptions fo;
  fo.sound = false;
  fo.window.width = WindowTest::kWidth;
  fo.window.height = WindowTest::kHeight;
  std::string error;
  s.frontEnd = FrontEnd::open(*s.engine, fo, error);
  if (!s.frontEnd) {
    s.whyNot = error;
    s.engine.reset();
  } else {
    s.frontEnd->window().setVsync(false);
  }
}

}  // namespace

void WindowTest::SetUp() {
  open();
  if (!shared().frontEnd)
    GTEST_SKIP() << "no window for the drawing tests (" << shared().whyNot
                 << "); run them under xvfb-run -a, or with SDL_VIDEODRIVER=offscreen";
  log::setConsole(false);
  log::clearLines();
  engine().destroySceneObjects();
  frontEnd().pollEvents();  // events left over from an earlier test
}

void WindowTest::TearDown() {
  if (shared().engine) shared().engine->destroySceneObjects();
  log::setConsole(true);
}

Engine& WindowTest::engine() { return *shared().engine; }
FrontEnd& WindowTest::frontEnd() { return *shared().frontEnd; }

Picture WindowTest::frameAndCapture() {
  frontEnd().pollEvents();
  engine().frame(1.0f / 60.0f);
  frontEnd().render();
  Picture p = frontEnd().capture();
  frontEnd().present();
  // PASSLINE_TEST_PICTURES=<folder> keeps every picture a test drew, to look at.
  if (const char* dir = std::getenv("PASSLINE_TEST_PICTURES")) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    writePng(std::string(dir) + "/" + info->test_suite_name() + "." + info->name() + ".png", p);
  }
  return p;
}

}  // namespace pl::test
