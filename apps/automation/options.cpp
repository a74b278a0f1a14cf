/*
 * Declares the shared flags on a CLI11 app and turns a command line into filled options or a
 * status to exit with. addOptions binds flags to fields of the caller's Options, so that object
 * must stay alive until parsing is done. parseCommandLine looks some flags up by name afterwards,
 * so addOptions has to run on the same app first. The validators return an empty string to accept
 * a value and the reason to refuse it.
 */
#include "apps/automation/options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "apps/automation/exit_status.h"
#include "platform/core/engine.h"

namespace pl::automation {
namespace {

// CLI11's own range check prints the whole double range; this one says what is wrong. A year
// of game time is far beyond any soak, and nan or inf would play nothing or never end.
constexpr double kLongestRun = 365.0 * 24 * 3600;
const CLI::Validator kGameSeconds(
    [](std::string& v) -> std::string {
      double d;
      // The finite test is needed because nan would pass both range checks below: it compares
      // false with everything.
      if (!CLI::detail::lexical_cast(v, d) || !std::isfinite(d)) return "'" + v + "' is not a number of seconds";
      if (d < 0) return "must not be negative, not " + v;
      // Exactly 31536000 still passes; the cast to long keeps decimals out of the message.
      return d > kLongestRun ? "at most " + std::to_string(static_cast<long>(kLongestRun)) + " (a year), not " + v
                             : std::string();
    },
    "SECONDS");

// CLI11 would read -1 as the largest unsigned seed, and one past it as the largest too; a
// seed is written as it is meant, as the script's `seed` takes it.
const CLI::Validator kSeed(
    [](std::string& v) -> std::string {
      const bool digits = !v.empty() && v.find_first_not_of("0123456789") == std::string::npos;
      uint64_t n;
      // With digits already required, only an overflow can fail here: 18446744073709551616 is all
      // digits and still refused.
      const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      return digits && ec == std::errc() && end == v.data() + v.size()
                 ? std::string()
                 : "a whole number from 0 to 18446744073709551615, not " + v;
    },
    "SEED");

const CLI::Validator kCountFromOne(
    [](std::string& v) -> std::string {
      int n;
      if (!CLI::detail::lexical_cast(v, n)) return "'" + v + "' is not a whole number";
      return n < 1 ? "counts from 1, not " + v : std::string();
    },
    "1..");

const CLI::Validator kScreenSize(
    [](std::string& v) -> std::string {
      int w = 0, h = 0;
      // The parsed sides are dropped; the flag's callback parses the text again into the options.
      return parseScreenSize(v, w, h) ? std::string()
                                      : "expected WxH, each side " + std::to_string(kSmallestSide) + " to " +
                                            std::to_string(kLargestSide) + ", e.g. 540x960, not '" + v + "'";
    },
    "WxH");

}  // namespace

void addOptions(CLI::App& app, Options& o, const std::string& storeHelp) {
  // A flag given twice takes its last value, so a wrapper script's defaults can be overridden.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  // Options copy these defaults when they are created, so this comes before the first of them.
  app.add_option("--seed", o.seed, "Seed of the run's random generator; a seed reproduces a run exactly")
      ->check(kSeed);
  app.add_option("--store", o.store, "Progress store file (" + storeHelp + "); reusable across runs");
  app.add_option("--levels", o.levels, "Folder of the level catalogue")->capture_default_str();
  app.add_option("--settings", o.settings, "Deployment settings file")->check(CLI::ExistingFile);
  app.add_option("--start", o.start, "Scene to start in instead of the start-up scene (e.g. GamePlay)");
  app.add_option("--test-level", o.testLevel, "Play the catalogue's N-th level (from 1) whatever the store says")
      ->check(kCountFromOne);
  auto* script = app.add_option("--script", o.script, "Script of input and checks to run")
                     ->check(CLI::ExistingFile);
  auto* bot = app.add_flag("--bot", o.bot, "Let a bot play, level after level, until --max-seconds");
  // CLI11 makes the exclusion mutual: giving both flags is a parse error, whichever comes first.
  script->excludes(bot);
  app.add_option("--bot-skill", o.botSkill,
                 "How well the bot plays: beginner, casual or expert (the default: it foresees every danger "
                 "and never gives up)")
      ->capture_default_str();
  app.add_option("--max-seconds", o.maxSeconds,
                 "Seconds of game time (frames of 1/60 s) the bot, or a run without a script, plays")
      ->check(kGameSeconds)
      ->capture_default_str();
  app.add_option("--dump", o.dump, "File that state dumps are written to, one JSON object a line "
                                   "(emptied at start; standard output when not given)");
  app.add_option("--record", o.record,
                 "File the run is recorded to, as a script (its seed, its screen's size and every finger event) that "
                 "--script plays again to the same final state");
  app.add_option("--events", o.events, "File that every analytics, social and attribution event is appended to");
  // The check runs before this callback, so the text is known to parse and the result can be
  // ignored.
  app.add_option_function<std::string>(
         "--size", [&o](const std::string& v) { parseScreenSize(v, o.width, o.height); },
         "Screen (window) size in points, WxH (default 540x960); a script's press X Y stays in pixels of "
         "a 540x960 view, stretched over the screen")
      ->check(kScreenSize);
  app.add_flag("--profile", o.profile, "Print how long each phase of the frame took (mean and worst) when the run ends");
}

ProfileReport::~ProfileReport() {
  // Standard error, because standard output may be carrying the state dumps.
  if (on_) std::cerr << engine_.profileSummary().report();
}

// Both help exceptions derive from ParseError, so their handlers must stay above the general one,
// or --help would end as bad input.
std::optional<int> parseCommandLine(CLI::App& app, Options& o, int argc, const char* const* argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return kExitOk;
  } catch (const CLI::CallForAllHelp&) {
    std::cout << app.help("", CLI::AppFormatMode::All);
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    std::cerr << app.get_name() << ": " << e.what() << "\n"
              << "Run with --help for the options.\n";
    return kExitBadInput;
  }
  // A typed default leaves the same value as no flag at all, so only the count tells them apart:
  // --seed 1 keeps seed at 1 but sets seedGiven.
  o.maxSecondsGiven = app.count("--max-seconds") > 0;
  o.seedGiven = app.count("--seed") > 0;
  o.sizeGiven = app.count("--size") > 0;
  // Only the built-in default is looked up in the source tree; a folder the user names is taken as
  // written.
  if (app.count("--levels") == 0) o.levels = dataPath(o.levels);
  return std::nullopt;
}

std::string dataPath(const std::string& relative) {
  std::error_code ec;
  // With an error code, a path that cannot be examined counts as absent instead of throwing.
  if (std::filesystem::exists(relative, ec)) return relative;
#ifdef PASSLINE_SOURCE_ROOT
  std::filesystem::path built = std::filesystem::path(PASSLINE_SOURCE_ROOT) / relative;
  if (std::filesystem::exists(built, ec)) return built.string();
#endif
  // Found in neither place, the path comes back unchanged, so a result is no proof that anything
  // exists there.
  return relative;
}

}  // namespace pl::automation
