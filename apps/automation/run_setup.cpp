#include "apps/automation/run_setup.h"

#include <iostream>

#include "apps/automation/exit_status.h"

namespace pl::automation {

std::optional<int> prepareRun(const Options& options, Script& script, DumpWriter& writer) {
  bool ok = true;
  if (!options.script.empty()) {
    ScriptParse parsed = loadScript(options.script);
    for (const ScriptError& e : parsed.errors) std::cerr << e.message() << "\n";
    ok = parsed.ok();
    script = std::move(parsed.script);
  }
  if (std::string error; !options.dump.empty() && !writer.open(options.dump, error)) {
    std::cerr << error << "\n";
    ok = false;
  }
  return ok ? std::nullopt : std::optional<int>(kExitBadInput);
}

}  // namespace pl::automation
