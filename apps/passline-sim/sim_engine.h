#pragma once
// The simulator's engine: every engine system, headless, with settings that keep a run to
// itself (no browser, no event files unless asked for, no user settings file).
#include <memory>
#include <string>

#include "apps/automation/options.h"
#include "platform/app/settings.h"
#include "platform/core/engine.h"

namespace pl::sim {

// The given --settings file (false with a reason when it cannot be used), else
// data/settings.toml when there is one; then the environment. The user's own settings file
// is never read, so that runs agree from machine to machine.
bool loadSettings(const automation::Options& options, Settings& out, std::string& error);

// `storePath` empty: an in-memory store.
std::unique_ptr<Engine> makeEngine(const automation::Options& options, const std::string& storePath,
                                   Settings settings);

// A scene with nothing in it, for runs that test the automation rather than the game.
inline constexpr const char* kEmptyScene = "Empty";
void registerEmptyScene(Engine& engine);

}  // namespace pl::sim
