// passline-propose: drafts levels at a target difficulty (the share of beginners who should
// win), has the simulated players of every skill play each draft, and writes the drafts that
// came out in range (the expert winning every time, casual players at least 40 %, nothing
// the level check faults) as level files for a designer to review. See --help.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

#include "apps/automation/exit_status.h"
#include "apps/automation/options.h"
#include "apps/playtest/level_proposer.h"
#include "apps/playtest/player_runs.h"
#include "apps/playtest/playtest_report.h"
#include "apps/playtest/tool_options.h"
#include "content/templates.h"
#include "level/level_catalogue.h"

namespace {

namespace fs = std::filesystem;
using namespace passline;
using namespace passline::playtest;

constexpr double kCasualFloor = 0.4;  // casual players still win a kept level this often

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"passline-propose: level drafts at a target difficulty, verified by simulated players"};
  app.name("passline-propose");
  PlayerRunsOptions o;
  o.players = 10;
  o.skills = {"beginner", "casual", "expert"};
  double target = 0.7, tolerance = 0.1;
  int candidates = 20, count = 3;
  uint64_t seed = 1;
  std::string out = "build/proposals", mechanics;
  app.add_option("--target", target, "Share of beginners who should win the level, 0 to 1")
      ->check(CLI::Range(0.0, 1.0))
      ->capture_default_str();
  app.add_option("--tolerance", tolerance, "How far from the target a kept level may lie")
      ->check(CLI::Range(0.0, 1.0))
      ->capture_default_str();
  app.add_option("--candidates", candidates, "Drafts to try")->check(CLI::Range(1, 1000))->capture_default_str();
  app.add_option("--count", count, "Levels to keep at most, the nearest the target first")
      ->check(CLI::Range(1, 1000))
      ->capture_default_str();
  addPlayerOptions(app, o, "draft");
  app.add_option("--mechanics", mechanics, "Ideas the drafts may use, comma-separated (runner, guard, barrel, spring, "
                                           "hurdle); all when not given");
  app.add_option("--seed", seed, "Seed of the drafts")->capture_default_str();
  app.add_option("--out", out, "Folder the kept levels are written to")->capture_default_str();
  if (auto status = parseCommandLine(app, argc, argv)) return *status;
  DraftKnobs knobs;
  knobs.mechanics = splitList(mechanics);
  for (const std::string& m : knobs.mechanics)
    if (m != "runner" && m != "guard" && m != "barrel" && m != "spring" && m != "hurdle") {
      std::cerr << "passline-propose: --mechanics: no idea is called '" << m << "'\n";
      return pl::automation::kExitBadInput;
    }

  // The drafts as a catalogue of their own, in a folder that goes with the run.
  std::string pattern = (fs::temp_directory_path() / "passline-propose-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    std::cerr << "passline-propose: no temporary folder\n";
    return pl::automation::kExitBadInput;
  }
  const fs::path drafts = pattern;
  std::vector<LevelData> levels;
  for (int c = 0; c < candidates; ++c) {
    // Around the difficulty the target asks for, so that some drafts land either side of it.
    knobs.difficulty = std::clamp(1.0 - target + (c % 5 - 2) * 0.08, 0.0, 1.0);
    LevelData l = draftLevel(seed * 100003 + static_cast<uint64_t>(c), knobs);
    char name[32];
    std::snprintf(name, sizeof name, "draft-%03d.json", c);
    l.source = name;
    std::ofstream(drafts / name) << levelFileText(l);
    levels.push_back(std::move(l));
  }
  o.levels = drafts.string();
  o.levelCount = candidates;
  // The level check sees what the players may not: a draft it faults is not kept.
  std::map<std::string, int> findings;
  for (const LevelFinding& f : loadLevelCatalogue(o.levels, content::templateFacts()).findings) ++findings[f.file];
  const std::vector<PlayerRun> runs = playAll(o);
  const PlaytestReport report = summarise(o.levels, levels, o.skills, o.players, runs);

  struct Kept {
    double distance;
    int index;
  };
  std::vector<Kept> kept;
  for (const LevelResult& r : report.levels) {
    const double b = r.of("beginner")->winRate(), c = r.of("casual")->winRate(), e = r.of("expert")->winRate();
    const int faults = findings.count(r.file) ? findings.at(r.file) : 0;
    const bool fits = faults == 0 && e == 1.0 && c >= kCasualFloor && std::abs(b - target) <= tolerance;
    std::string ideas;
    for (const std::string& m : r.mechanics) ideas += (ideas.empty() ? "" : ",") + m;
    std::printf("%s  beginner %3.0f%%  casual %3.0f%%  expert %3.0f%%  %s, %d level-check findings%s\n", r.file.c_str(),
                100 * b, 100 * c, 100 * e, ideas.empty() ? "-" : ideas.c_str(), faults, fits ? "  kept" : "");
    if (fits) kept.push_back({std::abs(b - target), r.number - 1});
  }
  std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.distance < b.distance; });
  if (static_cast<int>(kept.size()) > count) kept.resize(count);

  std::error_code ec;
  fs::create_directories(out, ec);
  for (const Kept& k : kept) {
    const LevelResult& r = report.levels[k.index];
    char name[80];
    std::snprintf(name, sizeof name, "proposed-%02d-%llu-%03d.json", static_cast<int>(std::lround(100 * target)),
                  static_cast<unsigned long long>(seed), k.index);
    fs::copy_file(drafts / r.file, fs::path(out) / name, fs::copy_options::overwrite_existing, ec);
    std::printf("wrote %s (beginners won %.0f%%)\n", (fs::path(out) / name).c_str(), 100 * r.of("beginner")->winRate());
  }
  fs::remove_all(drafts, ec);
  if (kept.empty()) std::printf("no draft came out within %.0f%% of the target\n", 100 * tolerance);
  return pl::automation::kExitOk;
}
