#pragma once
// The referee of one level: the game state, the two ways a level ends (after a delay), the
// payout, and the player's choices on the end screens (retry, next level, skip, double coins).
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "session/game_state.h"
#include "session/loss_cause.h"

namespace pl {
class Camera;
class GameObject;
}  // namespace pl

namespace passline {

class SmoothFollow;
class UIManager;

class GameManager : public pl::Behaviour {
 public:
  const pl::MethodTable* sceneMethods() const override;  // what the scene's bindings call
  // The session's timings; content may set them where it builds the scene.
  struct Tuning {
    float chestCheckSeconds = 1.5f;  // after the level-complete count-ups (1 s)
    float countUpSpeed = 1;          // the coin counters' count-up
    // How long the device buzzes, in milliseconds, where it can.
    int kickVibration = 30, goalVibration = 120, lossVibration = 250;
  };
  Tuning tuning;

  GameState gamestate = GameState::MainMenu;
  pl::Handle<pl::Camera> Cam;
  pl::Handle<SmoothFollow> SCam;
  pl::Handle<UIManager> UI;
  void visitHandles(pl::HandleVisitor& v) override { v(Cam, SCam, UI); }
  int startingCoins = 0;
  float timeT = 0;
  bool CalculateTime = false;
  pl::SequenceHandle checkTutorialCor;
  pl::SequenceHandle checkTutorialSpringCor;
  pl::SequenceHandle GameOverCor;
  pl::SequenceHandle LevelCompleteCor;
  pl::SequenceHandle RetryBtnCor;
  pl::SequenceHandle CheckForChestCor;
  bool StopRetry = false;
  bool StopNext = false;
  bool skipinterstitial = false;
  LossCause lossCause = LossCause::Unknown;  // why the level was lost, set by the end that won

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void SetMainMenuState() { gamestate = GameState::MainMenu; }
  void SetGamePlayState() { gamestate = GameState::GamePlay; }
  void SetGameOverState() { gamestate = GameState::GameOver; }
  void SetLevelCompleteState() { gamestate = GameState::LevelComplete; }
  void SetSkinSelectionState() { gamestate = GameState::SkinSelection; }
  bool IsMainMenuState() const { return gamestate == GameState::MainMenu; }
  bool IsGamePlayState() const { return gamestate == GameState::GamePlay; }
  bool IsGameOverState() const { return gamestate == GameState::GameOver; }
  bool IsLevelCompleteState() const { return gamestate == GameState::LevelComplete; }

  void StartGame();
  void GameOver(float delay) { GameOver(delay, LossCause::Unknown); }
  void GameOver(float delay, LossCause cause);
  void LevelComplete(float delay);
  void RetryGameplay();
  void LeaveToMainMenu();  // the attempt is given up: reported as left, the level reloads at its menu
  void RetryWithInterstitial();
  void RetryBtn(float delay);
  void NextBtnWithInterstitial();
  // NEXT on the level-complete card: the chest this win filled opens first, and the next
  // press goes on.
  void NextBtnOrChest();
  void NextBtn();
  void ShowRewardedVideoSkipLevelGameOver();
  void ShowRewardedVideoDoubleCoinLevelComplete();
  void SkipLevelLevelCompleteDoubleCoinBtnRewardedVideoCompelete();
  void DoubleCoinLevelCompleteRewardedVideoComplete();
  void checkTutorial(float delay);
  void checkTutorialSpring(float delay);
  void TutorialComplete();
  void TutorialCompleteSpring();
  void CheckForChest(float delay);
  // The chest check itself, at once: true when it opened the chest. A chest owed (opened and
  // not closed, in this run or one that ended with it up) opens again whatever the keys say.
  bool OpenChestIfDue();
  pl::GameObject& InstantiateSomething(const pl::GameObject& templ);
  void Vibrate(int milliseconds);

 private:
  pl::Sequence DelayGameOver(float delay);
  pl::Sequence DelayLevelComplete(float delay);
  pl::Sequence DelayRetry(float delay);
  pl::Sequence DelayCheckTutorial(float delay);
  pl::Sequence DelayCheckTutorialSpring(float delay);
  pl::Sequence DelayCheckForChest(float delay);
  void loadGamePlay();
};

}  // namespace passline
