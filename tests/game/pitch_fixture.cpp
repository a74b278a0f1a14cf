/*
 * Builds a scene around a single level and gives tests short ways to reach what stands in it.
 * buildLevel() moves the reference points after the boot but before the frame that builds the
 * level, since positions are taken from them then. The accessors follow the managers' handles
 * directly, so they are for use after it.
 */
#include "pitch_fixture.h"

#include <fstream>

#include "level/level_info.h"
#include "level/level_manager.h"
#include "level/stadium_manager.h"
#include "opponents/ai_controller.h"
#include "opponents/opponent_player_manager.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "session/game_constraints.h"
#include "shot/parabola_kick.h"

namespace passline::testing {

void PitchFixture::buildLevel(const std::string& levelJson) {
  std::ofstream(levelsDir / "001.json") << levelJson;
  boot();
  if (introsSeen)
    for (const char* k : {GameConstraints::IntroRunner, GameConstraints::IntroGuard, GameConstraints::IntroBarrel,
                          GameConstraints::IntroSpring, GameConstraints::IntroHurdle, GameConstraints::IntroCurve})
      store().setInt(k, 1);
  StadiumManager& stadium = *pl::service<StadiumManager>();
  stadium.PlayAreaStaringPosition->setLocalPosition(pl::Vec3(0));
  stadium.PlayAreaZforwardFactor = 10;
  pl::service<PlayerManager>()->PlayerPosition->setLocalPosition(pl::Vec3(0));
  pl::service<OpponentPlayerManager>()->OpponentPosition->setLocalPosition(pl::Vec3(0));
  frames(1);
  // A failed ASSERT returns from this function but not from the test that called it.
  ASSERT_TRUE(pl::service<LevelManager>() && pl::service<LevelManager>()->CurrentLevel) << "no level was built";
}

LevelInfo& PitchFixture::level() { return *pl::service<LevelManager>()->CurrentLevel; }

PlayerController& PitchFixture::player(int number) {
  return *pl::service<PlayerManager>()->Players.at(0).players.at(number - 1);
}

AIController& PitchFixture::opponent(int number) {
  return *pl::service<OpponentPlayerManager>()->OpponentPlayers.at(0).players.at(number - 1);
}

pl::Vec3 PitchFixture::ballPosition() { return pl::service<PlayerManager>()->Ball->transform().position(); }

bool PitchFixture::facesBall(const pl::Transform& t) {
  pl::Vec3 to = ballPosition() - t.position();
  pl::Vec3 f = t.forward();
  to.y = f.y = 0;
  // 0.9999 is the cosine of about 0.8 degrees, the largest turn away from the ball that passes.
  // Straight above or below the ball the direction has no length and the result is false.
  return glm::dot(glm::normalize(to), glm::normalize(f)) > 0.9999f;
}

}  // namespace passline::testing
