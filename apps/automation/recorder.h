#pragma once
// Records a run as a script: the seed first, then every finger event at its frame, so that
// `passline-sim --script FILE` plays the same run again to the same final state (a final
// `dump` is written at the end). The finger is read as each frame sampled it, so presses from
// a mouse, a touch screen or the bot are recorded alike. A script's own clicks, calls and
// store writes are not finger events and are not recorded.
#include <cstdint>
#include <cstdio>
#include <string>

#include "apps/automation/options.h"
#include "platform/core/engine.h"

namespace pl::automation {

class InputRecorder {
 public:
  InputRecorder() = default;
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // Starts the file with the run's header: its seed, its screen's size when that is not the
  // default, and a comment line saying how the run was made (describeRun). False, with the
  // reason in `error`, when the file cannot be written.
  bool open(const std::string& path, const Options& run, const std::string& program, std::string& error);
  bool active() const { return file_ != nullptr; }
  // After every frame the run plays: writes what the finger did in it.
  void afterFrame(Engine& engine);
  // The frames since the last event and the final dump; the file is complete after this.
  // False when any of the recording could not be written (a full disk): see failure().
  bool finish();
  const std::string& failure() const { return failure_; }  // "--record: cannot write FILE: why"

 private:
  void line(const char* text);
  void coverFrames(long upTo);
  void finger(const char* verb, Vec2 enginePx, const Engine& engine);
  void check(int result);  // notes a failed write or flush, once

  std::string path_;
  std::string failure_;
  std::FILE* file_ = nullptr;
  long frames_ = 0;   // frames run so far
  long covered_ = 0;  // frames the written waits account for
  bool held_ = false;
  Vec2 position_{0, 0};
};

}  // namespace pl::automation
