// Automation scripts, any bytes at all: parsing, and the messages that echo their text to a
// terminal, which must hold no control bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "apps/automation/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const pl::automation::ScriptParse parsed = pl::automation::parseScript(text, "fuzz.script");
  for (const auto& e : parsed.errors)
    for (unsigned char c : e.message())
      if (c < 0x20 || c == 0x7f) std::abort();
  return 0;
}
