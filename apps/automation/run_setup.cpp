/*
 * Settles the options, the script and the dump file ahead of the run. prepareRun loads the script,
 * lets applyScriptHeader copy its seed and size into the options, then opens the dump. Each
 * failure is printed to stderr and clears one flag, which becomes the single exit status.
 * describeRun goes the other way and turns options back into flags for a recording's comment line.
 */
#include "apps/automation/run_setup.h"

#include <iostream>

#include "apps/automation/exit_status.h"

namespace pl::automation {

bool applyScriptHeader(Options& options, const Script& script, std::string& error) {
  if (std::optional<uint64_t> seed = scriptSeed(script)) {
    // Only a real conflict is refused: --seed 7 with a script's seed 7 passes, --seed 8 does not.
    if (options.seedGiven && options.seed != *seed) {
      error = script.file + ": the script is seeded with " + std::to_string(*seed) + ", --seed asks for " +
              std::to_string(options.seed);
      return false;
    }
    options.seed = *seed;
  }
  if (std::optional<SizeCommand> size = scriptSize(script)) {
    const auto text = [](int w, int h) { return std::to_string(w) + "x" + std::to_string(h); };
    if (options.sizeGiven && (options.width != size->width || options.height != size->height)) {
      error = script.file + ": the script's screen is " + text(size->width, size->height) + ", --size asks for " +
              text(options.width, options.height);
      // The seed may already be stored by now, so after false the options can be half updated.
      return false;
    }
    options.width = size->width;
    options.height = size->height;
  }
  return true;
}

std::string describeRun(const Options& o, const std::string& program) {
  std::string out = "recorded by " + program;
  if (!o.start.empty()) out += " --start " + o.start;
  if (o.testLevel) out += " --test-level " + std::to_string(*o.testLevel);
  if (!o.store.empty()) out += " --store " + o.store;
  if (o.width != Options().width || o.height != Options().height)
    out += " --size " + std::to_string(o.width) + "x" + std::to_string(o.height);
  out += "; replay: passline-sim --script THIS_FILE with the same flags (the seed and the size are above)";
  return out;
}

std::optional<int> prepareRun(Options& options, Script& script, DumpWriter& writer) {
  bool ok = true;
  if (!options.script.empty()) {
    ScriptParse parsed = loadScript(options.script);
    for (const ScriptError& e : parsed.errors) std::cerr << e.message() << "\n";
    ok = parsed.ok();
    script = std::move(parsed.script);
    if (std::string error; ok && !applyScriptHeader(options, script, error)) {
      std::cerr << error << "\n";
      ok = false;
    }
  }
  // Tried even when the script has failed, so that one attempt reports both problems.
  if (std::string error; !options.dump.empty() && !writer.open(options.dump, error)) {
    std::cerr << error << "\n";
    ok = false;
  }
  return ok ? std::nullopt : std::optional<int>(kExitBadInput);
}

}  // namespace pl::automation
