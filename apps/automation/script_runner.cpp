/*
 * Plays a parsed script against the engine, one frame per step. step executes commands until one
 * asks for a wait, then spends that wait frame by frame; run simply repeats it to the end. Pointer
 * commands go to the engine's input, most others to the host, whose results pass through check.
 * The first failure ends the run through fail, which sets the exit status and the message
 * together.
 */
#include "apps/automation/script_runner.h"

#include "apps/automation/exit_status.h"
#include "platform/core/overloaded.h"

namespace pl::automation {
namespace {

// Compact, on one line. Invalid UTF-8 is replaced because dump would otherwise throw on it.
std::string describeValue(const Json& v) {
  return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, AutomationHost& host, const StateDump& dump, DumpWriter& writer,
                           Script script)
    : engine_(engine), host_(host), dump_(dump), writer_(writer), script_(std::move(script)) {}

// True means exactly one frame was run. For a script of just "wait 2f", the first two calls return
// true and the third finishes with kExitOk.
bool ScriptRunner::step() {
  if (done_) return false;
  // Commands between two waits all take effect before the same frame; a wait of 0 frames does not
  // pause.
  while (waitFrames_ == 0 && next_ < script_.commands.size()) {
    execute(script_.commands[next_++]);
    if (done_) return false;
  }
  if (waitFrames_ > 0) {
    engine_.frame(kFrameSeconds);
    --waitFrames_;
    ++framesRun_;
    return true;
  }
  done_ = true;
  exitStatus_ = kExitOk;
  return false;
}

int ScriptRunner::run() {
  while (step()) {
  }
  return exitStatus_;
}

void ScriptRunner::fail(const Command& c, int status, const std::string& reason) {
  done_ = true;
  exitStatus_ = status;
  failure_ = printable(script_.file + ":" + std::to_string(c.line) + ": " + reason);
}

// Failed counts as a failed expectation, Unavailable as bad input. After false the run is already
// over, so callers only need to stop.
bool ScriptRunner::check(const Command& c, const HostResult& r) {
  switch (r.kind) {
    case HostResult::Kind::Ok:
      return true;
    case HostResult::Kind::Failed:
      fail(c, kExitExpectFailed, c.text + ": " + r.message);
      return false;
    case HostResult::Kind::Unavailable:
      fail(c, kExitBadInput, c.text + ": " + r.message);
      return false;
  }
  return false;
}

void ScriptRunner::pointer(PointerPhase phase, Vec2 enginePx) {
  // Remembered because release has no coordinates: the finger lifts where it last was.
  finger_ = enginePx;
  if (phase == PointerPhase::Press)
    engine_.input().pointerDown(enginePx);
  else
    engine_.input().pointerMove(enginePx);
}

void ScriptRunner::execute(const Command& c) {
  std::visit(
      Overloaded{
          [&](const WaitCommand& w) { waitFrames_ = w.frames; },
          [&](const ScreenPointer& p) {
            // On a 1080x1920 screen the scale is 2 on both axes, so press 100 200 lands at 200,
            // 400.
            Vec2 scale(engine_.screenWidth() / kScriptWidth, engine_.screenHeight() / kScriptHeight);
            pointer(p.phase, p.pixels * scale);
          },
          [&](const PitchPointer& p) {
            Vec2 px;
            if (check(c, host_.pitchToScreen(p.pitch, px))) pointer(p.phase, px);
          },
          [&](const ObjectPointer& p) {
            Vec2 at, px;
            if (check(c, host_.pitchPointUnder(p.object, at)) && check(c, host_.pitchToScreen(at + p.offset, px)))
              pointer(p.phase, px);
          },
          [&](const ReleaseCommand&) { engine_.input().pointerUp(finger_); },
          [&](const ClickCommand& k) { check(c, host_.click(k.path)); },
          [&](const NetworkCommand& n) { check(c, host_.setNetwork(n.on)); },
          [&](const AdsCommand& a) { check(c, host_.setAds(a)); },
          [&](const ClockCommand& k) { check(c, host_.advanceClock(k.seconds)); },
          [&](const SetStoreCommand& s) { check(c, host_.setStore(s)); },
          [&](const ReloadCommand&) { check(c, host_.reload()); },
          [&](const CallCommand& k) { check(c, host_.call(k.operation, k.args)); },
          [&](const DumpCommand&) {
            if (!writer_.write(dump_.build())) fail(c, kExitBadInput, writer_.failure());
          },
          [&](const ExpectCommand& e) { expect(c, e); },
          [&](const SeedCommand&) {},  // applied before the run began
          [&](const SizeCommand&) {},  // the same
      },
      c.action);
}

void ScriptRunner::expect(const Command& c, const ExpectCommand& e) {
  // Builds only the section the path starts with. The path needs at least one step.
  const std::string& sectionName = e.path.steps.front().key;
  std::optional<Json> section = dump_.buildSection(sectionName);
  if (!section) {
    std::string names;
    for (const std::string& n : dump_.sectionNames()) names += (names.empty() ? "" : ", ") + n;
    fail(c, kExitExpectFailed, c.text + ": the dump has no section '" + sectionName + "' (it has " + names + ")");
    return;
  }
  // Wrapped under its own name again, since the path still begins with the section.
  Json root = Json::object();
  root[sectionName] = std::move(*section);
  PathLookup found = resolvePath(root, e.path);
  ExpectOutcome out = checkExpectation(found.value, found.missing, e.op, e.value);
  if (out.passed) return;
  std::string actual = found.value ? describeValue(*found.value) : "(missing)";
  fail(c, kExitExpectFailed,
       "expectation failed: " + e.path.text + " " + expectOpText(e.op) + " " + describeValue(e.value) + ": " +
           out.reason + "\n  expected: " + expectOpText(e.op) + " " + describeValue(e.value) +
           "\n  actual:   " + actual);
}

}  // namespace pl::automation
