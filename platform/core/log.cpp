#include "platform/core/log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>

namespace pl::log {
namespace {

constexpr size_t kKeep = 2000;
Err g_lineId = Err::None;  // the id of the line being written, for the memory sink
thread_local std::vector<Line> t_lines;  // the lines written on this thread (see log.h)

spdlog::level::level_enum toSpd(Level level) {
  switch (level) {
    case Level::debug: return spdlog::level::debug;
    case Level::info: return spdlog::level::info;
    case Level::warn: return spdlog::level::warn;
    case Level::err: return spdlog::level::err;
  }
  return spdlog::level::err;
}

Level fromSpd(spdlog::level::level_enum level) {
  if (level >= spdlog::level::err) return Level::err;
  if (level == spdlog::level::warn) return Level::warn;
  if (level == spdlog::level::info) return Level::info;
  return Level::debug;
}

// The lines tests and the state dump read, with the engine error each one reports; kept by
// the thread that writes them (the logger is synchronous: this runs on the writing thread).
class MemorySink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    if (t_lines.size() >= kKeep) t_lines.erase(t_lines.begin(), t_lines.begin() + kKeep / 4);
    t_lines.push_back({fromSpd(msg.level), std::string(msg.payload.data(), msg.payload.size()), g_lineId});
  }
  void flush_() override {}
};

// The console shows warnings and errors on stderr; a log file, once asked for, gets every
// line. Both as "[<level>] <text>".
struct State {
  std::shared_ptr<MemorySink> memory = std::make_shared<MemorySink>();
  std::shared_ptr<spdlog::sinks::stderr_color_sink_st> console =
      std::make_shared<spdlog::sinks::stderr_color_sink_st>();
  std::shared_ptr<spdlog::logger> logger;
  State() {
    console->set_level(spdlog::level::warn);
    logger = std::make_shared<spdlog::logger>("passline", spdlog::sinks_init_list{memory, console});
    logger->set_level(spdlog::level::debug);
    logger->set_pattern("[%l] %v");
    logger->flush_on(spdlog::level::debug);  // the lines before a crash are the ones that matter
  }
};

State& state() {
  // Built on first use, so logging also works during static initialisation.
  static State s;
  return s;
}

// One log for the process: engines on their own threads write to it in turn.
std::mutex& writing() {
  static std::mutex m;
  return m;
}

void record(Level level, Err id, const std::string& text) {
  std::lock_guard<std::mutex> lock(writing());
  g_lineId = id;
  state().logger->log(toSpd(level), spdlog::string_view_t(text.data(), text.size()));
  g_lineId = Err::None;
}

std::string withId(Err id, std::string_view text) {
  return fmt::format("E{} {}: {}", static_cast<int>(id), errInfo(id).name, text);
}

}  // namespace

void vlog(Level level, Err id, fmt::string_view format, fmt::format_args args) {
  std::string text;
  try {
    text = fmt::vformat(format, args);
  } catch (const std::exception& e) {  // a bad argument for its field: report it, keep running
    text = fmt::format("[*** LOG ERROR ***] {} (format \"{}\")", e.what(), std::string_view(format.data(), format.size()));
  }
  record(level, id, id == Err::None ? text : withId(id, text));
}

const std::vector<Line>& lines() { return t_lines; }

std::vector<std::string> errors() {
  std::vector<std::string> out;
  for (auto& l : lines())
    if (l.level >= Level::warn) out.push_back(l.text);
  return out;
}

void clearLines() { t_lines.clear(); }

bool has(Err id) {
  for (auto& l : lines())
    if (l.id == id) return true;
  return false;
}

// The id is prefixed even for Err::None, which reads "E0 none: "; vlog leaves it out there.
void write(Level level, Err id, const std::string& text) { record(level, id, withId(id, text)); }

bool contains(std::string_view needle) {
  for (auto& l : lines())
    if (l.text.find(needle) != std::string::npos) return true;
  return false;
}

void setConsole(bool on) {
  std::lock_guard<std::mutex> lock(writing());
  state().console->set_level(on ? spdlog::level::warn : spdlog::level::off);
}

void toFile(const std::string& path) {
  std::shared_ptr<spdlog::sinks::basic_file_sink_st> file;
  try {
    file = std::make_shared<spdlog::sinks::basic_file_sink_st>(path, true);
  } catch (const spdlog::spdlog_ex&) {
    warn("Log file {} could not be opened; logging to it is off", path);
    return;
  }
  file->set_pattern("[%l] %v");
  std::lock_guard<std::mutex> lock(writing());
  state().logger->sinks().push_back(file);
}

}  // namespace pl::log
