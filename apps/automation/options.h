#pragma once
// The command line shared by passline-sim and passline. The window adds its own flags to
// the same CLI::App before parsing.
#include <cstdint>
#include <optional>
#include <string>

#include "apps/automation/screen_size.h"

namespace CLI {
class App;  // <CLI/CLI.hpp> is heavy: only the files that parse include it
}
namespace pl {
class Engine;
}

namespace pl::automation {

struct Options {
  uint64_t seed = 1;
  bool seedGiven = false;        // --seed was on the command line
  std::string store;             // empty: the program's default store (see --help)
  std::string levels = "data/levels";
  std::string settings;          // empty: the default settings file
  std::string start;             // empty: the game's start-up scene
  std::optional<int> testLevel;  // play this catalogue entry whatever the store says
  std::string script;
  bool bot = false;
  std::string botSkill = "expert";  // how well the bot plays (the game knows the names)
  double maxSeconds = 60.0;      // game time a bot, or a run without a script, plays
  bool maxSecondsGiven = false;
  std::string dump;              // empty: dumps go to standard output
  std::string events;            // empty: the default event files
  std::string record;             // empty: no recording of the run
  bool profile = false;          // print the frame profile when the run ends
  int width = 540, height = 960;  // --size WxH: the screen (the window), in points
  bool sizeGiven = false;         // --size was on the command line
};


// Prints the engine's frame profile to standard error when it goes out of scope (--profile);
// declared after the engine, it reports whichever way the run ends.
class ProfileReport {
 public:
  ProfileReport(const Engine& engine, bool on) : engine_(engine), on_(on) {}
  ~ProfileReport();
  ProfileReport(const ProfileReport&) = delete;

 private:
  const Engine& engine_;
  bool on_;
};

// Adds the shared flags to `app`, writing into `options`. `storeHelp` says what the program
// does without --store.
void addOptions(CLI::App& app, Options& options, const std::string& storeHelp);

// Parses the command line. Returns the status to exit with right away (0 after --help,
// kExitBadInput with the message printed on a bad command line), or nullopt to carry on.
std::optional<int> parseCommandLine(CLI::App& app, Options& options, int argc, const char* const* argv);

// A shipped data path ("data/levels"): as given when it exists from the working folder, else
// the one in the source tree the programs were built from, so they run from any folder.
std::string dataPath(const std::string& relative);

}  // namespace pl::automation
