#pragma once
// What a run of passline-sim (or a scripted run of the window) tells its caller.

namespace pl::automation {

enum ExitStatus : int {
  kExitOk = 0,             // the script ran to its end (or the bot ran out of time)
  kExitExpectFailed = 1,   // an expectation did not hold, or the game was not in a state a command needs
  kExitBadInput = 2,       // a bad command line, script or data file, or a command this build cannot run
};

}  // namespace pl::automation
