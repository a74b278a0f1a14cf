#pragma once
// The command line the playtest's programs share: the simulated players' options, the list
// arguments, and the checks made before anything is played.
#include <optional>
#include <string>
#include <vector>

#include "apps/playtest/player_runs.h"

namespace CLI {
class App;
}

namespace passline::playtest {

// --players (`playersWhat` says per what) and --jobs, with PASSLINE_JOBS (else the machine's
// cores) as its default.
void addPlayerOptions(CLI::App& app, PlayerRunsOptions& o, const char* playersWhat);

// Parses the command line. An exit status when the program is to stop now (after --help: 0;
// after a bad option: the automation layer's bad-input status), none to go on.
std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv);

// The items of a comma-separated list, empty ones left out.
std::vector<std::string> splitList(const std::string& list);

}  // namespace passline::playtest
