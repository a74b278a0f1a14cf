#pragma once
// The engine's error and debug log (spdlog). Every line also lands in an in-memory list that
// tests and the state dump read. Engine errors carry a stable id (see errors.h), written at the
// start of the line and kept with it, so that tests check the id instead of the wording.
#include <spdlog/spdlog.h>

#include <string>
#include <vector>

#include "platform/core/errors.h"

namespace pl::log {

struct Line {
  spdlog::level::level_enum level;
  std::string text;
  Err id = Err::None;  // the engine error it reports, if any
};

spdlog::logger& logger();
const std::vector<Line>& lines();   // the most recent lines, oldest first
std::vector<std::string> errors();  // texts of the warning and error lines
void clearLines();
bool contains(std::string_view needle);  // any recorded line holds this text
bool has(Err id);                        // any recorded line reports this error
// A line reporting an engine error: "E<id> <name>: <text>".
void write(spdlog::level::level_enum level, Err id, const std::string& text);
void setConsole(bool on);           // console output (on by default; tests may quieten it)
void toFile(const std::string& path);

template <class... A>
void error(spdlog::format_string_t<A...> fmt, A&&... args) { logger().error(fmt, std::forward<A>(args)...); }
template <class... A>
void warn(spdlog::format_string_t<A...> fmt, A&&... args) { logger().warn(fmt, std::forward<A>(args)...); }
template <class... A>
void error(Err id, spdlog::format_string_t<A...> fmt, A&&... args) {
  write(spdlog::level::err, id, fmt::format(fmt, std::forward<A>(args)...));
}
template <class... A>
void warn(Err id, spdlog::format_string_t<A...> fmt, A&&... args) {
  write(spdlog::level::warn, id, fmt::format(fmt, std::forward<A>(args)...));
}
template <class... A>
void info(spdlog::format_string_t<A...> fmt, A&&... args) { logger().info(fmt, std::forward<A>(args)...); }
template <class... A>
void debug(spdlog::format_string_t<A...> fmt, A&&... args) { logger().debug(fmt, std::forward<A>(args)...); }

}  // namespace pl::log
