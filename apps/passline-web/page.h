#pragma once
// The game as a web page: the engine, the web front end, and the loop the browser drives
// with requestAnimationFrame.
#include <memory>
#include <optional>

#include "apps/automation/state_dump.h"
#include "apps/game_host/game_host.h"
#include "frontend/web/front_end.h"
#include "frontend/web/local_storage_files.h"
#include "platform/core/engine.h"

namespace passline::web {

// Where the progress store lives in the page's memory file system; localStorage keeps it.
inline constexpr const char* kProgressFolder = "/progress/";
inline constexpr const char* kProgressFile = "/progress/progress.db";

struct Page {
  pl::LocalStorageFiles files;
  std::unique_ptr<pl::Engine> engine;
  std::unique_ptr<pl::FrontEnd> frontEnd;
  pl::automation::StateDump dump;
  std::optional<GameHost> host;
  double lastFrameMs = 0;
  bool firstFrameDrawn = false;
  // Set by the page's automation: frames then advance only by whole steps it asks for, so a
  // test sees the same frames as the simulator and the desktop window.
  bool held = false;
  int betweenLevels = -1;  // what the page was last told: 1 when no level is in play


  void frame(double nowMs);       // one browser frame: the engine's frame of real time, drawn
  void step(int frames);          // fixed frames of 1/60 s, then drawn (automation)
  void draw();
  void tellBetweenLevels();
};

Page& page();  // the page has one game

// Shows a home-screen icon instead of the game (the page's `?icon`, `?icon=maskable`).
void showIcon(pl::Engine& engine, bool maskable);

// Exposes the automation calls to the page's script when its address asks for them.
void enableAutomation();

}  // namespace passline::web
