// The shot meter on the screen: its needle follows the pointer across the zones, it stays up
// with the needle where it stopped, and the line that says where to tap goes after the first
// shot for good.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "content/scenes.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "passing_fixture.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "platform/tween/tween.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_element.h"
#include "session/game_manager.h"
#include "shot/hit_point_meter_handler.h"
#include "shot/parabola_kick.h"
#include "shot/shot_meter_display.h"

namespace passline::testing {
namespace {

class ShotMeterScreen : public PassingFixture {
 protected:
  HitPointMeterHandler& meter() { return *pl::service<HitPointMeterHandler>(); }
  ShotMeterDisplay& display() { return *engine->findObjectOfType<ShotMeterDisplay>(); }
  void openMeter() {
    players().CurrentPlayer = &player(3);
    ball().transform().setPosition(player(3).FootBallPositionKick->position());
    meter().HitPointActivation(nullptr);
  }
  // The needle's centre across the bar, from -1 (left end) to 1 (right end).
  float needleAcross() {
    const pl::Rect bar = display().Panel->getComponent<pl::UiElement>()->screenRect();
    const pl::Vec2 needle = display().Needle->getComponent<pl::UiElement>()->screenRect().center();
    const float pixelsPerUnit = bar.size.x / display().Panel->getComponent<pl::UiElement>()->size().x;
    return (needle.x - bar.center().x) / (display().BarHalfWidth * pixelsPerUnit);
  }
  bool hintShown() { return display().Hint->activeInHierarchy(); }
};

TEST_F(ShotMeterScreen, TheNeedleFollowsThePointerAndTheHintGoesAfterTheFirstShot) {
  play();
  ASSERT_FALSE(display().Panel->activeInHierarchy()) << "no meter before the shot";
  openMeter();
  frames(1);
  ASSERT_TRUE(display().Panel->activeInHierarchy());
  EXPECT_TRUE(hintShown());
  // The sweep carries the needle from the centre to both ends of the bar.
  float lo = 0, hi = 0;
  for (int i = 0; i < 120; ++i) {
    frames(1);
    lo = std::min(lo, needleAcross());
    hi = std::max(hi, needleAcross());
  }
  EXPECT_NEAR(lo, -1, 0.05f);
  EXPECT_NEAR(hi, 1, 0.05f);
  // Stopped at the centre: the needle stays there, in the green, and the hint goes.
  pl::tween::pause(meter().Slider->gameObject());
  meter().Slider->setLocalPosition(meter().CenterPoint->localPosition());
  meter().StopSlider();
  frames(2);
  EXPECT_NEAR(needleAcross(), 0, 0.01f);
  EXPECT_TRUE(display().Panel->activeInHierarchy());
  EXPECT_FALSE(hintShown());
  EXPECT_EQ(store().getInt("ShotMeterHint", 0), 1);
  // A moment later the bar goes while the shot is still in play: the camera follows the ball
  // under the place it stood.
  int shown = 2;
  while (display().Panel->activeInHierarchy() && pl::service<GameManager>()->IsGamePlayState() && shown < 120) {
    frames(1);
    ++shown;
  }
  EXPECT_FALSE(display().Panel->activeInHierarchy()) << "the stopped meter stays over the play";
  EXPECT_TRUE(pl::service<GameManager>()->IsGamePlayState()) << "the level ended before the bar went";
  EXPECT_NEAR(shown, display().ShownAfterStop * 60, 2) << "frames the stopped needle was seen";

  pl::service<GameManager>()->LevelComplete(0);
  frames(1);
  EXPECT_FALSE(display().Panel->activeInHierarchy()) << "gone with the level's end";

  play();  // a player who has shot before
  store().setInt("ShotMeterHint", 1);
  openMeter();
  frames(2);
  EXPECT_TRUE(display().Panel->activeInHierarchy());
  EXPECT_FALSE(hintShown());
}

}  // namespace
}  // namespace passline::testing

namespace passline::testing {
namespace {

// The meter's zones are told apart by a mark as well as by colour: one kind of mark for each
// colour of zone, never the same mark on two colours.
TEST(ShotMeterZones, EachColourOfZoneHasAMarkOfItsOwn) {
  pl::EngineOptions eo;
  eo.settings.writeEventFiles = false;
  std::unique_ptr<pl::Engine> engine = pl::createEngine(eo);
  content::buildShotMeter(*engine);
  std::map<std::array<float, 3>, std::set<std::string>> marksByColour;
  std::map<std::string, std::set<std::array<float, 3>>> coloursByMark;
  int zones = 0;
  for (const auto& o : engine->objects()) {
    if (o->name() != "MeterZone") continue;
    ++zones;
    const pl::Color c = o->getComponent<pl::Image>()->color;
    ASSERT_EQ(o->transform().childCount(), 1u) << "one mark a zone";
    const std::string mark = o->transform().child(0)->gameObject().getComponent<pl::Image>()->sprite;
    marksByColour[{c.x, c.y, c.z}].insert(mark);
    coloursByMark[mark].insert({c.x, c.y, c.z});
  }
  EXPECT_EQ(zones, 9);
  EXPECT_EQ(marksByColour.size(), 3u);
  for (const auto& [colour, marks] : marksByColour) EXPECT_EQ(marks.size(), 1u);
  for (const auto& [mark, colours] : coloursByMark) EXPECT_EQ(colours.size(), 1u) << mark;
}

}  // namespace
}  // namespace passline::testing
