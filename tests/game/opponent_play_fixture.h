#pragma once
// A pitch with opponents and hazards of the test's own, in play: the ball can be put
// anywhere, loose or held, and the physics steps then find its contacts as in a match.
#include <string>

#include "pitch_fixture.h"

namespace passline {
class ParabolaKick;
}

namespace passline::testing {

class OpponentPlayFixture : public PitchFixture {
 protected:
  // Builds the level and starts the game (the play button's work).
  void play(const std::string& levelJson);
  ParabolaKick& ball();
  // Puts the ball at a world point, unparented and still; `loose` is whether nobody holds it.
  void putBall(pl::Vec3 at, bool loose = true);
  void putBallAway();  // far from everything on the pitch
  std::string state();  // the game state's name
  void physicsSteps(int n);  // frames of exactly one fixed step each
  // Plays the level and finds the hazard it placed under this name: its component, and in
  // `foot` the point of the grass it stands on. Null, with a failure, when there is none.
  template <class T>
  T* playWithHazard(const std::string& levelJson, const char* name, pl::Vec3& foot) {
    play(levelJson);
    pl::GameObject* go = engine->find(name);
    T* hazard = go ? go->getComponent<T>() : nullptr;
    if (!hazard) {
      ADD_FAILURE() << "the level placed no " << name;
      return nullptr;
    }
    foot = hazard->transform().position();
    foot.y = 0;
    return hazard;
  }
};

}  // namespace passline::testing
