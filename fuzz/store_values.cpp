// The progress store with any keys and values, and any file in its place. An input is either
// a store file's bytes (it starts with the SQLite header), opened as the game would open a
// damaged save, or lines of operations checked against a plain map:
//   i KEY NUMBER   write an integer     s KEY TEXT   write a string
//   g KEY          read both ways       l            list every key
//   r              close and open the file again (everything written must still be there)
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/log.h"
#include "platform/store/store.h"

namespace {

namespace fs = std::filesystem;

const std::string& storePath() {
  static const std::string path = [] {
    // Memory-backed when the machine has it: the file's behaviour is the same, and no
    // checkpoint waits for a disk.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string dir = (base / "passline-fuzz-store-XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    pl::log::setConsole(false);
    return dir + "/progress.db";
  }();
  return path;
}

void removeStore() {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(storePath() + suffix, ec);
  for (int n = 1; n < 4; ++n) fs::remove(storePath() + ".corrupt-" + std::to_string(n), ec);
}

using Model = std::map<std::string, pl::StoreValue>;

void check(const pl::Store& s, const Model& model, const std::string& key) {
  auto it = model.find(key);
  const bool present = it != model.end();
  if (s.hasKey(key) != present) std::abort();
  const int32_t asInt = s.getInt(key, -7);
  const std::string asText = s.getString(key, "default");
  if (!present) {
    if (asInt != -7 || asText != "default") std::abort();
  } else if (const auto* i = std::get_if<int32_t>(&it->second)) {
    if (asInt != *i || asText != "default") std::abort();
  } else if (asText != std::get<std::string>(it->second) || asInt != -7) {
    std::abort();
  }
}

void checkAll(const pl::Store& s, const Model& model) {
  const auto entries = s.entries();
  if (entries.size() != model.size()) std::abort();
  auto it = model.begin();
  for (const auto& e : entries) {
    if (e.key != it->first) std::abort();
    ++it;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  removeStore();
  if (input.substr(0, 16) == std::string_view("SQLite format 3\0", 16)) {
    std::ofstream(storePath(), std::ios::binary).write(input.data(), static_cast<std::streamsize>(input.size()));
    pl::Store s;
    s.open(storePath());
    s.setInt("Level", 3);  // whatever the file was, the run goes on and sees its writes
    if (s.getInt("Level", 1) != 3) std::abort();
    s.entries();
    pl::log::clearLines();
    return 0;
  }
  pl::Store s;
  s.open(storePath());
  Model model;
  size_t at = 0;
  while (at < input.size()) {
    size_t end = input.find('\n', at);
    if (end == std::string_view::npos) end = input.size();
    const std::string_view line = input.substr(at, end - at);
    at = end + 1;
    if (line.empty()) continue;
    const std::string_view rest = line.size() > 2 ? line.substr(2) : std::string_view();
    const size_t space = rest.find(' ');
    const std::string key(rest.substr(0, space));
    const std::string value(space == std::string_view::npos ? std::string_view() : rest.substr(space + 1));
    switch (line[0]) {
      case 'i': {
        const long long v = std::strtoll(value.c_str(), nullptr, 10);
        const int32_t i = static_cast<int32_t>(v);
        s.setInt(key, i);
        model[key] = i;
        break;
      }
      case 's':
        s.setString(key, value);
        model[key] = value;
        break;
      case 'g':
        check(s, model, key);
        break;
      case 'l':
        checkAll(s, model);
        break;
      case 'r':
        s.openInMemory();
        s.open(storePath());
        checkAll(s, model);
        break;
      default:
        break;
    }
  }
  for (const auto& [key, value] : model) check(s, model, key);
  pl::log::clearLines();
  return 0;
}
