/*
 * Picks the default number of simultaneous players from the environment or the hardware.
 */
#include "apps/playtest/tool_defaults.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace passline::playtest {

int defaultJobs() {
  if (const char* jobs = std::getenv("PASSLINE_JOBS"); jobs && std::atoi(jobs) > 0) return std::atoi(jobs);
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace passline::playtest
