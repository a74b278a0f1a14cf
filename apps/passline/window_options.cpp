/*
 * Ties command-line flags to the fields of AppOptions, then runs the shared parse over them. The
 * flags must be registered before the parse, which fills the fields and rejects combinations that
 * clash, and its outcome is folded into one int for the caller.
 */
#include "apps/passline/window_options.h"

#include <CLI/CLI.hpp>

namespace passline::app {

int parseWindowCommandLine(AppOptions& o, int argc, const char* const* argv) {
  CLI::App app{"passline: Passline in a window. The mouse (or a finger) draws the path."};
  app.name("passline");
  pl::automation::addOptions(app, o.common, "default: progress.db in the user's data folder");
  app.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
  auto* shot = app.add_option("--screenshot", o.screenshot,
                              "Write the frame drawn after --frames frames to this PNG file, then exit");
  app.add_option("--frames", o.frames, "Frames (of 1/60 s) to run before --screenshot (default 1)")
      ->check(CLI::PositiveNumber);
  // The handles shot and bench let later options name them in excludes and needs, so both have to
  // be declared ahead of those options.
  auto* bench = app.add_option("--bench-frames", o.benchFrames,
                 "Draw this many frames as fast as possible, print the median and 95th percentile frame time, exit")
      ->check(CLI::PositiveNumber)
      ->excludes(shot);
  app.add_flag("--bench-start", o.benchStart,
               "With --bench-frames: time the first frames of a start as a player sees them, each waiting "
               "out its 1/60 s as in play, and print the longest against the median (bench_startup uses it)")
      ->needs(bench);
  app.add_flag("--first-frame", o.firstFrame,
               "Show one frame, print the monotonic clock (ns) once it is on screen, then exit "
               "(bench_startup times start-up with it)")
      ->excludes(shot)
      ->excludes(bench);
  app.add_flag("--demo", o.demo, "Show the front end's demonstration scene instead of the game");
  app.add_flag("--mute", o.mute, "Open no sound device");
  if (auto status = pl::automation::parseCommandLine(app, o.common, argc, argv)) return *status;
  // frames is 1 both without the flag and after --frames 1, so only the count tells the two apart,
  // and it means something only after the parse.
  o.framesGiven = app.count("--frames") > 0;
  return -1;
}

}  // namespace passline::app
