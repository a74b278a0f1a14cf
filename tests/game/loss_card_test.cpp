// The failed card tells the cause of the loss that really happened, and a near miss is never
// announced as the ball is lost or during the shot.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "opponent_play_fixture.h"
#include "opponents/ai_controller.h"
#include "level/level_manager.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "session/game_manager.h"
#include "session/loss_cause.h"
#include "session/ui_manager.h"
#include "shot/parabola_kick.h"

namespace passline::testing {
namespace {

// One runner straight ahead of the first player, the team far apart.
constexpr const char* kRunnerAhead = R"({"distancebetweenplayer": 6, "additionInFirstOpponentZPosition": 2,
    "PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true}, {"PenaltyKickPlayer": true}],
    "OpponentPlayersInfo": [{"RunningOpponent": true, "StopRandomization": true}]})";
constexpr const char* kGuardAhead = R"({"distancebetweenplayer": 6, "additionInFirstOpponentZPosition": 2,
    "PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true}, {"PenaltyKickPlayer": true}],
    "OpponentPlayersInfo": [{"GuardOpponent": true, "StopRandomization": true}]})";

// The helpers share the state here: pass rebuilds path, and watch latches nearMissSeen. The using
// lines make the fixture's protected helpers public, because the lambdas in the case table are not
// members of the class.
class LossCard : public OpponentPlayFixture {
 public:  // the cases' lambdas act on the fixture
  using OpponentPlayFixture::opponent;
  using OpponentPlayFixture::putBall;
  // Kept on the fixture so that the points outlive the call to pass while the ball is under way.
  std::vector<pl::Vec3> path;
  // A latch: watch sets it and leaves it set, so a test that plays several levels must clear it
  // before each one.
  bool nearMissSeen = false;

  // Sends the ball from the carrier's feet along straight steps through the given points, as a
  // pass does.
  void pass(std::vector<pl::Vec3> through) {
    pl::Vec3 from = pl::service<PlayerManager>()->CurrentPlayer->transform().position();
    path.clear();
    for (const pl::Vec3 to : through) {
      // A leg of 0.5 gives int(2.5) + 1 = 3 steps of about 0.17. The added one also makes a leg of
      // no length yield its end point.
      const int n = static_cast<int>(pl::distance(from, to) / 0.2f) + 1;
      // Starting at 1 leaves out the start of the leg, which the leg before has already added. The
      // height of both ends is multiplied away and replaced by 0.025, so the ball stays at one
      // height whatever y the points carry.
      for (int i = 1; i <= n; ++i)
        path.push_back(glm::mix(from, to, static_cast<float>(i) / n) * pl::Vec3(1, 0, 1) + pl::Vec3(0, 0.025f, 0));
      from = to;
    }
    pl::service<PlayerManager>()->BallMove(path, 0);
  }
  // Runs the game for a while, watching for the near-miss text.
  void watch(float s) {
    // The text is looked at after each frame, so one that appears and hides again before the end
    // still counts.
    for (int i = 0; i < static_cast<int>(s * 60); ++i) {
      frames(1);
      nearMissSeen = nearMissSeen || shown("GamePlayNearMissText");
    }
  }
  std::string text(const char* name) { return engine->find(name)->getComponent<pl::Text>()->text(); }
};

