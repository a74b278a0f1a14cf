#include "apps/playtest/player_runs.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>

#include "apps/automation/options.h"
#include "apps/game_host/bot_skill.h"
#include "apps/game_host/menu_bot.h"
#include "content/game.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"

namespace passline::playtest {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;  // the simulator's frame

// The deployment settings as the simulator reads them (data/settings.toml, then the
// environment), for a player who opens no browser and keeps no event files.
pl::Settings playerSettings() {
  pl::Settings s;
  s.loadFile(pl::automation::dataPath("data/settings.toml"), false);
  s.applyEnvironment();
  s.launchUrls = false;
  s.writeEventFiles = false;
  return s;
}

}  // namespace

void playOne(const PlayerRunsOptions& o, PlayerRun& run) {
  const BotSkill* skill = BotSkill::find(run.skill);
  if (!skill) {
    run.failure = "no skill is called '" + run.skill + "'";
    return;
  }
  pl::log::clearLines();
  pl::EngineOptions eo;
  eo.seed = run.seed;
  eo.settings = playerSettings();  // and a store in memory, fresh for the player
  std::unique_ptr<pl::Engine> engine = pl::createEngine(eo);
  std::unique_ptr<pl::automation::Bot> bot = makePlayerBot(*skill, run.seed);
  GameOptions game;
  game.levelsDir = o.levels;
  game.testLevel = run.level;
  game.startScene = kGamePlayScene;
  std::vector<std::string> errors;
  if (!installGame(*engine, game, errors) || !errors.empty()) {
    run.failure = "the game did not start: " + (errors.empty() ? std::string("no level") : errors.front());
    return;
  }
  for (long i = 0, frames = std::lround(o.maxSeconds * 60.0); i < frames; ++i) {
    if (bot->gaveUp() || bot->levelsFinished() >= 1) break;
    bot->beforeFrame(*engine);
    engine->frame(kFrameSeconds);
  }
  run.record = bot->record();
  if (!run.record.is_object() || !run.record.contains("levels")) {
    run.failure = "the bot kept no record";
    run.record = nullptr;
  }
}

std::vector<PlayerRun> playAll(const PlayerRunsOptions& o, void (*progress)(int, int)) {
  // The players' warnings stay in their own runs, as the simulator's went nowhere.
  pl::log::setConsole(false);
  std::vector<PlayerRun> runs;
  for (int level = 1; level <= o.levelCount; ++level)
    for (const std::string& skill : o.skills)
      for (int p = 0; p < o.players; ++p) runs.push_back({level, skill, o.firstSeed + static_cast<uint64_t>(p), nullptr, {}});

  // The hardest levels come last and take longest: the last runs started are the slowest, so
  // the workers take them from the back, and the quick ones fill in round them at the end.
  std::atomic<size_t> next{0};
  std::mutex told;
  int done = 0;
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < runs.size();) {
      PlayerRun& run = runs[runs.size() - 1 - i];
      std::thread([&] { playOne(o, run); }).join();
      if (progress) {
        std::lock_guard<std::mutex> lock(told);
        progress(++done, static_cast<int>(runs.size()));
      }
    }
  };
  std::vector<std::thread> workers;
  for (int j = 0; j < std::max(1, o.jobs); ++j) workers.emplace_back(work);
  for (std::thread& w : workers) w.join();
  return runs;
}

}  // namespace passline::playtest
