#pragma once
// What the playtest's commands assume unless told: as many players at once as PASSLINE_JOBS
// says (else the machine's cores).
#include <string>

namespace passline::playtest {

int defaultJobs();

}  // namespace passline::playtest
