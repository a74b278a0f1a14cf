// passline-sim: the game, headless and deterministic. Plays a script or a bot, writes state
// dumps; see `passline-sim --help` and apps/automation/script.h for the script language.
#include <CLI/CLI.hpp>

#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>

#include "apps/automation/engine_sections.h"
#include "apps/automation/exit_status.h"
#include "apps/automation/file_size_signal.h"
#include "apps/automation/host.h"
#include "apps/automation/options.h"
#include "apps/automation/recorder.h"
#include "apps/automation/run_setup.h"
#include "apps/automation/script_runner.h"
#include "apps/game_host/game_host.h"
#include "apps/passline-sim/sim_engine.h"
#include "apps/passline-sim/temp_store.h"
#include "content/game.h"
#include "content/templates.h"
#include "level/level_catalogue.h"
#include "platform/scene/scene_manager.h"

using namespace pl;
using namespace pl::automation;

namespace {

// What only the simulator's bot runs take: when to stop, and where the bot's record goes.
struct BotRun {
  int levels = 0;      // stop once the bot is done with this many levels; 0: play to --max-seconds
  std::string report;  // the bot's record, level by level, as JSON
};

// Frames of 1/60 s for the bot, or for a run with neither script nor bot; then a final dump.
// A bot that gives up ends the run there.
int playFreely(Engine& engine, AutomationHost& host, const StateDump& dump, DumpWriter& writer,
               const Options& options, InputRecorder& recorder, const BotRun& botRun) {
  Bot* bot = options.bot ? host.bot() : nullptr;
  if (options.bot && !bot) std::cerr << "passline-sim: this build has no bot; running frames only\n";
  long frames = std::lround(options.maxSeconds * 60.0);
  for (long i = 0; i < frames; ++i) {
    if (bot && (bot->gaveUp() || (botRun.levels > 0 && bot->levelsFinished() >= botRun.levels))) break;
    if (bot) bot->beforeFrame(engine);
    engine.frame(ScriptRunner::kFrameSeconds);
    recorder.afterFrame(engine);
  }
  if (!recorder.finish()) {
    std::cerr << "passline-sim: " << recorder.failure() << "\n";
    return kExitBadInput;
  }
  Json final = dump.build();  // in section order, as a script's dump writes it
  if (!writer.write(final)) return kExitBadInput;
  if (bot) std::cerr << bot->report() << "passline-sim bot: " << passline::summaryLine(final) << "\n";
  if (bot && !botRun.report.empty()) {
    std::ofstream out(botRun.report, std::ios::trunc);
    out << bot->record().dump() << "\n";
    if (!out.flush()) {
      std::cerr << "passline-sim: --bot-report: cannot write " << botRun.report << "\n";
      return kExitBadInput;
    }
  }
  return kExitOk;
}

// --check-levels: the level check over the --levels folder, one finding a line on standard
// output. 0: every level is clean; 1: findings; 2: a file was refused.
int checkLevels(const std::string& folder) {
  const passline::LevelCatalogue cat = passline::loadLevelCatalogue(folder, passline::content::templateFacts());
  for (const std::string& e : cat.errors) std::cerr << "refused: " << e << "\n";
  for (const passline::LevelFinding& f : cat.findings) std::cout << f.text() << "\n";
  std::cerr << "passline-sim: " << cat.levels.size() << " levels checked, " << cat.findings.size() << " findings, "
            << cat.errors.size() << " refused\n";
  return !cat.errors.empty() ? kExitBadInput : cat.findings.empty() ? kExitOk : kExitExpectFailed;
}

// Prints the message and hands back the bad-input status, so that main can return the call itself.
int fail(const std::string& message) {
  std::cerr << "passline-sim: " << message << "\n";
  return kExitBadInput;
}

}  // namespace

int main(int argc, char** argv) {
  pl::automation::ignoreFileSizeSignal();
  CLI::App app{"passline-sim: Passline headless and deterministic, for tests, bots and benchmarks"};
  app.name("passline-sim");
  Options options;
  addOptions(app, options, "default: a fresh temporary store, removed at exit");
  BotRun botRun;
  app.add_option("--bot-levels", botRun.levels,
                 "With --bot: end the run once the bot is done with N levels (won, or given up)")
      ->check(CLI::PositiveNumber);
  app.add_option("--bot-report", botRun.report, "With --bot: write what the bot did, level by level, as JSON to FILE");
  bool checkOnly = false;
  app.add_flag("--check-levels", checkOnly,
               "Check every level of --levels for hazards that never matter and unfair set-ups, print the "
               "findings and exit (1 when there are any)");
  if (auto status = parseCommandLine(app, options, argc, argv)) return *status;
  if (checkOnly) return checkLevels(options.levels);
  std::string skillError;
  const passline::BotSkill* skill = passline::botSkillNamed(options.botSkill, skillError);
  if (!skill) return fail(skillError);

  Script script;
  DumpWriter writer;
  if (auto status = prepareRun(options, script, writer)) return *status;
  InputRecorder recorder;
  if (std::string error; !options.record.empty() &&
                         !recorder.open(options.record, options, "passline-sim", error))
    return fail(error);
  std::string error;
  Settings settings;
  if (!sim::loadSettings(options, settings, error)) return fail(error);

  sim::TempStoreDir tempStore;  // outlives the engine, which closes the store first
  std::string storePath = options.store.empty() ? tempStore.create() : options.store;
  std::unique_ptr<Engine> engine = sim::makeEngine(options, storePath, std::move(settings));
  ProfileReport profile(*engine, options.profile);
  auto& scenes = *engine->system<SceneManager>();
  sim::registerEmptyScene(*engine);

  StateDump dump;
  addEngineSections(dump, *engine);
  passline::addGameSections(dump);
  std::unique_ptr<AutomationHost> host = std::make_unique<passline::GameHost>(*engine, *skill, options.seed);

  // installGame registers the game's scenes and loads the start scene.
  passline::GameOptions game;
  game.levelsDir = options.levels;
  game.testLevel = options.testLevel.value_or(0);
  if (!options.start.empty()) game.startScene = options.start;
  std::vector<std::string> gameErrors;
  bool installed = passline::installGame(*engine, game, gameErrors);
  // ------------------------------------------------------------------------------------

  for (const std::string& e : gameErrors) std::cerr << e << "\n";
  if (!installed || !gameErrors.empty()) return kExitBadInput;
  if (scenes.activeSceneName() != game.startScene)
    return fail("--start: unknown scene '" + game.startScene + "'");

  if (options.script.empty()) {
    const int status = playFreely(*engine, *host, dump, writer, options, recorder, botRun);
    return writer.failure().empty() ? status : fail(writer.failure());
  }
  ScriptRunner runner(*engine, *host, dump, writer, std::move(script));
  while (runner.step()) recorder.afterFrame(*engine);
  if (!recorder.finish()) return fail(recorder.failure());
  int status = runner.exitStatus();
  if (!runner.failure().empty()) std::cerr << runner.failure() << "\n";
  return status;
}
