#include "apps/automation/recorder.h"

#include <cerrno>
#include <cstring>

#include "apps/automation/run_setup.h"
#include "apps/automation/script_runner.h"

namespace pl::automation {

InputRecorder::~InputRecorder() {
  if (file_) std::fclose(file_);
}

bool InputRecorder::open(const std::string& path, const Options& run, const std::string& program, std::string& error) {
  path_ = path;
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    error = "--record: cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  std::fprintf(file_, "seed %llu\n", static_cast<unsigned long long>(run.seed));
  // The camera and the layout follow the screen's shape: the replay takes the same size.
  if (run.width != Options().width || run.height != Options().height) std::fprintf(file_, "size %dx%d\n", run.width, run.height);
  std::fprintf(file_, "# %s\n", describeRun(run, program).c_str());
  check(std::fflush(file_));
  if (!failure_.empty()) {
    error = failure_;
    std::fclose(file_);
    file_ = nullptr;
    return false;
  }
  return true;
}

// stdio reports a full disk at the flush that reaches it; the error also stays on the stream.
void InputRecorder::check(int result) {
  if (failure_.empty() && (result == EOF || std::ferror(file_)))
    failure_ = "--record: cannot write " + path_ + ": " + std::strerror(errno ? errno : EIO);
}

void InputRecorder::line(const char* text) {
  std::fputs(text, file_);
  std::fputc('\n', file_);
}

void InputRecorder::coverFrames(long upTo) {
  if (upTo <= covered_) return;
  std::fprintf(file_, "wait %ldf\n", upTo - covered_);
  covered_ = upTo;
}

// Script pixels are of a 540x960 screen; nine digits give back the very same float.
void InputRecorder::finger(const char* verb, Vec2 px, const Engine& engine) {
  const double sx = ScriptRunner::kScriptWidth / engine.screenWidth();
  const double sy = ScriptRunner::kScriptHeight / engine.screenHeight();
  std::fprintf(file_, "%s %.9g %.9g\n", verb, px.x * sx, px.y * sy);
}

void InputRecorder::afterFrame(Engine& engine) {
  if (!file_) return;
  const Input& in = engine.input();
  const Vec2 at = in.position();
  const bool moved = at != position_;
  const bool pressed = in.pressedThisFrame(), released = in.releasedThisFrame(), held = in.held();
  if (pressed || released || (held && moved)) {
    // These commands were in effect before this frame ran.
    coverFrames(frames_);
    if (pressed && released && held) {
      // Up and down again within the frame: the old press ends first.
      if (!held_) finger("press", at, engine);
      line("release");
      finger("press", at, engine);
    } else if (pressed) {
      finger("press", at, engine);
      if (released) line("release");
    } else {
      if (moved) finger("move", at, engine);
      if (released) line("release");
    }
    check(std::fflush(file_));  // a run that ends badly still leaves its recording
  }
  held_ = held;
  position_ = at;
  ++frames_;
}

bool InputRecorder::finish() {
  if (!file_) return failure_.empty();
  coverFrames(frames_);
  line("dump");
  check(std::fflush(file_));
  const int closed = std::fclose(file_);
  file_ = nullptr;
  if (closed != 0 && failure_.empty()) failure_ = "--record: cannot write " + path_ + ": " + std::strerror(errno);
  return failure_.empty();
}

}  // namespace pl::automation
