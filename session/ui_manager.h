#pragma once
// The switchboard of the gameplay scene's interface: every panel, text and button the game
// shows, hides or writes, plus the level number, the pulsing near-miss text and the rows of
// chest-key icons.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace pl {
class Text;
class Button;
class Image;
class GameObject;
}  // namespace pl

namespace passline {

class UIManager : public pl::Behaviour {
 public:
  pl::Handle<pl::Text> CoinText;
  // Paired by index with SkinSelectionChestKeys: ChestKeysOnOff sets entry i of both, so the skin
  // row needs at least as many icons as are switched.
  std::vector<pl::Handle<pl::GameObject>> ChestKeys;
  pl::Handle<pl::GameObject> SkinSelectionDialogue;
  std::vector<pl::Handle<pl::GameObject>> SkinSelectionChestKeys;
  pl::Handle<pl::GameObject> MainMenuDialogue;
  pl::Handle<pl::GameObject> GamePlayDialogue;
  pl::Handle<pl::Text> GamePlayLevelNumberText;
  pl::Handle<pl::Text> GamePlayDistanceDataText;
  pl::Handle<pl::Text> GamePlayNewRecordText;
  pl::Handle<pl::Text> GamePlayNearMissText;
  pl::Handle<pl::Button> GameOverSkipLevelBtn;
  pl::Handle<pl::GameObject> LevelComplete;
  pl::Handle<pl::Text> LevelCompleteCointText;
  pl::Handle<pl::Button> LevelCompleteDoubleCoinBtn;
  pl::Handle<pl::GameObject> GameOver;
  pl::Handle<pl::GameObject> ChestDialogue;
  pl::Handle<pl::GameObject> TutorialDialgue;
  pl::Handle<pl::Text> TutorialText;
  pl::Handle<pl::GameObject> RateUsDialogue;
  std::vector<pl::Handle<pl::Image>> RateUsStars;
  // Lists every handle declared above; a handle added to the class belongs here too.
  void visitHandles(pl::HandleVisitor& v) override {
    v(CoinText, ChestKeys, SkinSelectionDialogue, SkinSelectionChestKeys, MainMenuDialogue, GamePlayDialogue,
      GamePlayLevelNumberText, GamePlayDistanceDataText, GamePlayNewRecordText, GamePlayNearMissText,
      GameOverSkipLevelBtn, LevelComplete, LevelCompleteCointText, LevelCompleteDoubleCoinBtn, GameOver, ChestDialogue,
      TutorialDialgue, TutorialText, RateUsDialogue, RateUsStars);
  }

  void awake() override;
  void onDestroy() override;

  void SetLevelNumberText(int n);
  static constexpr float kNearMissNewsDelay = 0.5f;  // the near-miss text and cue wait this long
  pl::SequenceHandle NearMissNewsCor;

  void ShowNearMiss();
  bool NearMissMayShow() const;  // false during the shot and once the level is lost
  void StopNearMissText();
  void ChestKeysOnOff(int length, bool value);

 private:
  pl::Sequence DelayNearMissNews(float delay);
};

}  // namespace passline
