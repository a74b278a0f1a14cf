#include "platform/core/log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>

namespace pl::log {
namespace {

constexpr size_t kKeep = 2000;
Err g_lineId = Err::None;  // the id of the line being written, for the memory sink

class MemorySink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 public:
  std::vector<Line> lines;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    if (lines.size() >= kKeep) lines.erase(lines.begin(), lines.begin() + kKeep / 4);
    lines.push_back({msg.level, std::string(msg.payload.data(), msg.payload.size()), g_lineId});
  }
  void flush_() override {}
};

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
  }
};

State& state() {
  static State s;
  return s;
}

}  // namespace

spdlog::logger& logger() { return *state().logger; }
const std::vector<Line>& lines() { return state().memory->lines; }

std::vector<std::string> errors() {
  std::vector<std::string> out;
  for (auto& l : lines())
    if (l.level >= spdlog::level::warn) out.push_back(l.text);
  return out;
}

void clearLines() { state().memory->lines.clear(); }

bool has(Err id) {
  for (auto& l : lines())
    if (l.id == id) return true;
  return false;
}

void write(spdlog::level::level_enum level, Err id, const std::string& text) {
  g_lineId = id;
  logger().log(level, "E{} {}: {}", static_cast<int>(id), errInfo(id).name, text);
  g_lineId = Err::None;
}

bool contains(std::string_view needle) {
  for (auto& l : lines())
    if (l.text.find(needle) != std::string::npos) return true;
  return false;
}

void setConsole(bool on) { state().console->set_level(on ? spdlog::level::warn : spdlog::level::off); }

void toFile(const std::string& path) {
  auto file = std::make_shared<spdlog::sinks::basic_file_sink_st>(path, true);
  state().logger->sinks().push_back(file);
}

}  // namespace pl::log
