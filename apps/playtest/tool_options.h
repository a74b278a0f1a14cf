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

// --players (`playersWhat` says per what), --jobs and --sim, with the simulator beside the
// program and PASSLINE_JOBS (else the machine's cores) as defaults.
void addPlayerOptions(CLI::App& app, PlayerRunsOptions& o, const char* argv0, const char* playersWhat);

// Parses the command line. An exit status when the program is to stop now (after --help: 0;
// after a bad option: the automation layer's bad-input status), none to go on.
std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv);

// The items of a comma-separated list, empty ones left out.
std::vector<std::string> splitList(const std::string& list);

// True when the simulator is there; otherwise says so for `program` and gives false.
bool simulatorFound(const PlayerRunsOptions& o, const char* program);

}  // namespace passline::playtest
