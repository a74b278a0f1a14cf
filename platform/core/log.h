#pragma once
// The engine's error and debug log (spdlog). Every line also lands in an in-memory list that
// tests and the state dump read.
#include <spdlog/spdlog.h>

#include <string>
#include <vector>

namespace pl::log {

struct Line {
  spdlog::level::level_enum level;
  std::string text;
};

spdlog::logger& logger();
const std::vector<Line>& lines();   // the most recent lines, oldest first
std::vector<std::string> errors();  // texts of the warning and error lines
void clearLines();
bool contains(std::string_view needle);  // any recorded line holds this text
void setConsole(bool on);           // console output (on by default; tests may quieten it)
void toFile(const std::string& path);

template <class... A>
void error(spdlog::format_string_t<A...> fmt, A&&... args) { logger().error(fmt, std::forward<A>(args)...); }
template <class... A>
void warn(spdlog::format_string_t<A...> fmt, A&&... args) { logger().warn(fmt, std::forward<A>(args)...); }
template <class... A>
void info(spdlog::format_string_t<A...> fmt, A&&... args) { logger().info(fmt, std::forward<A>(args)...); }
template <class... A>
void debug(spdlog::format_string_t<A...> fmt, A&&... args) { logger().debug(fmt, std::forward<A>(args)...); }

}  // namespace pl::log
