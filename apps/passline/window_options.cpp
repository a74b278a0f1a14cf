#include "apps/passline/window_options.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace passline::app {

namespace {

// "WxH" with both sides between 64 and 8192 pixels.
bool parseSize(const std::string& text, int& w, int& h) {
  int a = 0, b = 0;
  char x = 0, extra = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &x, &b, &extra) != 3 || (x != 'x' && x != 'X')) return false;
  if (a < 64 || b < 64 || a > 8192 || b > 8192) return false;
  w = a;
  h = b;
  return true;
}

}  // namespace

int parseWindowCommandLine(AppOptions& o, int argc, const char* const* argv) {
  CLI::App app{"passline: Passline in a window. The mouse (or a finger) draws the path."};
  app.name("passline");
  pl::automation::addOptions(app, o.common, "default: progress.db in the user's data folder");
  std::string size;
  app.add_option("--size", size, "Window size in points, WxH (default 540x960)")
      ->check([&](const std::string& s) {
        int w = 0, h = 0;
        return parseSize(s, w, h) ? std::string() : std::string("expected WxH, each side 64 to 8192, e.g. 540x960");
      });
  app.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
  auto* shot = app.add_option("--screenshot", o.screenshot,
                              "Write the frame drawn after --frames frames to this PNG file, then exit");
  app.add_option("--frames", o.frames, "Frames (of 1/60 s) to run before --screenshot (default 1)")
      ->check(CLI::PositiveNumber);
  auto* bench = app.add_option("--bench-frames", o.benchFrames,
                 "Draw this many frames as fast as possible, print the median and 95th percentile frame time, exit")
      ->check(CLI::PositiveNumber)
      ->excludes(shot);
  app.add_flag("--first-frame", o.firstFrame,
               "Show one frame, print the monotonic clock (ns) once it is on screen, then exit "
               "(bench_startup times start-up with it)")
      ->excludes(shot)
      ->excludes(bench);
  app.add_flag("--demo", o.demo, "Show the front end's demonstration scene instead of the game");
  app.add_flag("--mute", o.mute, "Open no sound device");
  if (auto status = pl::automation::parseCommandLine(app, o.common, argc, argv)) return *status;
  o.framesGiven = app.count("--frames") > 0;
  if (!size.empty()) parseSize(size, o.width, o.height);
  return -1;
}

}  // namespace passline::app
