#pragma once
// Why a level was lost, told by whatever ended it, and what the failed card says about it:
// one title, one tip and one picture per cause, so the card never guesses.
#include "platform/render/color.h"

namespace passline {

enum class LossCause {
  Unknown,      // an end with no cause given (a tester's call)
  KeeperSave,   // the goalkeeper held the shot
  RunnerSteal,  // a running opponent took the loose ball
  GuardGrab,    // a guard stopped the pass
  Hurdle,       // the ball hit a hurdle
  OutOfBounds,  // the ball crossed the touchline
  RolledOut,    // the ball came to rest with nobody to take it
};

struct LossMessage {
  const char* title;  // what happened
  const char* tip;    // what to try next time
  const char* icon;   // the card's picture: a sprite name of the interface
  pl::Color colour;   // the picture's colour
};

const LossMessage& lossMessage(LossCause cause);
const char* lossCauseName(LossCause cause);  // stable, for state dumps

}  // namespace passline
