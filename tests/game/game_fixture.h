#pragma once
// A running game on an in-memory store, with a level catalogue of a chosen size written to a
// temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/game.h"
#include "platform/core/engine.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdk/analytics.h"
#include "platform/store/store.h"
#include "platform/ui/ui_system.h"

namespace passline::testing {

class GameFixture : public ::testing::Test {
 protected:
  std::unique_ptr<pl::Engine> engine;
  std::filesystem::path levelsDir;
  pl::Settings settings;  // the deployment settings boot() starts the engine with
  std::string storeFile;  // the progress store boot() opens; empty for one in memory

  void SetUp() override;
  void TearDown() override;

  // Writes `count` valid level files; `bonus` marks which are bonus levels.
  void writeLevels(int count, std::vector<bool> bonus = {});
  // Makes the engine and installs the game, starting in the given scene.
  void boot(const std::string& startScene = kGamePlayScene, GameOptions options = {});
  // A fresh store and `levelCount` levels, booted into the gameplay scene with its level
  // started (two frames run), the main menu showing.
  void bootLevel(int levelCount = 2);
  void frames(int n);
  void seconds(float s);  // 60 frames a second
  pl::Store& store() { return *engine->system<pl::Store>(); }
  const std::vector<pl::sdk::Event>& events() { return engine->system<pl::sdk::Analytics>()->events(); }
  std::vector<std::string> eventNames();
  const pl::sdk::Event& lastEvent();  // fails the test when nothing was sent
  // The named parameter of an event as text; fails the test when the event lacks it.
  static std::string param(const pl::sdk::Event& event, const std::string& key);
  std::string playedLevel();     // the level file of the level being played; "" for none
  bool shown(const char* name);  // an object of that name is active in the scene
  void click(const char* name);
};

}  // namespace passline::testing
