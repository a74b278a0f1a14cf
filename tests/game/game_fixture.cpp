/*
 * Runs a whole game inside a test, with the engine stepped by hand instead of by a clock. SetUp
 * makes an empty level folder named after the test, writeLevels fills it, and boot creates the
 * engine and installs the game on that folder. The levels have to be written before boot, which
 * bootLevel does in the right order. After that a test moves time on with frames or seconds,
 * presses buttons by object name and reads back the events sent.
 */
#include "game_fixture.h"

#include <fstream>

#include <unistd.h>

#include "level/level_info.h"
#include "level/level_manager.h"
#include "platform/core/log.h"
#include "platform/core/overloaded.h"

namespace passline::testing {

void GameFixture::SetUp() {
  pl::log::setConsole(false);
  pl::log::clearLines();
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Suite, test name and process id together keep tests that run at the same time in separate
  // processes out of each other's folder.
  levelsDir = std::filesystem::temp_directory_path() /
              ("passline-levels-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
               std::to_string(::getpid()));
  std::filesystem::remove_all(levelsDir);
  std::filesystem::create_directories(levelsDir);
}

void GameFixture::TearDown() {
  // The engine goes first, so the game is never left running on a folder that has been deleted.
  engine.reset();
  std::filesystem::remove_all(levelsDir);
}

void GameFixture::writeLevels(int count, std::vector<bool> bonus) {
  for (int i = 0; i < count; ++i) {
    char name[32];
    // Zero padding makes file-name order equal level order: 2 becomes 002.json and sorts before
    // 010.json. That holds up to 999 levels.
    std::snprintf(name, sizeof name, "%03d.json", i + 1);
    std::ofstream out(levelsDir / name);
    // A `bonus` list shorter than `count` is fine, as the levels past its end are ordinary ones.
    bool b = i < static_cast<int>(bonus.size()) && bonus[i];
    out << R"({"PlayAreaLength": )" << (i % 3 + 1) << R"(, "bonusLevel": )" << (b ? "true" : "false")
        << R"(, "PlayersInfo": [{"PassPlayer": true}, {"PenaltyKickPlayer": true}],)"
        << R"( "OpponentPlayersInfo": [{"GoalKeeperOpponent": true}]})";
  }
}

void GameFixture::boot(const std::string& startScene, GameOptions options) {
  pl::EngineOptions eo;
  eo.settings = settings;
  // Set after the copy, so a test's own settings cannot turn event files on.
  eo.settings.writeEventFiles = false;
  eo.storePath = storeFile;
  engine = pl::createEngine(eo);
  options.levelsDir = levelsDir.string();
  options.startScene = startScene;
  std::vector<std::string> errors;
  ASSERT_TRUE(installGame(*engine, options, errors)) << (errors.empty() ? "" : errors[0]);
}

void GameFixture::bootLevel(int levelCount) {
  writeLevels(levelCount);
  boot();
  frames(2);
}

void GameFixture::frames(int n) {
  for (int i = 0; i < n; ++i) engine->frame(1.0f / 60.0f);
}

// Adding a half rounds to the nearest frame, so 0.5 s gives 30 frames and a product just under a
// whole number does not lose one.
void GameFixture::seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

std::vector<std::string> GameFixture::eventNames() {
  std::vector<std::string> out;
  for (auto& e : events()) out.push_back(e.name);
  return out;
}

const pl::sdk::Event& GameFixture::lastEvent() {
  // Static, because the function returns a reference that must outlive the call even when there is
  // no event.
  static const pl::sdk::Event none{"(no event sent)", {}};
  if (events().empty()) {
    ADD_FAILURE() << "no event was sent";
    return none;
  }
  return events().back();
}

std::string GameFixture::param(const pl::sdk::Event& event, const std::string& key) {
  for (const pl::sdk::Param& p : event.params)
    if (p.key == key)
      return std::visit(
          pl::Overloaded{[](const std::string& v) { return v; }, [](auto v) { return std::to_string(v); }}, p.value);
  ADD_FAILURE() << "event " << event.name << " has no parameter " << key;
  return {};
}

std::string GameFixture::playedLevel() {
  LevelManager* lm = pl::service<LevelManager>();
  return lm && lm->CurrentLevel ? lm->CurrentLevel->data.source : std::string();
}

bool GameFixture::shown(const char* name) { return engine->find(name) != nullptr; }

void GameFixture::click(const char* name) {
  pl::GameObject* go = engine->find(name);
  ASSERT_NE(go, nullptr) << name << " is not shown";
  ASSERT_TRUE(engine->system<pl::UiSystem>()->click(*go)) << name;
}

}  // namespace passline::testing
