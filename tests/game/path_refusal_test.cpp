// A refused path says why at the spot, with a sound; a path that stops just short of a
// team-mate is carried on to him and passed.
#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "passing/line_controller.h"
#include "passing/path_refusal_marker.h"
#include "passing/path_snap.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "passing_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/render/line_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "shot/parabola_kick.h"

namespace passline::testing {
namespace {

class PathRefusal : public PassingFixture {
 protected:
  PathRefusalMarker& marker() { return *line().RefusalMarker; }
  pl::AudioSource& interfaceSound() { return *pl::service<SoundManager>()->InterfaceSource; }
  std::string reason() { return marker().Reason->text(); }
  // Where the mark stands on the screen, in pixels.
  pl::Vec2 markOnScreen() { return marker().Mark->getComponent<pl::UiElement>()->screenRect().center(); }
};

TEST_F(PathRefusal, EachRefusalShowsItsReasonAtTheSpotWithASound) {
  struct Case {
    const char* what;
    const char* reason;
    bool opponentOnTheWay;
    pl::Vec3 pressOffset, end;  // from the carrier
    pl::Vec3 spot;              // where the mark stands, from the carrier
  };
  const Case cases[] = {
      {"through an opponent", PathRefusalMarker::kBlocked, true, pl::Vec3(0), pl::Vec3(0, 0, 1.5f), pl::Vec3(0, 0, 0.75f)},
      {"into empty pitch", PathRefusalMarker::kNoTeamMate, false, pl::Vec3(0), pl::Vec3(0.6f, 0, 0.3f),
       pl::Vec3(0.6f, 0, 0.3f)},
      {"from far off the ball", PathRefusalMarker::kStartOnBall, false, pl::Vec3(0.5f, 0, 0), pl::Vec3(0.5f, 0, 0.4f),
       pl::Vec3(0.5f, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    play();
    const pl::Vec3 from = at(1);
    if (c.opponentOnTheWay) opponentMark(from + c.spot);
    ASSERT_FALSE(marker().Showing());
    drawPath(from + c.pressOffset, from + c.end);
    // A path's last point trails the finger by less than the points' spacing.
    const pl::Vec3 spot = c.opponentOnTheWay || line().tryagain ? from + c.spot : line().linePositions.back();
    frames(1);  // the check
    ASSERT_TRUE(marker().Showing());
    EXPECT_EQ(reason(), c.reason);
    ASSERT_TRUE(interfaceSound().isPlaying());
    EXPECT_EQ(interfaceSound().clip(), pl::service<SoundManager>()->RefuseSound);
    frames(1);
    // The opponent's spot is where the path's end detector first met him: within his reach.
    EXPECT_LT(glm::length(markOnScreen() - screenOf(spot)), c.opponentOnTheWay ? 40.0f : 2.0f);
    seconds(PathRefusalMarker::kShowSeconds + 0.1f);
    EXPECT_FALSE(marker().Showing()) << "gone after a moment";
  }
}

TEST_F(PathRefusal, APathEndingJustShortOfATeamMateIsCarriedOnToHimAndPassed) {
  play();
  const pl::Vec3 from = at(1), mate = at(2);
  drawPath(from, mate - glm::normalize(mate - from) * 0.35f);
  const size_t drawn = line().linePositions.size();
  const pl::Vec3 last = line().linePositions.back();
  ASSERT_GT(pl::distance(last, mate * pl::Vec3(1, 0, 1) + pl::Vec3(0, last.y, 0)), 0.3f) << "short of his detector";
  frames(1);
  EXPECT_FALSE(marker().Showing());
  ASSERT_GT(line().linePositions.size(), drawn);
  const pl::Vec3 end = line().linePositions.back();
  EXPECT_NEAR(glm::length(pl::Vec2(end.x - mate.x, end.z - mate.z)), 0, 1e-4f) << "the end is at his feet";
  EXPECT_EQ(line().LR->positionCount(), static_cast<int>(line().linePositions.size()));
  EXPECT_EQ(interfaceSound().clip(), pl::service<SoundManager>()->SnapSound);
  seconds(4);
  EXPECT_EQ(players().CurrentPlayer.get(), &player(2)) << "the ball went all the way to him";
}

TEST_F(PathRefusal, NoCarryingOnPastAnOpponentOrFromTooFar) {
  struct Case {
    const char* what;
    float shortBy;  // how far short of the team-mate the finger lifts
    bool opponentBetween;
  };
  for (const Case c : {Case{"an opponent between the end and him", 0.35f, true},
                       Case{"too far short", PathSnap::kReach + 0.1f, false}}) {
    SCOPED_TRACE(c.what);
    play();
    const pl::Vec3 from = at(1), mate = at(2), dir = glm::normalize(mate - from);
    const pl::Vec3 shortEnd = mate - dir * c.shortBy;
    if (c.opponentBetween) opponentMark(shortEnd + dir * 0.2f, 0.05f);
    drawPath(from, shortEnd);
    frames(1);
    EXPECT_TRUE(marker().Showing());
    EXPECT_EQ(reason(), PathRefusalMarker::kNoTeamMate);
    seconds(3);
    EXPECT_EQ(players().CurrentPlayer.get(), &player(1));
  }
}

}  // namespace
}  // namespace passline::testing
