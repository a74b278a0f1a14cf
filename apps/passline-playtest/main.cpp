// passline-playtest: plays every level of a catalogue with simulated players of several
// skills and writes what they met as a page (report.html, offline) and as JSON (report.json).
// scripts/playtest.sh runs it; see --help.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "apps/automation/exit_status.h"
#include "apps/automation/options.h"
#include "apps/game_host/bot_skill.h"
#include "apps/playtest/player_runs.h"
#include "apps/playtest/playtest_report.h"
#include "apps/playtest/tool_options.h"
#include "content/templates.h"
#include "level/level_catalogue.h"

namespace {

namespace fs = std::filesystem;
using namespace passline;

// Replaces an existing file. A failed open or write leaves the stream in a failed state, so the
// single test after the flush covers opening, writing and flushing.
bool writeFile(const fs::path& path, const std::string& text) {
  std::ofstream f(path, std::ios::trunc);
  f << text;
  return static_cast<bool>(f.flush());
}

// A line at each tenth of the way.
void showProgress(int done, int total) {
  // Rounded up, so 250 runs report every 25 and 101 runs every 11, plus the last one. Below 100
  // runs only the final line is printed.
  const int tenth = std::max(1, (total + 9) / 10);
  if (done != total && (total < 100 || done % tenth != 0)) return;
  std::cerr << "passline-playtest: " << done << " of " << total << " runs played\n";
}

}  // namespace

// Input is checked in full before anything is played, because the runs are the long part. Failed
// runs do not stop the report: it is written first, and only then does the exit status tell of
// them.
int main(int argc, char** argv) {
  CLI::App app{"passline-playtest: every level of a catalogue played by simulated players of several skills"};
  app.name("passline-playtest");
  playtest::PlayerRunsOptions o;
  o.levels = "data/levels";
  std::string skills = "beginner,casual,expert", out = "build/playtest";
  // Zero means the whole catalogue; the option's own check refuses a zero or negative count from
  // the command line.
  int levelCount = 0;
  app.add_option("--levels", o.levels, "Folder of the level catalogue")->capture_default_str();
  playtest::addPlayerOptions(app, o, "level");
  app.add_option("--skills", skills, "Skills to play, weakest first, comma-separated")->capture_default_str();
  app.add_option("--first", levelCount, "Play only the catalogue's first N levels")->check(CLI::PositiveNumber);
  app.add_option("--seed", o.firstSeed, "Seed of the first player; player p plays with seed + p")->capture_default_str();
  app.add_option("--max-seconds", o.maxSeconds, "Game time one player is given at a level, every try included")
      ->check(CLI::Range(1.0, 36000.0))
      ->capture_default_str();
  app.add_option("--out", out, "Folder the report goes to (report.html, report.json)")->capture_default_str();
  if (auto status = playtest::parseCommandLine(app, argc, argv)) return *status;
  // Only the default folder is resolved through dataPath; a folder named on the command line is
  // used as typed.
  if (app.count("--levels") == 0) o.levels = pl::automation::dataPath(o.levels);

  o.skills = playtest::splitList(skills);
  if (o.skills.empty()) {
    std::cerr << "passline-playtest: --skills: name at least one skill\n";
    return pl::automation::kExitBadInput;
  }
  for (const std::string& s : o.skills)
    if (!BotSkill::find(s)) {
      std::cerr << "passline-playtest: --skills: no skill is called '" << s << "'\n";
      return pl::automation::kExitBadInput;
    }
  LevelCatalogue catalogue = loadLevelCatalogue(o.levels, content::templateFacts());
  // Every error is printed before leaving, so a designer can mend them all in one go.
  for (const std::string& e : catalogue.errors) std::cerr << "passline-playtest: " << e << "\n";
  if (!catalogue.errors.empty() || catalogue.levels.empty()) return pl::automation::kExitBadInput;
  // Only ever shortens the list: of 12 levels, --first 5 keeps 5 and --first 20 keeps all 12.
  if (levelCount > 0 && levelCount < static_cast<int>(catalogue.levels.size())) catalogue.levels.resize(levelCount);
  // playAll gets the folder and this count, not the loaded levels, so the count must be taken
  // after the cut to agree with the levels summarised below.
  o.levelCount = static_cast<int>(catalogue.levels.size());

  const std::vector<playtest::PlayerRun> runs = playtest::playAll(o, showProgress);
  int failed = 0;
  for (const playtest::PlayerRun& r : runs)
    if (!r.failure.empty()) {
      // All failures are counted but only the first five are printed: with 7 failed runs, five
      // lines appear here and the total of 7 at the end.
      if (++failed <= 5)
        std::cerr << "passline-playtest: level " << r.level << ", " << r.skill << " seed " << r.seed << ": " << r.failure
                  << "\n";
    }
  playtest::PlaytestReport report = playtest::summarise(o.levels, catalogue.levels, o.skills, o.players, runs);
  if (content::templateFacts().layout) {
    // The level check ran with the catalogue's loading: its findings by file.
    auto& findings = report.findings.emplace();
    for (const LevelFinding& f : catalogue.findings) findings[f.file].push_back(f.entry + ": " + f.reason + " [" + f.id + "]");
  }

  // The error code is not tested here: if the folder could not be made, the writes below fail and
  // report it.
  std::error_code ec;
  fs::create_directories(out, ec);
  const fs::path html = fs::path(out) / "report.html", json = fs::path(out) / "report.json";
  // The JSON goes first, and if it fails the page is not attempted.
  if (!writeFile(json, playtest::toJson(report).dump(1) + "\n") || !writeFile(html, playtest::toHtml(report))) {
    std::cerr << "passline-playtest: cannot write the report in " << out << "\n";
    return pl::automation::kExitBadInput;
  }
  std::cout << "passline-playtest: " << o.levelCount << " levels x " << o.players << " players of "
            << o.skills.size() << " skills; report in " << html.string() << " and " << json.string() << "\n";
  if (failed > 0) {
    std::cerr << "passline-playtest: " << failed << " runs failed\n";
    return 1;
  }
  return pl::automation::kExitOk;
}
