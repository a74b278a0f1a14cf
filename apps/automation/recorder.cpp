#include "apps/automation/recorder.h"

#include "apps/automation/run_setup.h"
#include "apps/automation/script_runner.h"

namespace pl::automation {

InputRecorder::~InputRecorder() {
  if (file_) std::fclose(file_);
}

bool InputRecorder::open(const std::string& path, const Options& run, const std::string& program, std::string& error) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    error = "--record: cannot write " + path;
    return false;
  }
  std::fprintf(file_, "seed %llu\n", static_cast<unsigned long long>(run.seed));
  // The camera and the layout follow the screen's shape: the replay takes the same size.
  if (run.width != Options().width || run.height != Options().height) std::fprintf(file_, "size %dx%d\n", run.width, run.height);
  std::fprintf(file_, "# %s\n", describeRun(run, program).c_str());
  std::fflush(file_);
  return true;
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
    std::fflush(file_);  // a run that ends badly still leaves its recording
  }
  held_ = held;
  position_ = at;
  ++frames_;
}

void InputRecorder::finish() {
  if (!file_) return;
  coverFrames(frames_);
  line("dump");
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace pl::automation
