// The progress store with any keys and values, and any file in its place. An input is either
// a store file's bytes (it starts with the SQLite header), opened as the game would open a
// damaged save, optionally with a companion after a line "@wal" or "@journal" (written as the
// file's -wal or -journal); or "mirror" and a line, then such a file and companion, restored
// into the folder of a file mirror as the web page restores localStorage; or lines of
// operations checked against a plain map:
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
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/log.h"
#include "platform/store/file_mirror.h"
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

using Model = std::map<std::string, pl::StoreValue>;

// The page's localStorage, as a map.
class MapMirror : public pl::FileMirror {
 public:
  bool save(const std::string& path, std::string_view bytes) override {
    files[path] = std::string(bytes);
    return true;
  }
  void remove(const std::string& path) override { files.erase(path); }
  std::map<std::string, std::string> files;
};

void writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The store file's bytes and, after a marker line, its companion's.
void writeStoreFiles(std::string_view input) {
  std::string_view file = input, companion;
  const char* suffix = nullptr;
  for (const char* marker : {"\n@wal\n", "\n@journal\n"}) {
    const size_t at = input.find(marker);
    if (at == std::string_view::npos) continue;
    file = input.substr(0, at);
    companion = input.substr(at + std::strlen(marker));
    suffix = std::strcmp(marker, "\n@wal\n") == 0 ? "-wal" : "-journal";
    break;
  }
  writeFile(storePath(), file);
  if (suffix) writeFile(storePath() + suffix, companion);
}

// Whatever the files were, the run goes on and sees its writes; a write the store says it
// saved is there for the next run.
void openWriteAndReopen(const std::function<void()>& beforeReopen) {
  bool saved = false;
  {
    pl::Store s;
    s.open(storePath());
    s.setInt("Level", 3);
    if (s.getInt("Level", 1) != 3) std::abort();
    s.entries();
    saved = s.status() == pl::Store::Status::Saving;
  }
  beforeReopen();
  pl::Store again;
  again.open(storePath());
  if (saved && again.getInt("Level", 1) != 3) std::abort();
}

void removeFolder() {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::path(storePath()).parent_path(), ec)) fs::remove(e.path(), ec);
}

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
  removeFolder();
  if (input.substr(0, 16) == std::string_view("SQLite format 3\0", 16)) {
    writeStoreFiles(input);
    openWriteAndReopen([] {});
    pl::log::clearLines();
    return 0;
  }
  if (input.substr(0, 7) == "mirror\n") {
    MapMirror mirror;
    if (!pl::installFileMirror(mirror, fs::path(storePath()).parent_path().string() + "/")) std::abort();
    writeStoreFiles(input.substr(7));
    // The next page load finds only what the mirror kept.
    openWriteAndReopen([&] {
      removeFolder();
      for (const auto& [path, bytes] : mirror.files) writeFile(path, bytes);
    });
    pl::removeFileMirror();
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
