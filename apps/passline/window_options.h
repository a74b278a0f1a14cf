#pragma once
// The window's command line: the automation flags shared with passline-sim, and its own.
#include <string>

#include "apps/automation/options.h"

namespace passline::app {

struct AppOptions {
  pl::automation::Options common;  // with --size, the window's size in points
  bool fullscreen = false;
  std::string screenshot;  // --screenshot FILE: write the frame after --frames frames, then exit
  int frames = 1;          // --frames N
  bool framesGiven = false;
  int benchFrames = 0;     // --bench-frames N: time N frames drawn as fast as possible
  bool benchStart = false; // --bench-start: the first N frames of a start, at 60 a second
  bool firstFrame = false; // --first-frame: print when the first frame was shown, then exit
  bool demo = false;       // --demo: the front end's own scene instead of the game
  bool mute = false;       // --mute: no sound device
};

// Parses the command line; returns the status to exit with at once (after --help, or 2 on a
// bad command line with the message printed), or -1 to carry on.
int parseWindowCommandLine(AppOptions& options, int argc, const char* const* argv);

}  // namespace passline::app
