#include "apps/automation/state_dump.h"

#include <cstring>
#include <fstream>
#include <iostream>

#include "platform/core/log.h"

namespace pl::automation {

void StateDump::addSection(std::string name, Provider provider) {
  for (Section& s : sections_)
    if (s.name == name) {
      s.provider = std::move(provider);
      return;
    }
  sections_.push_back({std::move(name), std::move(provider)});
}

void StateDump::removeSection(std::string_view name) {
  std::erase_if(sections_, [&](const Section& s) { return s.name == name; });
}

bool StateDump::hasSection(std::string_view name) const {
  for (const Section& s : sections_)
    if (s.name == name) return true;
  return false;
}

std::vector<std::string> StateDump::sectionNames() const {
  std::vector<std::string> out;
  for (const Section& s : sections_) out.push_back(s.name);
  return out;
}

Json StateDump::run(const Section& s) const {
  // A provider that throws must not take the run down with it; the dump says what went wrong.
  try {
    return s.provider ? s.provider() : Json();
  } catch (const std::exception& e) {
    log::error("state dump: section '{}' failed: {}", s.name, e.what());
    return Json{{"error", e.what()}};
  }
}

Json StateDump::build() const {
  Json out = Json::object();
  for (const Section& s : sections_) out[s.name] = run(s);
  return out;
}

std::optional<Json> StateDump::buildSection(std::string_view name) const {
  for (const Section& s : sections_)
    if (s.name == name) return run(s);
  return std::nullopt;
}

bool DumpWriter::open(const std::string& path, std::string& error) {
  std::ofstream f(path, std::ios::trunc);
  if (!f) {
    error = "cannot write the dump file " + path + ": " + std::strerror(errno);
    return false;
  }
  path_ = path;
  return true;
}

bool DumpWriter::write(const Json& dump) {
  // Invalid UTF-8 in a name or text must not abort the dump.
  std::string line = dump.dump(-1, ' ', false, Json::error_handler_t::replace);
  errno = 0;
  bool written;
  if (path_.empty()) {
    std::cout << line << '\n' << std::flush;
    written = static_cast<bool>(std::cout);
  } else {
    // Opened per dump and flushed at once, so a run that dies still leaves what it dumped.
    std::ofstream f(path_, std::ios::app);
    f << line << '\n';
    f.close();  // a full disk shows only when the buffer goes out
    written = !f.fail();
  }
  if (!written && failure_.empty())
    failure_ = "cannot write the dump " + (path_.empty() ? std::string("to standard output") : "file " + path_) +
               (errno ? std::string(": ") + std::strerror(errno) : std::string());
  return written;
}

}  // namespace pl::automation
