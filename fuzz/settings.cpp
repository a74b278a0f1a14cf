// Settings files: the reader of the TOML they use. An accepted file gives keys that a
// section-and-key table can hold; a refused one a place inside the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/app/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<pl::SettingsEntry> entries;
  pl::SettingsFileError error;
  if (!pl::parseSettingsText(text, entries, error)) {
    if (error.line < 1 || error.column < 1 || error.reason.empty()) std::abort();
    return 0;
  }
  for (const auto& e : entries)
    if (e.key.empty() || e.line < 1) std::abort();
  return 0;
}
