// The start-up scene hands over to the gameplay scene once its bar is full and the scene ready.
#include "game_fixture.h"
#include "platform/ui/image.h"
#include "session/game_manager.h"
#include "session/loading.h"

namespace passline::testing {
namespace {

class Startup : public GameFixture {
 protected:
  // Seconds from start until the gameplay scene is active.
  // With `barless`, the scene's loader is swapped for one left at its defaults: no bar, and
  // the scene name it was born with.
  float switchTime(float loadSeconds, float startFill = 0, bool barless = false) {
    writeLevels(2);
    GameOptions o;
    o.startupLoadSeconds = loadSeconds;
    boot(kStartupScene, o);
    if (startFill > 0) engine->find("LoadingBar")->getComponent<pl::Image>()->setFillAmount(startFill);
    if (barless) {
      engine->destroyImmediate(*engine->find("Loading"));
      engine->createObject("Loading").addComponent<Loading>();
    }
    for (int f = 1; f <= 60 * 20; ++f) {
      engine->frame(1.0f / 60.0f);
      if (engine->system<pl::SceneManager>()->activeSceneName() == kGamePlayScene) return f / 60.0f;
    }
    return -1;
  }
};

TEST_F(Startup, AQuickLoadWaitsForTheFullBar) {
  float t = switchTime(2);
  EXPECT_GE(t, 6.0f);
  EXPECT_LT(t, 6.2f);
  frames(2);
  ASSERT_NE(pl::service<GameManager>(), nullptr);
  EXPECT_FALSE(shown("LoadingBar")) << "the start-up scene is gone";
}

TEST_F(Startup, ASlowLoadSwitchesWhenItIsReady) {
  float t = switchTime(10);
  EXPECT_GE(t, 10.0f);
  EXPECT_LT(t, 10.2f);
}

TEST_F(Startup, AHalfFullBarStillTakesTheWholeSpeed) {
  float t = switchTime(1, 0.5f);
  EXPECT_GE(t, 6.0f);
  EXPECT_LT(t, 6.2f);
}

TEST_F(Startup, WithoutABarTheDefaultsHandOverAfterTheSameTime) {
  float t = switchTime(2, 0, true);
  EXPECT_GE(t, 6.0f);
  EXPECT_LT(t, 6.2f);
}

}  // namespace
}  // namespace passline::testing
