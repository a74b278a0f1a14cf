#pragma once
// What the referee and the screens (this folder) ask of the managers in the folders above it:
// the level, the players and their ball, the ads, the analytics and the rewards. Each manager
// implements its part and provides it to the engine's services beside itself, so that this
// folder never includes theirs.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/sequence.h"

namespace pl {
class AudioSource;
class GameObject;
class Text;
class Transform;
}  // namespace pl

namespace passline {

class BallSpringTrigger;
class PlayerController;

// The level being played (the level manager), as the match behaviours, the referee and the
// screens ask it.
class LevelInPlay {
 public:
  virtual int levelTemplateCount() const = 0;  // the designed levels, before the random ones
  virtual bool currentLevelIsBonus() const = 0;
  virtual int getLevelProgress() const = 0;  // 0 to 100: how much of the way to the goal is covered
  virtual bool penaltyKickTime() const = 0;  // the shot on goal has begun
  virtual void setPenaltyKickTime(bool on) = 0;
  virtual bool superPass() const = 0;  // a near miss was shown in this pass
  virtual void setSuperPass(bool shown) = 0;
  virtual int superPassCount() const = 0;  // near misses in this level
  virtual void setSuperPassCount(int count) = 0;
  virtual bool showsTutorialImage() const = 0;  // the current level teaches the spring board
  // The current level's camera turns to the ball, to the drawing target, or to a team-mate.
  virtual void followBallWithCamera() = 0;
  virtual void followLineDrawCamera() = 0;
  virtual void followPlayerWithCamera(PlayerController* player, float time) = 0;
  virtual pl::Transform* currentLevelRoot() const = 0;  // what a level's objects are made under
  virtual pl::Transform* lastPitchPiece() const = 0;    // the piece with the goal; null before a build
  virtual pl::Transform* lastPitchPieceHitPoint() const = 0;
  // The ball's pass by a spring board: the board that holds it, its sequence, and ending it.
  virtual bool springPassRunning() const = 0;
  virtual void takeSpringPass(BallSpringTrigger& board) = 0;
  virtual void setSpringPassSequence(pl::SequenceHandle pass) = 0;
  virtual void StopSpringBallPass() = 0;
  virtual void LevelsArrayReshuffle() = 0;

 protected:
  ~LevelInPlay() = default;
};

// The pitch the level is played on (the stadium manager).
class PitchInPlay {
 public:
  virtual pl::Transform* playArea() const = 0;  // the pitch pieces' template, null before a level
  virtual pl::Transform* cameraTarget() const = 0;  // what the follow camera looks at
  virtual pl::Transform* ballMarker() const = 0;    // the best distance's mark behind the goal
  // The stands' distance patches behind the goal; null while the back area is not built.
  virtual const std::vector<pl::Handle<pl::Transform>>* footDistanceParts() const = 0;

 protected:
  ~PitchInPlay() = default;
};

// The team-mates and their ball (the player manager).
class PlayersInPlay {
 public:
  virtual pl::AudioSource* carrierSound() const = 0;  // the ball-carrier's voice, null without one
  virtual bool hasBall() const = 0;
  virtual pl::AudioSource* ballSound() const = 0;
  virtual bool powerShot() const = 0;  // the ball was struck at full power
  // A won level: the players stop and the ball settles on the grass.
  virtual void settleForLevelEnd() = 0;

 protected:
  ~PlayersInPlay() = default;
};

// The ad services as the screens use them (the ad manager).
class AdRequests {
 public:
  virtual void HideBanner() = 0;
  virtual bool IsRewardedeAvailable() const = 0;
  virtual void setPlacement(std::string placement) = 0;  // of the ad about to be requested

 protected:
  ~AdRequests() = default;
};

// Where a full-screen ad leads and what a rewarded one pays (the ad router).
class AdRouting {
 public:
  virtual void SetDirectionToNextLevel() = 0;
  virtual void SetDirectionToRetry() = 0;
  virtual bool Showinterstitial(std::string_view message) = 0;
  virtual bool ShowRewardedVideo(std::string_view message) = 0;
  virtual void setReward(std::string reward) = 0;

 protected:
  ~AdRouting() = default;
};

// The analytics events of a level (the analytics manager).
// The tutorial steps' names in the analytics events.
inline constexpr std::string_view kTutorialDrawLine = "draw_Line_by_swiping_finger";                // step 1
inline constexpr std::string_view kTutorialSpringBoard = "draw_line_towards_springboard(powerup)";  // step 2

class LevelReports {
 public:
  virtual void LevelComplete(int level) = 0;
  virtual void GameOver(int level) = 0;
  virtual void Retry(int level) = 0;
  virtual void Quit(int level) = 0;
  virtual void Tutorial(int step, std::string_view name) = 0;

 protected:
  ~LevelReports() = default;
};

// The player's coins and keys (the wallet).
class Wallet {
 public:
  virtual int coins() const = 0;
  virtual int levelCoins() const = 0;  // earned in this level
  virtual void AddToCoins(int amount) = 0;
  virtual void AddKey() = 0;
  virtual void SaveCoins() = 0;
  virtual void UpdateUIAnimation(float start, float end, float speed, int id) = 0;
  virtual void UpdateUIAnimation(float start, float end, pl::Text* t, float speed, int id) = 0;

 protected:
  ~Wallet() = default;
};

// The rewards' own moments (the rate-us dialogue, the gem burst).
class RateUsPrompt {
 public:
  virtual void ShowRateUsDialogue() = 0;

 protected:
  ~RateUsPrompt() = default;
};

class GemBurst {
 public:
  virtual void burstGems() = 0;  // a burst of gems from the middle of the screen

 protected:
  ~GemBurst() = default;
};

}  // namespace passline
