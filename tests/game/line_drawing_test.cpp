// Drawing a pass: where a press may start a path, how points are spaced, which paths are
// passed along, and how a refused one is taken back.
#include <cmath>

#include "level/level_manager.h"
#include "opponents/animator_controller.h"
#include "passing/line_controller.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "passing/wrong_path_detector.h"
#include "passing_fixture.h"
#include "platform/anim/animator.h"
#include "platform/render/line_renderer.h"
#include "shot/parabola_kick.h"

namespace passline::testing {
namespace {

class LineDrawing : public PassingFixture {
 protected:
  int shown() { return line().LR->positionCount(); }
  int phase(int n) { return player(n).AC->animator->getInteger("Phase"); }
  // Lifts the finger and lets a refused path be taken back entirely.
  void settle() {
    if (engine->input().held()) lift();
    frames(1);  // the check runs a frame after the lift
    for (int i = 0; i < 400 && line().DoneDrawing; ++i) frames(1);
  }
};

TEST_F(LineDrawing, APressStartsAPathOnlyWithinReachOfTheCarrier) {
  play();
  const pl::Vec3 carrier = at(1);
  // Find where a press at this screen point meets the pitch, then stand the carrier exactly
  // 0.25 away from it (to the float), and a little beyond.
  press(carrier + pl::Vec3(0.1f, 0, 0.1f));
  const pl::Vec3 h = line().hit.point;
  settle();
  float exact = h.x - LineController::kPressReach;
  pl::Vec3 feet(0, player(1).transform().position().y, h.z);
  auto reach = [&](float x) { return pl::distance(pl::Vec3(h.x, feet.y, h.z), pl::Vec3(x, feet.y, h.z)); };
  while (reach(exact) > 0.25f) exact = std::nextafter(exact, h.x);
  while (reach(std::nextafter(exact, -1e9f)) <= 0.25f) exact = std::nextafter(exact, -1e9f);
  ASSERT_EQ(reach(exact), 0.25f);

  struct Case {
    const char* name;
    float carrierX;
    bool starts;
  } cases[] = {{"exactly 0.25 away", exact, true}, {"just beyond", std::nextafter(exact, -1e9f), false},
               {"0.3 away", h.x - 0.3f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player(1).transform().setPosition(pl::Vec3(c.carrierX, feet.y, h.z));
    engine->input().pointerDown(screenOf(carrier + pl::Vec3(0.1f, 0, 0.1f)));
    frames(1);
    ASSERT_EQ(line().hit.point, h) << "the same screen point meets the same pitch point";
    EXPECT_EQ(line().tryagain, !c.starts);
    EXPECT_EQ(shown(), c.starts ? 1 : 0);
    EXPECT_TRUE(line().goAhead);
    // A press that did not start a path draws nothing while dragged.
    drag(h + pl::Vec3(0, 0, 0.5f));
    EXPECT_EQ(shown(), c.starts ? 2 : 0);
    settle();
  }
}

TEST_F(LineDrawing, PointsAreAddedOnlyBeyondTheMinimumSpacingCountingTheHitsHeight) {
  play();
  const pl::Vec3 start = at(1);
  press(start);
  ASSERT_EQ(shown(), 1);
  ASSERT_FLOAT_EQ(line().linePositions[0].y, line().lineHeight);
  // The stored points stand 0.025 above the grass, the raw hit lies on it: a horizontal step of
  // 0.19 stays within 0.2, one of 0.199 does not (0.199² + 0.025² > 0.04).
  drag(start + pl::Vec3(0, 0, 0.19f));
  EXPECT_EQ(shown(), 1);
  EXPECT_FLOAT_EQ(line().pos.y, 0.0f) << "the candidate keeps the raw hit's height";
  drag(start + pl::Vec3(0, 0, 0.199f));
  EXPECT_EQ(shown(), 2);
  EXPECT_FLOAT_EQ(line().linePositions[1].y, line().lineHeight);
  // Spacing is measured from the last point added, not from the last candidate.
  drag(start + pl::Vec3(0, 0, 0.3f));
  EXPECT_EQ(shown(), 2);
  drag(start + pl::Vec3(0, 0, 0.45f));
  EXPECT_EQ(shown(), 3);
  EXPECT_EQ(line().LR->positions(), line().linePositions) << "the line shows exactly the path's points";
  EXPECT_EQ(line().WrongPathDetector->transform().position(), line().linePositions.back());
}

TEST_F(LineDrawing, OnlyAPathThatReachesATeamMateAndNoOpponentIsPassedAlong) {
  struct Case {
    const char* name;
    bool opponentOnTheWay;
    float beyondMate;  // how far past the team-mate the drag goes on
    bool endOverOwnDetector;
    bool accepted;
  } cases[] = {
      {"ends on the team-mate", false, 0, false, true},
      {"crosses an opponent, then ends on the team-mate", true, 0, false, false},
      {"reaches the team-mate and runs on into empty pitch", false, 0.6f, false, true},
      {"is released over the carrier's own detector", false, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play();
    const pl::Vec3 from = at(1), mate = at(2);
    if (c.opponentOnTheWay) opponentMark(pl::lerp(from, mate, 0.5f));
    if (c.endOverOwnDetector) {
      drawPath(from, from + pl::Vec3(0.05f, 0, 0.05f), 0.02f);
    } else {
      pl::Vec3 end = mate + glm::normalize(mate - from) * c.beyondMate;
      drawPath(from, end);
    }
    frames(1);  // the path is checked one frame after the finger lifts
    EXPECT_TRUE(line().DoneDrawing);
    if (c.accepted) {
      EXPECT_EQ(phase(1), 1) << "the carrier plays the pass";
      EXPECT_EQ(line().LR->sharedMaterial(), line().LineFollowMat);
      EXPECT_GE(shown(), 2);
    } else {
      EXPECT_EQ(player(1).AC->animation, AnimatorController::kShakeNo);
      EXPECT_EQ(phase(1), 10) << "the carrier shakes his head";
    }
    EXPECT_TRUE(line().WrongPathDetector->wrongPath) << "the verdict is reset for the next path";
    EXPECT_FALSE(line().WrongPathDetector->NowDetect);
  }
}

TEST_F(LineDrawing, ARefusedPathShrinksAPointAFrameAndLocksDrawingUntilItIsGone) {
  play();
  const pl::Vec3 from = at(1);
  drawPath(from, from + pl::Vec3(0.6f, 0, 0.3f));  // into empty pitch
  const int n = static_cast<int>(line().linePositions.size());
  ASSERT_GE(n, 3);
  frames(1);  // the check: refused, the retraction waits a frame
  ASSERT_TRUE(line().DoneDrawing);
  EXPECT_EQ(line().WrongPathDetector->transform().position(), line().linePositions.front());
  frames(1);
  EXPECT_EQ(line().LR->sharedMaterial(), line().LineWrongMat);
  EXPECT_EQ(shown(), n - 1);
  // A press meanwhile is ignored: it neither clears nor starts a path.
  engine->input().pointerDown(screenOf(from));
  for (int k = 2; k <= n; ++k) {
    frames(1);
    EXPECT_EQ(shown(), n - k);
    EXPECT_TRUE(line().DoneDrawing);
  }
  EXPECT_EQ(static_cast<int>(line().linePositions.size()), n) << "the points are kept until the end";
  frames(1);
  EXPECT_FALSE(line().DoneDrawing) << "free again one frame after the last point went";
  EXPECT_TRUE(line().linePositions.empty());
  engine->input().pointerUp(screenOf(from));
  frames(2);
}

TEST_F(LineDrawing, DuringTheShotPhaseThePitchTakesNoPath) {
  play();
  pl::service<LevelManager>()->PenalityKickTime = true;
  drawPath(at(1), at(2));
  frames(3);
  EXPECT_EQ(shown(), 0);
  EXPECT_TRUE(line().linePositions.empty());
  EXPECT_FALSE(line().DoneDrawing);
  EXPECT_NE(player(1).AC->animation, AnimatorController::kShakeNo);
}

}  // namespace
}  // namespace passline::testing
