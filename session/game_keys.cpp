#include "session/game_keys.h"

#include <cassert>

#include "platform/core/log.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "session/game_constraints.h"
#include "session/save_step.h"

namespace passline {

using K = GameConstraints;

thread_local GameKeys* GameKeys::instance = nullptr;

void GameKeys::awake() {
  instance = this;
  Initialization();
}

void GameKeys::onDestroy() {
  if (instance == this) instance = nullptr;
}

int GameKeys::readAtLeast(const char* key, int fallback, int least, const char* what) const {
  // A value below its floor comes from a damaged or edited save. It is repaired once, here,
  // so that every reader sees the same value and the warning is given once.
  const int value = store().getInt(key, fallback);
  if (value >= least) return value;
  pl::log::warn("The saved {} {} is below {}; using {}", what, value, least, least);
  store().setInt(key, least);
  return least;
}

pl::Store& GameKeys::store() const {
  pl::Store* s = engine().system<pl::Store>();
  assert(s && "GameKeys needs the progress store: add a pl::Store system to the engine first.");
  return *s;
}

std::string GameKeys::versionKey(int version) { return K::GameVersion + std::to_string(version); }
std::string GameKeys::skinKey(int type, int number) {
  return K::Skin + std::to_string(type) + std::to_string(number);
}
std::string GameKeys::rewardedVideoCountKey(int type, int number) {
  return K::RewardedVideoCountCharacter + std::to_string(type) + std::to_string(number);
}

void GameKeys::Initialization() {
  if (GameVersionHasKey(1)) return;
  // All or nothing: the marker stops this set-up for good, so a store must never hold it
  // without every value below. The order of the writes is part of the saved format's
  // history; keep it.
  const SaveStep step(engine());
  SetGameVerionKey(1, 1);
  SetCoins(0);
  SetGems(0);
  SetKeys(3);
  SetLevelNumber(1);
  SetLevelIndexNumber(1);
  SetHighestScore(0);
  SetDistancePatchIndex(0);
  SetTutorial(0);
  SetTutorialSpring(0);
  SetLevelWinCount(0);
  SetRateUsStatus(0);
  SetAllLevelCount(0);
  SetAllLevelPessage(1);
  SetRetryStatus(0);
}

bool GameKeys::GameVersionHasKey(int version) const { return store().hasKey(versionKey(version)); }
void GameKeys::SetGameVerionKey(int version, int value) { store().setInt(versionKey(version), value); }
bool GameKeys::SkinHasKey(int type, int number) const { return store().hasKey(skinKey(type, number)); }
void GameKeys::SetSkin(int type, int number, int value) { store().setInt(skinKey(type, number), value); }
int GameKeys::GetSkin(int type, int number) const { return store().getInt(skinKey(type, number), 0); }
bool GameKeys::RewardedVideoCountCharacterHasKey(int type, int number) const {
  return store().hasKey(rewardedVideoCountKey(type, number));
}
void GameKeys::SetRewardedVideoCountCharacter(int type, int number, int value) {
  store().setInt(rewardedVideoCountKey(type, number), value);
}
int GameKeys::GetRewardedVideoCountCharacter(int type, int number) const {
  return store().getInt(rewardedVideoCountKey(type, number), 0);
}

void GameKeys::SetCoins(int v) { store().setInt(K::Coins, v); }
int GameKeys::GetCoins() const { return readAtLeast(K::Coins, 0, 0, "coin balance"); }
void GameKeys::SetGems(int v) { store().setInt(K::Gems, v); }
int GameKeys::GetGems() const { return readAtLeast(K::Gems, 0, 0, "gem balance"); }
void GameKeys::SetKeys(int v) { store().setInt(K::Keys, v); }
int GameKeys::GetKeys() const { return store().getInt(K::Keys, 0); }
void GameKeys::SetLevelNumber(int v) { store().setInt(K::Level, v); }
// Levels count from 1; a lower number would show "Level -3" and count down.
int GameKeys::GetLevelNumber() const { return readAtLeast(K::Level, 1, 1, "level number"); }
void GameKeys::SetLevelIndexNumber(int v) { store().setInt(K::LevelIndex, v); }
int GameKeys::GetLevelIndexNumber() const { return store().getInt(K::LevelIndex, 1); }

bool GameKeys::LevelRandomizationOrderHasKey() const { return store().hasKey(K::LevelsRandomizationOrder); }
void GameKeys::SetLevelRandomizationOrder(const LevelRandomization& order) {
  store().setString(K::LevelsRandomizationOrder, order.toJson());
}
std::optional<LevelRandomization> GameKeys::GetLevelRandomizationOrder() const {
  return LevelRandomization::fromJson(store().getString(K::LevelsRandomizationOrder, ""));
}

void GameKeys::SetLevelWinCount(int v) { store().setInt(K::LevelWinNumber, v); }
int GameKeys::GetLevelWinCount() const { return store().getInt(K::LevelWinNumber, 0); }
void GameKeys::SetAllLevelCount(int v) { store().setInt(K::AllLevelCount, v); }
int GameKeys::GetAllLevelCount() const { return store().getInt(K::AllLevelCount, 0); }
void GameKeys::SetAllLevelPessage(int v) { store().setInt(K::AllLevelPassage, v); }
int GameKeys::GetAllLevelPessage() const { return store().getInt(K::AllLevelPassage, 1); }
void GameKeys::SetHighestScore(int v) { store().setInt(K::HighScore, v); }
int GameKeys::GetHighestScore() const { return store().getInt(K::HighScore, 0); }
void GameKeys::SetDistancePatchIndex(int v) { store().setInt(K::DistancePatchIndex, v); }
int GameKeys::GetDistancePatchIndex() const { return store().getInt(K::DistancePatchIndex, 0); }
void GameKeys::SetTutorial(int v) { store().setInt(K::Tutorial, v); }
int GameKeys::GetTutorial() const { return store().getInt(K::Tutorial, 0); }
void GameKeys::SetTutorialSpring(int v) { store().setInt(K::SpringTutorial, v); }
int GameKeys::GetTutorialSpring() const { return store().getInt(K::SpringTutorial, 0); }
void GameKeys::SetRateUsStatus(int v) { store().setInt(K::RateUsStatus, v); }
int GameKeys::GetRateUsStatus() const { return store().getInt(K::RateUsStatus, 0); }
void GameKeys::SetRetryStatus(int v) { store().setInt(K::RetryStatus, v); }

void GameKeys::SetChestPending(bool pending) { store().setInt(K::ChestPending, pending ? 1 : 0); }
bool GameKeys::GetChestPending() const { return store().getInt(K::ChestPending, 0) != 0; }
void GameKeys::SetChestOpened(const std::string& cards) { store().setString(K::ChestOpened, cards); }
std::string GameKeys::GetChestOpened() const { return store().getString(K::ChestOpened, ""); }

void GameKeys::SetSelectedSkin(int v) { store().setInt(K::SelectedSkin, v); }
int GameKeys::GetSelectedSkin() const { return store().getInt(K::SelectedSkin, -1); }

void GameKeys::SetSoundOn(bool on) { store().setInt(K::SettingSound, on ? 1 : 0); }
bool GameKeys::GetSoundOn() const { return store().getInt(K::SettingSound, 1) != 0; }
void GameKeys::SetMusicOn(bool on) { store().setInt(K::SettingMusic, on ? 1 : 0); }
bool GameKeys::GetMusicOn() const { return store().getInt(K::SettingMusic, 1) != 0; }

}  // namespace passline
