#pragma once
// Everything the window's run needs before its first frame: settings, the progress store,
// the engine, and the game (or the front end's demonstration scene) in it.
#include <memory>
#include <string>

#include "apps/passline/window_options.h"
#include "platform/app/settings.h"
#include "platform/core/engine.h"

namespace passline::app {

// Settings in layers: --settings (required when given) or data/settings.toml, then the
// user's file, then the environment. False with the reason when --settings is unusable.
bool loadSettings(const AppOptions& options, pl::Settings& out, std::string& error);

// --store, else the settings' store file, else progress.db in the user's data folder.
std::string storePath(const AppOptions& options, const pl::Settings& settings);

std::unique_ptr<pl::Engine> makeEngine(const AppOptions& options, pl::Settings settings);

// Installs the game, or registers and loads the demonstration scene. False with the reasons
// printed when the game cannot start (bad level files, unknown start scene).
bool installContent(pl::Engine& engine, const AppOptions& options);

}  // namespace passline::app
