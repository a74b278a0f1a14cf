#pragma once
// The simulator's engine: every engine system, headless, with the progress store open.
#include <memory>
#include <string>

#include "apps/automation/options.h"
#include "platform/core/engine.h"

namespace pl::sim {

// `storePath` empty: an in-memory store.
std::unique_ptr<Engine> makeEngine(const automation::Options& options, const std::string& storePath);

// The scene the simulator starts in while no game is installed: nothing in it.
inline constexpr const char* kEmptyScene = "Empty";
void registerEmptyScene(Engine& engine);

}  // namespace pl::sim
