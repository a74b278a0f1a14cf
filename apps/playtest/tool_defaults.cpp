#include "apps/playtest/tool_defaults.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace passline::playtest {

std::string simulatorBeside(const char* argv0) {
  return (std::filesystem::path(argv0).parent_path() / "passline-sim").string();
}

int defaultJobs() {
  if (const char* jobs = std::getenv("PASSLINE_JOBS"); jobs && std::atoi(jobs) > 0) return std::atoi(jobs);
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace passline::playtest
