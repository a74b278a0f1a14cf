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
  void awake() override;
  void onDestroy() override;

  void Initialization();  // writes the first-run values unless the version marker exists

  // Every stored integer of the progress, in the order of the first-run writes.
  enum class Key {
    Coins, Gems, Keys, Level, LevelIndex, HighScore, DistancePatchIndex, Tutorial, SpringTutorial,
    LevelWinNumber, RateUsStatus, AllLevelCount, AllLevelPassage, RetryStatus,
    ChestPending, SelectedSkin, SettingSound, SettingMusic, SettingReducedMotion,
    IntroRunner, IntroGuard, IntroBarrel, IntroSpring, IntroHurdle, IntroCurve,
  };
  // A key's stored name; what it reads as while absent; the floor below which a saved value is
  // damaged and repaired (INT_MIN: none); the value the first run writes (absent: not written);
  // and what the value is, for the repair's warning.
  struct KeyRecord {
    Key key;
    const char* name;
    int fallback;
    int least;
    std::optional<int> firstRun;
    const char* what;
  };
  static const KeyRecord& record(Key key);

  int get(Key key) const;
  void set(Key key, int value);
  bool getFlag(Key key) const { return get(key) != 0; }
  void setFlag(Key key, bool on) { set(key, on ? 1 : 0); }

  bool GameVersionHasKey(int version) const;
  void SetGameVerionKey(int version, int value);
  bool SkinHasKey(int type, int number) const;
  void SetSkin(int type, int number, int value);
  int GetSkin(int type, int number) const;
  bool RewardedVideoCountCharacterHasKey(int type, int number) const;
  void SetRewardedVideoCountCharacter(int type, int number, int value);
  int GetRewardedVideoCountCharacter(int type, int number) const;
  bool LevelRandomizationOrderHasKey() const;
  void SetLevelRandomizationOrder(const LevelRandomization& order);
  std::optional<LevelRandomization> GetLevelRandomizationOrder() const;
  // The cards already turned over in an owed chest, space-separated.
  void SetChestOpened(const std::string& cards);
  std::string GetChestOpened() const;

  // The names the game calls the integers by.
  void SetCoins(int v) { set(Key::Coins, v); }
  int GetCoins() const { return get(Key::Coins); }
  void SetGems(int v) { set(Key::Gems, v); }
  int GetGems() const { return get(Key::Gems); }
  void SetKeys(int v) { set(Key::Keys, v); }
  int GetKeys() const { return get(Key::Keys); }
  void SetLevelNumber(int v) { set(Key::Level, v); }
  int GetLevelNumber() const { return get(Key::Level); }
  void SetLevelIndexNumber(int v) { set(Key::LevelIndex, v); }
  int GetLevelIndexNumber() const { return get(Key::LevelIndex); }
  void SetLevelWinCount(int v) { set(Key::LevelWinNumber, v); }
  int GetLevelWinCount() const { return get(Key::LevelWinNumber); }
  void SetAllLevelCount(int v) { set(Key::AllLevelCount, v); }
  int GetAllLevelCount() const { return get(Key::AllLevelCount); }
  void SetAllLevelPessage(int v) { set(Key::AllLevelPassage, v); }
  int GetAllLevelPessage() const { return get(Key::AllLevelPassage); }
  void SetHighestScore(int v) { set(Key::HighScore, v); }
  int GetHighestScore() const { return get(Key::HighScore); }
  void SetDistancePatchIndex(int v) { set(Key::DistancePatchIndex, v); }
  int GetDistancePatchIndex() const { return get(Key::DistancePatchIndex); }
  void SetTutorial(int v) { set(Key::Tutorial, v); }
  int GetTutorial() const { return get(Key::Tutorial); }
  void SetTutorialSpring(int v) { set(Key::SpringTutorial, v); }
  int GetTutorialSpring() const { return get(Key::SpringTutorial); }
  void SetRateUsStatus(int v) { set(Key::RateUsStatus, v); }
  int GetRateUsStatus() const { return get(Key::RateUsStatus); }
  void SetRetryStatus(int v) { set(Key::RetryStatus, v); }
  void SetChestPending(bool pending) { setFlag(Key::ChestPending, pending); }
  bool GetChestPending() const { return getFlag(Key::ChestPending); }
  void SetSelectedSkin(int v) { set(Key::SelectedSkin, v); }
  int GetSelectedSkin() const { return get(Key::SelectedSkin); }  // -1 when none was chosen
  // The player's sound and music switches (on until turned off).
  void SetSoundOn(bool on) { setFlag(Key::SettingSound, on); }
  bool GetSoundOn() const { return getFlag(Key::SettingSound); }
  void SetMusicOn(bool on) { setFlag(Key::SettingMusic, on); }
  bool GetMusicOn() const { return getFlag(Key::SettingMusic); }
  // Reduced motion: the player's own choice when made, else the device's preference (a
  // browser's prefers-reduced-motion). Effects that move the whole view (shake, slow motion)
  // read ReducedMotion() and stay still when it holds.
  void SetReducedMotion(bool on) { setFlag(Key::SettingReducedMotion, on); }
  bool ReducedMotion() const;

  // Composed keys: a stem followed by decimal numbers, no separator ("Skin" 3, 12 → "Skin312").
  static std::string skinKey(int type, int number);
  static std::string rewardedVideoCountKey(int type, int number);
  static std::string versionKey(int version);

 private:
  pl::Store& store() const;
};

}  // namespace passline
