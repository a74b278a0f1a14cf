#pragma once
// The one door to the saved progress: first-run defaults and a typed read and write per key.
// Every accessor goes straight to the store, so a read always returns the last write.
#include <optional>
#include <string>

#include "platform/core/behaviour.h"
#include "session/level_randomization.h"

namespace pl {
class Store;
}

namespace passline {

class GameKeys : public pl::Behaviour {
 public:
  static thread_local GameKeys* instance;

  void awake() override;
  void onDestroy() override;

  void Initialization();  // writes the first-run values unless the version marker exists

  bool GameVersionHasKey(int version) const;
  void SetGameVerionKey(int version, int value);
  bool SkinHasKey(int type, int number) const;
  void SetSkin(int type, int number, int value);
  int GetSkin(int type, int number) const;
  bool RewardedVideoCountCharacterHasKey(int type, int number) const;
  void SetRewardedVideoCountCharacter(int type, int number, int value);
  int GetRewardedVideoCountCharacter(int type, int number) const;
  void SetCoins(int v);
  int GetCoins() const;
  void SetGems(int v);
  int GetGems() const;
  void SetKeys(int v);
  int GetKeys() const;
  void SetLevelNumber(int v);
  int GetLevelNumber() const;
  void SetLevelIndexNumber(int v);
  int GetLevelIndexNumber() const;
  bool LevelRandomizationOrderHasKey() const;
  void SetLevelRandomizationOrder(const LevelRandomization& order);
  std::optional<LevelRandomization> GetLevelRandomizationOrder() const;
  void SetLevelWinCount(int v);
  int GetLevelWinCount() const;
  void SetAllLevelCount(int v);
  int GetAllLevelCount() const;
  void SetAllLevelPessage(int v);
  int GetAllLevelPessage() const;
  void SetHighestScore(int v);
  int GetHighestScore() const;
  void SetDistancePatchIndex(int v);
  int GetDistancePatchIndex() const;
  void SetTutorial(int v);
  int GetTutorial() const;
  void SetTutorialSpring(int v);
  int GetTutorialSpring() const;
  void SetRateUsStatus(int v);
  int GetRateUsStatus() const;
  void SetRetryStatus(int v);
  void SetChestPending(bool pending);
  bool GetChestPending() const;
  void SetChestOpened(const std::string& cards);
  std::string GetChestOpened() const;
  void SetSelectedSkin(int v);
  int GetSelectedSkin() const;  // -1 when none was chosen
  // The player's sound and music switches (on until turned off).
  void SetSoundOn(bool on);
  bool GetSoundOn() const;
  void SetMusicOn(bool on);
  bool GetMusicOn() const;

  // Composed keys: a stem followed by decimal numbers, no separator ("Skin" 3, 12 → "Skin312").
  static std::string skinKey(int type, int number);
  static std::string rewardedVideoCountKey(int type, int number);
  static std::string versionKey(int version);

 private:
  pl::Store& store() const;
  // The stored integer under `key` (`fallback` when absent), never below `least`.
  int readAtLeast(const char* key, int fallback, int least, const char* what) const;
};

}  // namespace passline
