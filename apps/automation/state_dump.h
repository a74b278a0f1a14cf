#pragma once
// The state dump: one JSON object whose sections come from providers registered by name.
// The engine-level sections are in engine_sections.h; the game adds its own ("state",
// "level", "wallet", "ball", ...).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/automation/json.h"

namespace pl::automation {

class StateDump {
 public:
  using Provider = std::function<Json()>;

  // Adds a section, or replaces the provider of one with that name (keeping its place).
  void addSection(std::string name, Provider provider);
  void removeSection(std::string_view name);
  bool hasSection(std::string_view name) const;
  std::vector<std::string> sectionNames() const;  // in registration order

  Json build() const;  // every section
  // One section alone, for checks that read only that one; nullopt when there is none.
  std::optional<Json> buildSection(std::string_view name) const;

 private:
  struct Section {
    std::string name;
    Provider provider;
  };
  Json run(const Section& s) const;
  std::vector<Section> sections_;
};

// Where dumps go: a file of JSON Lines (emptied when opened), or standard output.
class DumpWriter {
 public:
  DumpWriter() = default;  // standard output
  // Opens (and empties) a file; false with the reason when it cannot be written.
  bool open(const std::string& path, std::string& error);
  bool write(const Json& dump);  // false when the line could not be written (a full disk)
  const std::string& path() const { return path_; }
  const std::string& failure() const { return failure_; }  // the first failed write; empty when none

 private:
  std::string path_;
  std::string failure_;
};

}  // namespace pl::automation
