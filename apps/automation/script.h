#pragma once
// Scripts: one command per line, '#' starts a comment, names with spaces are quoted
// ("Player 2"; \" and \\ escape inside quotes).
//
//   wait 1.5s | wait 30f            advance by frames of 1/60 s (seconds round to frames)
//   press X Y | move X Y | release  the finger, in pixels of a 540x960 view stretched over the
//                                   screen: on another size each axis keeps its share
//   press-pitch X Z | move-pitch X Z            at the screen point showing pitch point (X, 0, Z)
//   press-on NAME [DX DZ] | move-on NAME [DX DZ]  at the pitch point under an object, offset
//   click NAME | click PARENT/NAME  press and release a shown, interactable button
//   network on|off
//   ads fill|nofill|fail | ads latency SECONDS
//   clock +SECONDS                  move the wall clock (ad pacing) forward
//   set-store KEY VALUE             an integer when VALUE is a bare integer, else a string
//   reload                          load the gameplay scene again, as retry does
//   call OPERATION [NUMBER ...]     run one of the game's operations, as a scene binding or
//                                   another part of the game would (e.g. call LevelComplete 2)
//   dump                            write a state dump
//   seed N                          the run's seed  } only before every other command
//   size WxH                        the run's screen } (a recording's header)
//   expect PATH OP VALUE            see json_path.h and expect.h; VALUE is JSON or a bare word
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "apps/automation/expect.h"
#include "apps/automation/json.h"
#include "apps/automation/json_path.h"
#include "platform/core/math.h"

namespace pl::automation {

enum class PointerPhase { Press, Move };

struct WaitCommand { int frames = 0; };
struct ScreenPointer { PointerPhase phase; Vec2 pixels; };      // press / move
struct PitchPointer { PointerPhase phase; Vec2 pitch; };        // press-pitch / move-pitch: (X, Z)
struct ObjectPointer { PointerPhase phase; std::string object; Vec2 offset; };  // press-on / move-on
struct ReleaseCommand {};
struct ClickCommand { std::string path; };  // a name, or names separated by '/'
struct NetworkCommand { bool on = true; };
enum class AdsMode { Fill, NoFill, Fail, Latency };
struct AdsCommand { AdsMode mode = AdsMode::Fill; double seconds = 0; };
struct ClockCommand { double seconds = 0; };
struct SetStoreCommand { std::string key; std::variant<int32_t, std::string> value; };
struct ReloadCommand {};
struct CallCommand { std::string operation; std::vector<double> args; };
struct DumpCommand {};
struct SeedCommand { uint64_t seed = 0; };
struct SizeCommand { int width = 0, height = 0; };
struct ExpectCommand {
  JsonPath path;
  ExpectOp op = ExpectOp::Equal;
  Json value;
  std::string valueText;  // as written
};

using CommandAction =
    std::variant<WaitCommand, ScreenPointer, PitchPointer, ObjectPointer, ReleaseCommand, ClickCommand,
                 NetworkCommand, AdsCommand, ClockCommand, SetStoreCommand, ReloadCommand, CallCommand,
                 DumpCommand, ExpectCommand, SeedCommand, SizeCommand>;

struct Command {
  int line = 0;      // 1-based, in the script's file
  std::string text;  // the line without its comment, for messages
  CommandAction action;
};

// Text for a terminal: control bytes (escape sequences, carriage returns) as \xNN, a
// backslash doubled.
std::string printable(std::string_view text);

struct ScriptError {
  std::string file;
  int line = 0;
  std::string reason;
  std::string message() const;  // "file:line: reason"
};

struct Script {
  std::string file;
  std::vector<Command> commands;
};

struct ScriptParse {
  Script script;
  std::vector<ScriptError> errors;  // every bad line; the script must not run when any
  bool ok() const { return errors.empty(); }
};

// Parses one line; a blank or comment-only line gives nullopt with an empty `error`.
std::optional<CommandAction> parseScriptLine(std::string_view line, std::string& error);
// Parses a whole script; `file` names it in messages.
// What a script may be: a recording of hours of play is a few megabytes, a line at most a
// few hundred characters. Beyond these a file is refused (a line, at its number) unread.
inline constexpr size_t kMaxScriptBytes = size_t{64} << 20;
inline constexpr size_t kMaxScriptLineBytes = size_t{64} << 10;

ScriptParse parseScript(std::string_view text, const std::string& file);
// The seed and the screen size a script's header sets (`seed N`, `size WxH` before every other
// command), where it does.
std::optional<uint64_t> scriptSeed(const Script& script);
std::optional<SizeCommand> scriptSize(const Script& script);
// Reads and parses a file; an unreadable file is one error at line 0.
ScriptParse loadScript(const std::string& path);

}  // namespace pl::automation
