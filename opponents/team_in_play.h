#pragma once
// What the opponents ask of the team (the player manager): the ball, stopping its travel along
// the drawn path, sending it along that path, and wiping the path off the pitch. The player
// manager implements it and provides it beside itself, so that this folder never includes the
// team's headers.
namespace passline {

class BallState;

class TeamInPlay {
 public:
  virtual BallState* ball() const = 0;  // null before the ball is made
  virtual void StopMove() = 0;          // the ball's travel along the drawn path stops
  // The carrier's kick of a pass: the ball travels the drawn path after this delay.
  virtual void passAlongDrawnPath(float delaySeconds) = 0;
  virtual void hideDrawnPath() = 0;

 protected:
  ~TeamInPlay() = default;
};

}  // namespace passline
