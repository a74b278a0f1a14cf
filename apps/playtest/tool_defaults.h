#pragma once
// What the playtest's commands assume unless told: the simulator beside them, and as many
// players at once as PASSLINE_JOBS says (else the machine's cores).
#include <string>

namespace passline::playtest {

std::string simulatorBeside(const char* argv0);
int defaultJobs();

}  // namespace passline::playtest
