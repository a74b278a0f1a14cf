/*
 * Declares, parses and splits command-line input. addPlayerOptions binds the options object to the
 * app, and parseCommandLine later writes into it, so the object must live until the parse is done.
 */
#include "apps/playtest/tool_options.h"

#include <CLI/CLI.hpp>

#include <sstream>

#include "apps/automation/exit_status.h"
#include "apps/playtest/tool_defaults.h"

namespace passline::playtest {

void addPlayerOptions(CLI::App& app, PlayerRunsOptions& o, const char* playersWhat) {
  // Set before parsing, so it stands when --jobs is absent; the range check applies to values
  // given on the command line.
  o.jobs = defaultJobs();
  app.add_option("--players", o.players, std::string("Simulated players of each skill per ") + playersWhat)
      ->check(CLI::Range(1, 1000))
      ->capture_default_str();
  app.add_option("--jobs", o.jobs, "Players at once (default PASSLINE_JOBS, else the machine's cores)")
      ->check(CLI::Range(1, 256));
}

std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // exit also prints the help or the error message; it returns 0 for help.
    return app.exit(e) == 0 ? pl::automation::kExitOk : pl::automation::kExitBadInput;
  }
  return std::nullopt;
}

std::vector<std::string> splitList(const std::string& list) {
  std::vector<std::string> out;
  std::stringstream s(list);
  for (std::string item; std::getline(s, item, ',');)
    if (!item.empty()) out.push_back(item);
  return out;
}

}  // namespace passline::playtest
