// Simulated players side by side in one process, as a playtest would run them: each game on an
// engine of its own, on a thread of its own, ends in the state dump the same run ends in alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "apps/automation/engine_sections.h"
#include "apps/automation/state_dump.h"
#include "apps/game_host/game_host.h"
#include "content/game.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"

namespace passline::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The bot's run as the simulator plays it (`--bot --seed N --max-seconds S`, a store in
// memory): the final dump, as text. Players given a starting line all start building their
// scenes at once, so that the two games truly overlap from their first frame.
std::string botRunDump(uint64_t seed, double seconds, std::latch* startingLine = nullptr) {
  // The dump's log is the thread's: lines an earlier test left on this one are not the run's.
  pl::log::clearLines();
  pl::EngineOptions eo;
  eo.seed = seed;
  eo.settings.writeEventFiles = false;
  eo.settings.launchUrls = false;
  auto engine = pl::createEngine(eo);
  pl::automation::StateDump dump;
  pl::automation::addEngineSections(dump, *engine);
  addGameSections(dump);
  GameHost host(*engine, BotSkill::expert(), seed);
  GameOptions game;
  game.levelsDir = PASSLINE_SOURCE_DIR "/data/levels";
  std::vector<std::string> errors;
  if (startingLine) startingLine->arrive_and_wait();
  if (!installGame(*engine, game, errors)) return "the game did not install: " + (errors.empty() ? "" : errors[0]);
  pl::automation::Bot& bot = *host.bot();
  for (long i = 0, frames = std::lround(seconds * 60); i < frames; ++i) {
    bot.beforeFrame(*engine);
    engine->frame(kFrame);
  }
  return dump.build().dump();
}

TEST(ParallelBotRuns, TwoPlayersOnTwoThreadsEndWhereOneAloneEnds) {
  pl::log::setConsole(false);
  const double seconds = 30;  // past the first level's win into the second
  // Alone on a fresh thread too, as a new process starts: not on this one, which earlier
  // tests of the suite may have left its own game values on.
  std::string alone;
  std::thread([&] { alone = botRunDump(7, seconds); }).join();
  ASSERT_NE(alone.find("\"level_start\""), std::string::npos) << alone.substr(0, 400);

  std::string onThread[2];
  std::latch startingLine(2);
  std::vector<std::thread> players;
  for (int t = 0; t < 2; ++t)
    players.emplace_back([&, t] { onThread[t] = botRunDump(7, seconds, &startingLine); });
  for (auto& p : players) p.join();
  EXPECT_EQ(onThread[0], alone);
  EXPECT_EQ(onThread[1], alone);
}

}  // namespace
}  // namespace passline::testing
