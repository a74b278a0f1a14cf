#include "session/game_keys.h"

#include <cassert>
#include <iterator>
#include <limits>

#include "platform/app/app_services.h"
#include "platform/core/log.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "session/game_constraints.h"
#include "session/save_step.h"
#include "session/session_errors.h"

namespace passline {

using K = GameConstraints;

void GameKeys::awake() {
  services().provide(*this);
  Initialization();
}

void GameKeys::onDestroy() {
  services().withdraw(*this);
}

namespace {

constexpr int kNoFloor = std::numeric_limits<int>::min();

// The saved format: each integer key with its read default, its floor and its first-run value.
// The first-run writes follow this order after the version marker; the order is part of the
// saved format's history, keep it. Names and defaults must read a store of any earlier build.
using R = GameKeys::KeyRecord;
using Key = GameKeys::Key;
constexpr R kKeys[] = {
    {Key::Coins, K::Coins, 0, 0, 0, "coin balance"},
    {Key::Gems, K::Gems, 0, 0, 0, "gem balance"},
    {Key::Keys, K::Keys, 0, kNoFloor, 3, "key count"},
    // Levels count from 1; a lower number would show "Level -3" and count down.
    {Key::Level, K::Level, 1, 1, 1, "level number"},
    {Key::LevelIndex, K::LevelIndex, 1, kNoFloor, 1, "level index"},
    {Key::HighScore, K::HighScore, 0, kNoFloor, 0, "highest score"},
    {Key::DistancePatchIndex, K::DistancePatchIndex, 0, kNoFloor, 0, "distance patch"},
    {Key::Tutorial, K::Tutorial, 0, kNoFloor, 0, "tutorial flag"},
    {Key::SpringTutorial, K::SpringTutorial, 0, kNoFloor, 0, "spring tutorial flag"},
    {Key::LevelWinNumber, K::LevelWinNumber, 0, kNoFloor, 0, "win count"},
    {Key::RateUsStatus, K::RateUsStatus, 0, kNoFloor, 0, "rate-us status"},
    {Key::AllLevelCount, K::AllLevelCount, 0, kNoFloor, 0, "level count"},
    {Key::AllLevelPassage, K::AllLevelPassage, 1, kNoFloor, 1, "catalogue loop"},
    {Key::RetryStatus, K::RetryStatus, 0, kNoFloor, 0, "retry status"},
    // Written when first changed, not on the first run.
    {Key::ChestPending, K::ChestPending, 0, kNoFloor, std::nullopt, "chest owed"},
    {Key::SelectedSkin, K::SelectedSkin, -1, kNoFloor, std::nullopt, "chosen skin"},
    {Key::SettingSound, K::SettingSound, 1, kNoFloor, std::nullopt, "sound switch"},
    {Key::SettingMusic, K::SettingMusic, 1, kNoFloor, std::nullopt, "music switch"},
    {Key::SettingReducedMotion, K::SettingReducedMotion, -1, kNoFloor, std::nullopt, "reduced-motion switch"},
    {Key::IntroRunner, K::IntroRunner, 0, kNoFloor, std::nullopt, "runner card seen"},
    {Key::IntroGuard, K::IntroGuard, 0, kNoFloor, std::nullopt, "guard card seen"},
    {Key::IntroBarrel, K::IntroBarrel, 0, kNoFloor, std::nullopt, "barrel card seen"},
    {Key::IntroSpring, K::IntroSpring, 0, kNoFloor, std::nullopt, "spring board card seen"},
    {Key::IntroHurdle, K::IntroHurdle, 0, kNoFloor, std::nullopt, "hurdle card seen"},
    {Key::IntroCurve, K::IntroCurve, 0, kNoFloor, std::nullopt, "curved pass card seen"},
};

constexpr bool tableFollowsTheEnum() {
  for (std::size_t i = 0; i < std::size(kKeys); ++i)
    if (static_cast<std::size_t>(kKeys[i].key) != i) return false;
  return true;
}
static_assert(tableFollowsTheEnum(), "kKeys lists every GameKeys::Key once, in the enum's order");

}  // namespace

const GameKeys::KeyRecord& GameKeys::record(Key key) { return kKeys[static_cast<std::size_t>(key)]; }

int GameKeys::get(Key key) const {
  const KeyRecord& r = record(key);
  const int value = store().getInt(r.name, r.fallback);
  if (value >= r.least) return value;
  // A value below its floor comes from a damaged or edited save. It is repaired once, here,
  // so that every reader sees the same value and the warning is given once.
  pl::log::warn(err::SavedValueBelowFloor, "The saved {} {} is below {}; using {}", r.what, value, r.least, r.least);
  store().setInt(r.name, r.least);
  return r.least;
}

void GameKeys::set(Key key, int value) { store().setInt(record(key).name, value); }

pl::Store& GameKeys::store() const {
  pl::Store* s = engine().system<pl::Store>();
  assert(s && "GameKeys needs the progress store: add a pl::Store system to the engine first.");
  return *s;
}

std::string GameKeys::versionKey(int version) { return K::GameVersion + std::to_string(version); }
// Type 2, number 7 gives "Skin27". Changing how a key is built would cut players off from what
// they have already unlocked.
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
  for (const KeyRecord& r : kKeys)
    if (r.firstRun) set(r.key, *r.firstRun);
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

bool GameKeys::LevelRandomizationOrderHasKey() const { return store().hasKey(K::LevelsRandomizationOrder); }
void GameKeys::SetLevelRandomizationOrder(const LevelRandomization& order) {
  store().setString(K::LevelsRandomizationOrder, order.toJson());
}
// The result is optional, so a caller must check it before using the order.
std::optional<LevelRandomization> GameKeys::GetLevelRandomizationOrder() const {
  return LevelRandomization::fromJson(store().getString(K::LevelsRandomizationOrder, ""));
}

void GameKeys::SetChestOpened(const std::string& cards) { store().setString(K::ChestOpened, cards); }
std::string GameKeys::GetChestOpened() const { return store().getString(K::ChestOpened, ""); }

bool GameKeys::ReducedMotion() const {
  const int chosen = get(Key::SettingReducedMotion);
  if (chosen >= 0) return chosen != 0;
  const pl::AppServices* app = engine().system<pl::AppServices>();
  return app && app->systemReducedMotion();
}

}  // namespace passline