TEST_F(LossCard, EachCauseHasItsOwnTitleTipAndPicture) {
  struct Case {
    const char* level;
    LossCause cause;
    std::function<void(LossCard&)> lose;
  };
  const Case cases[] = {
      {kRunnerAhead, LossCause::RunnerSteal,
       [](LossCard& t) { t.pass({t.opponent(1).transform().position() + pl::Vec3(0, 0, 1)}); }},
      // Across the whole of the guard's sweep, wherever he is in it.
      {kGuardAhead, LossCause::GuardGrab,
       [](LossCard& t) {
         // His row is read when the pass is made. The first leg reaches x = -0.9 on that row and
         // the second crosses it to 0.9.
         const float z = t.opponent(1).transform().position().z;
         t.pass({pl::Vec3(-0.9f, 0, z), pl::Vec3(0.9f, 0, z)});
       }},
      {kRunnerAhead, LossCause::OutOfBounds, [](LossCard& t) { t.pass({pl::Vec3(3, 0, 1)}); }},
      {kRunnerAhead, LossCause::RolledOut, [](LossCard& t) { t.pass({pl::Vec3(0.3f, 0, 0.8f)}); }},
      {R"({"distancebetweenplayer": 6, "PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true},
          {"PenaltyKickPlayer": true}], "OpponentPlayersInfo": [{"GoalKeeperOpponent": true}]})",
       LossCause::KeeperSave,
       [](LossCard& t) {
         // The shot phase has to be on before the ball meets the keeper. The ball is then set down
         // on him loose, with no pass involved.
         pl::service<LevelManager>()->PenalityKickTime = true;
         t.putBall(t.opponent(1).transform().position() + pl::Vec3(0, 0.0265f, 0));
       }},
  };
  std::vector<std::string> titles;
  for (const Case& c : cases) {
    SCOPED_TRACE(lossCauseName(c.cause));
    play(c.level);
    nearMissSeen = false;
    c.lose(*this);
    // Long enough for the slowest case: the ball must first travel and be lost, and the card
    // follows after a delay, three seconds for a keeper's save.
    watch(8);
    ASSERT_TRUE(shown("GameOver"));
    EXPECT_EQ(pl::service<GameManager>()->lossCause, c.cause);
    // The card is compared with the same table it should be filled from, so this proves the link
    // from cause to card and not the wording itself.
    const LossMessage& m = lossMessage(c.cause);
    EXPECT_EQ(text("GameOverReasonText"), m.title);
    EXPECT_EQ(text("GameOverHint"), m.tip);
    EXPECT_EQ(engine->find("GameOverIcon")->getComponent<pl::Image>()->sprite, m.icon);
    EXPECT_FALSE(nearMissSeen) << "no near miss is announced as the ball is lost";
    titles.push_back(m.title);
  }
  // Every cause reads differently, the unknown one included.
  for (int i = 0; i <= static_cast<int>(LossCause::RolledOut); ++i)
    for (int j = i + 1; j <= static_cast<int>(LossCause::RolledOut); ++j) {
      // Starting j above i compares each pair once. The range ends at RolledOut, so a cause placed
      // after it in the enum would not be compared.
      EXPECT_STRNE(lossMessage(LossCause(i)).title, lossMessage(LossCause(j)).title);
      EXPECT_STRNE(lossMessage(LossCause(i)).tip, lossMessage(LossCause(j)).tip);
      EXPECT_STRNE(lossMessage(LossCause(i)).icon, lossMessage(LossCause(j)).icon);
    }
}

TEST_F(LossCard, TheFirstEndKeepsItsCause) {
  play(kRunnerAhead);
  pl::service<GameManager>()->GameOver(1, LossCause::Hurdle);
  // No frame runs between the two calls, so the second comes while the first end is still pending
  // and must not replace its cause.
  pl::service<GameManager>()->GameOver(0, LossCause::OutOfBounds);
  seconds(1.5f);
  EXPECT_EQ(text("GameOverReasonText"), lossMessage(LossCause::Hurdle).title);
}

TEST_F(LossCard, ANearMissIsToldOnlyOnceTheBallGotAwayAndNeverInTheShot) {
  play(kRunnerAhead);
  // Both halves use this point, which relies on the level being built again with the runner on the
  // same spot.
  const pl::Vec3 graze = opponent(1).transform().position() + pl::Vec3(0.15f, 0.0265f, 0);
  putBall(graze);
  // Two fixed steps let the physics find the contact before the ball is taken away.
  physicsSteps(2);
  putBallAway();
  ASSERT_TRUE(pl::service<LevelManager>()->SuperPass) << "the super pass itself is at once";
  // The two waits bracket the delay: nothing may show up to 0.1 s before it, and the text must be
  // up 0.1 s after it.
  watch(UIManager::kNearMissNewsDelay - 0.1f);
  EXPECT_FALSE(nearMissSeen);
  watch(0.2f);
  EXPECT_TRUE(shown("GamePlayNearMissText")) << "told once the ball got away";

  play(kRunnerAhead);
  nearMissSeen = false;
  pl::service<LevelManager>()->PenalityKickTime = true;
  putBall(graze);
  physicsSteps(2);
  putBallAway();
  watch(1);
  EXPECT_FALSE(nearMissSeen) << "the shot phase";
  // Switching the text on directly shows that the shot phase hides it within a frame, even when
  // something else has turned it on.
  pl::service<UIManager>()->GamePlayNearMissText->gameObject().setActive(true);  // as a reception would
  frames(1);
  EXPECT_FALSE(shown("GamePlayNearMissText"));
}

}  // namespace
}  // namespace passline::testing
