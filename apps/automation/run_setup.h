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
// A script's header (a recording's) seeds the run and sizes its screen.
std::optional<int> prepareRun(Options& options, Script& script, DumpWriter& writer);

// Takes the seed and the screen size of a script's header (`seed N`, `size WxH`: a recording's)
// into `options`; false, with the reason, when --seed or --size asked for another.
bool applyScriptHeader(Options& options, const Script& script, std::string& error);

// A comment line for a recording: the flags that shape the run besides its seed.
std::string describeRun(const Options& options, const std::string& program);

}  // namespace pl::automation
