#pragma once
// What both programs check before the game starts, so that a bad script or dump file is
// refused before anything runs.
#include <optional>

#include "apps/automation/options.h"
#include "apps/automation/script.h"
#include "apps/automation/state_dump.h"

namespace pl::automation {

// Loads --script (when given) into `script` and opens --dump (when given) in `writer`.
// Returns nullopt when both are fine, else kExitBadInput after printing every reason.
std::optional<int> prepareRun(const Options& options, Script& script, DumpWriter& writer);

}  // namespace pl::automation
