// Scripts as the simulator plays them, on the real game in a fresh engine: any text that
// parses is run for at most a few seconds of game time (fingers anywhere, clicks, calls,
// store writes, reloads, dumps and expectations on whatever the state is). Nothing may crash
// or trip a sanitizer; a failed expectation or a refused command just ends the script.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "apps/automation/engine_sections.h"
#include "apps/automation/script.h"
#include "apps/automation/script_runner.h"
#include "apps/automation/state_dump.h"
#include "apps/game_host/game_host.h"
#include "content/game.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"

namespace {

constexpr int kMostFrames = 240;  // four seconds of game time per input

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  pl::automation::ScriptParse parsed = pl::automation::parseScript(text, "fuzz.script");
  if (!parsed.ok()) return 0;
  pl::log::setConsole(false);
  pl::log::clearLines();

  pl::EngineOptions eo;  // an in-memory store, no event files
  eo.settings.writeEventFiles = false;
  std::unique_ptr<pl::Engine> engine = pl::createEngine(eo);
  pl::automation::StateDump dump;
  pl::automation::addEngineSections(dump, *engine);
  passline::addGameSections(dump);
  passline::GameHost host(*engine);
  pl::automation::DumpWriter writer;
  std::string error;
  if (!writer.open("/dev/null", error)) return 0;

  passline::GameOptions game;
  game.levelsDir = PASSLINE_LEVELS_DIR;
  game.startScene = "GamePlay";  // the menu at once: the loading scene would take 6 s
  std::vector<std::string> errors;
  if (!passline::installGame(*engine, game, errors)) std::abort();  // the shipped levels load

  pl::automation::ScriptRunner runner(*engine, host, dump, writer, std::move(parsed.script));
  for (int frame = 0; frame < kMostFrames && runner.step(); ++frame) {
  }
  pl::log::clearLines();
  return 0;
}
