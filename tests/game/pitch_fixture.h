#pragma once
// The gameplay scene with one level of the test's own, built with the stadium's reference
// points moved to round values (first pitch piece at the origin, pieces 10 apart, the team's
// and the opponents' base spots at the origin), so that positions read as plain numbers.
#include <string>

#include "game_fixture.h"
#include "platform/core/math.h"

namespace passline {
class LevelInfo;
class PlayerController;
class AIController;
}  // namespace passline

namespace passline::testing {

class PitchFixture : public GameFixture {
 protected:
  // Writes the level file, boots the scene, sets the reference points and builds the level.
  // The store has seen every idea's card unless `introsSeen` is off (a test of the cards).
  void buildLevel(const std::string& levelJson);
  bool introsSeen = true;
  LevelInfo& level();
  PlayerController& player(int number);  // the n-th team player made (from 1)
  AIController& opponent(int number);
  pl::Vec3 ballPosition();
  // Whether the object's forward axis points at the ball (seen from above).
  bool facesBall(const pl::Transform& t);
};

}  // namespace passline::testing
