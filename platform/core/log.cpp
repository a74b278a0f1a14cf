#include "platform/core/log.h"

#include <cstdio>
#include <memory>

namespace pl::log {
namespace {

constexpr size_t kKeep = 2000;

// The console shows warnings and errors on stderr; a log file, once asked for, gets every
// line. Both as "[<level>] <text>".
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

struct State {
  std::vector<Line> lines;
  bool console = true;
  std::unique_ptr<std::FILE, FileCloser> file;
};

State& state() {
  static State s;
  return s;
}

const char* levelName(Level level) {
  switch (level) {
    case Level::debug: return "debug";
    case Level::info: return "info";
    case Level::warn: return "warning";
    case Level::err: return "error";
  }
  return "?";
}

void record(Level level, Err id, std::string text) {
  State& s = state();
  if (s.console && level >= Level::warn) {
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
    std::fflush(stderr);
  }
  if (s.file) {
    std::fprintf(s.file.get(), "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
    std::fflush(s.file.get());  // the lines before a crash are the ones that matter
  }
  if (s.lines.size() >= kKeep) s.lines.erase(s.lines.begin(), s.lines.begin() + kKeep / 4);
  s.lines.push_back({level, std::move(text), id});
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
  record(level, id, id == Err::None ? std::move(text) : withId(id, text));
}

const std::vector<Line>& lines() { return state().lines; }

std::vector<std::string> errors() {
  std::vector<std::string> out;
  for (auto& l : lines())
    if (l.level >= Level::warn) out.push_back(l.text);
  return out;
}

void clearLines() { state().lines.clear(); }

bool has(Err id) {
  for (auto& l : lines())
    if (l.id == id) return true;
  return false;
}

void write(Level level, Err id, const std::string& text) { record(level, id, withId(id, text)); }

bool contains(std::string_view needle) {
  for (auto& l : lines())
    if (l.text.find(needle) != std::string::npos) return true;
  return false;
}

void setConsole(bool on) { state().console = on; }

void toFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    warn("Log file {} could not be opened; logging to it is off", path);
    return;
  }
  state().file.reset(f);
}

}  // namespace pl::log
