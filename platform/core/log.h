#pragma once
// The engine's error and debug log. Every line also lands in an in-memory list that tests and
// the state dump read. Engine errors carry a stable id (see errors.h), written at the start of
// the line and kept with it, so that tests check the id instead of the wording.
//
// Only fmt's core header is included here: the arguments are packed where the log is called
// and formatted in log.cpp, so the ~100 files that log stay light to compile. A type of our
// own is logged once fmt knows how to format it (a fmt::formatter specialisation).
#include <fmt/core.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/errors.h"

namespace pl::log {

enum class Level { debug, info, warn, err };  // ordered: warn and err are the errors()

struct Line {
  Level level;
  std::string text;
  Err id = Err::None;  // the engine error it reports, if any
};

// The recorded lines are each thread's own: the state dump and the tests read the lines of the
// engine they run, and engines on other threads (simulated players) write their own. The
// console and a log file get every thread's lines.
const std::vector<Line>& lines();   // the most recent lines of this thread, oldest first
std::vector<std::string> errors();  // texts of the warning and error lines
void clearLines();
bool contains(std::string_view needle);  // any recorded line holds this text
bool has(Err id);                        // any recorded line reports this error
// A line reporting an engine error: "E<id> <name>: <text>".
void write(Level level, Err id, const std::string& text);
void setConsole(bool on);           // console output of warnings and errors (on by default)
void toFile(const std::string& path);  // every line from now on also goes to this file

// Formats and records one line; the one place the log's lines are made.
void vlog(Level level, Err id, fmt::string_view format, fmt::format_args args);

template <class... A>
void error(fmt::format_string<A...> f, A&&... args) { vlog(Level::err, Err::None, f, fmt::make_format_args(args...)); }
template <class... A>
void warn(fmt::format_string<A...> f, A&&... args) { vlog(Level::warn, Err::None, f, fmt::make_format_args(args...)); }
template <class... A>
void error(Err id, fmt::format_string<A...> f, A&&... args) { vlog(Level::err, id, f, fmt::make_format_args(args...)); }
template <class... A>
void warn(Err id, fmt::format_string<A...> f, A&&... args) { vlog(Level::warn, id, f, fmt::make_format_args(args...)); }
template <class... A>
void info(fmt::format_string<A...> f, A&&... args) { vlog(Level::info, Err::None, f, fmt::make_format_args(args...)); }
template <class... A>
void debug(fmt::format_string<A...> f, A&&... args) { vlog(Level::debug, Err::None, f, fmt::make_format_args(args...)); }

}  // namespace pl::log
