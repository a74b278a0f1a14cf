// The screens between levels drawn as a player sees them, with what cannot be seen left out
// (the panels under an opaque card, a page scrolled away, the pitch under a full-screen ad)
// and with everything drawn: the pictures are the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/ads_manager.h"
#include "content/game.h"
#include "frontend/frame_drawing.h"
#include "frontend/front_end.h"
#include "frontend/screenshot.h"
#include "platform/app/settings.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/store/store.h"
#include "platform/ui/ui_system.h"
#include "session/game_manager.h"
#include "tests/frontend/game_steps.h"
#include "tests/frontend/game_window.h"

namespace pl::test {
namespace {

struct Screen {
  const char* name;
  std::function<void(Engine&)> reach;
  bool hidesPitch;
};

const Screen kScreens[] = {
    // The third key of a won level opens the chest over the level's panel and the tutorial's.
    {"chest", [](Engine& e) {
       frames(e, 70);
       click(e, "PlayBtn");
       frames(e, 40);
       e.system<Store>()->setInt("Keys", 2);
       pl::service<passline::GameManager>()->LevelComplete(0);
       frames(e, 160);
       ASSERT_NE(e.find("ChestDialogue"), nullptr);
     }, false},
    {"kits", [](Engine& e) {
       frames(e, 70);
       click(e, "SkinBtn");
       frames(e, 30);
     }, false},
    {"interstitial", [](Engine& e) {
       passline::AdsManager* ads = nullptr;
       for (int i = 0; i < 600 && !(ads && ads->IsInterstitialAvailable()); ++i) {
         frames(e, 1);
         ads = pl::service<passline::AdsManager>();
       }
       ASSERT_TRUE(ads && ads->IsInterstitialAvailable());
       ads->ShowInterstitial();
       frames(e, 30);
     }, true},
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

class HiddenUi : public ::testing::TestWithParam<Screen> {};

TEST_P(HiddenUi, LeavingOutWhatCannotBeSeenChangesNoPixel) {
  const Screen& screen = GetParam();
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
  constexpr int kW = 540, kH = 960;
  GameWindow g = openGameWindow(kW, kH, Settings::load(std::string(PASSLINE_SOURCE_DIR) + "/data/settings.toml"));  // ads on
  if (!g.frontEnd) GTEST_SKIP() << "no window here (" << g.error << ")";
  ASSERT_TRUE(g.installed) << g.error;
  Engine* engine = g.engine.get();
  screen.reach(*engine);
  if (HasFatalFailure()) return;

  SceneRenderer scene;
  UiRenderer ui;
  ASSERT_TRUE(scene.init() && ui.init());
  const auto draw = [&](bool leaveOut, size_t& quads, size_t& shapes) {
    ui.setLeaveOutHidden(leaveOut);
    drawFrame(*engine, scene, ui, kW, kH);
    quads = ui.mesh().quadCount();
    shapes = scene.counts().meshes;
    return readFramebuffer(kW, kH);
  };
  size_t allQuads = 0, allShapes = 0, quads = 0, shapes = 0;
  // A frame first: a scene under a steady backdrop is drawn once and its picture kept, so
  // that both pictures below show the same scene.
  draw(false, allQuads, allShapes);
  const Picture everything = draw(false, allQuads, allShapes);
  const Picture seen = draw(true, quads, shapes);
  log::setConsole(true);

  EXPECT_LT(quads, allQuads * 9 / 10) << "a tenth of the quads or more lie out of sight";
  EXPECT_EQ(shapes == 0, screen.hidesPitch) << "the pitch is drawn unless a card hides all of it";
  EXPECT_GT(allShapes, 0u);
  ASSERT_EQ(seen.rgba.size(), everything.rgba.size());
  size_t differ = 0;
  for (size_t i = 0; i < seen.rgba.size(); ++i) differ += seen.rgba[i] != everything.rgba[i];
  EXPECT_EQ(differ, 0u) << "channel values that differ";
}

INSTANTIATE_TEST_SUITE_P(Screens, HiddenUi, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pl::test
