#pragma once
// Plays a script against an engine. The simulator calls run(); a window calls step() once per
// rendered frame in place of Engine::frame, so a script plays the same frames in both.
// While a script runs, every frame is 1/60 s of unscaled time, whatever the display does.
#include <string>

#include "apps/automation/host.h"
#include "apps/automation/script.h"
#include "apps/automation/state_dump.h"
#include "platform/core/engine.h"

namespace pl::automation {

class ScriptRunner {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;
  static constexpr float kScriptWidth = 540.0f;  // script pixels are of a screen this size
  static constexpr float kScriptHeight = 960.0f;

  ScriptRunner(Engine& engine, AutomationHost& host, const StateDump& dump, DumpWriter& writer, Script script);

  // Runs the commands that are due, then, while the script waits, one frame. Returns false
  // once the script has ended (ran to its end, or failed); no frame ran in that call.
  bool step();
  int run();  // steps until the end; returns the exit status

  bool done() const { return done_; }
  int exitStatus() const { return exitStatus_; }      // meaningful once done
  const std::string& failure() const { return failure_; }  // "file:line: reason"; empty unless failed
  long framesRun() const { return framesRun_; }

 private:
  void execute(const Command& c);
  void fail(const Command& c, int status, const std::string& reason);
  bool check(const Command& c, const HostResult& r);
  void pointer(PointerPhase phase, Vec2 enginePx);
  void expect(const Command& c, const ExpectCommand& e);

  Engine& engine_;
  AutomationHost& host_;
  const StateDump& dump_;
  DumpWriter& writer_;
  Script script_;
  size_t next_ = 0;
  int waitFrames_ = 0;
  long framesRun_ = 0;
  Vec2 finger_{0, 0};  // engine pixels, where the last press or move put the finger
  bool done_ = false;
  int exitStatus_ = 0;
  std::string failure_;
};

}  // namespace pl::automation
