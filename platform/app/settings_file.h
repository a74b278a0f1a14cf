#pragma once
// The reader of settings files: the part of TOML that a settings file uses, read strictly.
// [section] headers with bare names; bare keys; values that are a "basic" or 'literal'
// string, true or false, or a decimal number (integer or float, with '_' between digits,
// inf and nan). Comments with '#'. Anything else in TOML (arrays, inline and dotted tables,
// dates, multi-line strings) is refused with its line and column, never guessed at.
//
// Both TOML parsers that Debian packages fail on hostile input (an assertion and an
// "unreachable" point in one, a heap overflow in the other), and a settings file may come
// from anyone who can write the user's folder; this one is small enough to fuzz to the end.
// Errors never quote the text they found there: a value may be a secret.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pl {

struct SettingsEntry {
  std::string section;  // empty for a key before the first [section]
  std::string key;
  std::variant<std::string, bool, double> value;
  int line = 0;
};

struct SettingsFileError {
  int line = 0, column = 0;
  std::string reason;
};

// False with the first error when the text is not a settings file; entries are in file order.
bool parseSettingsText(std::string_view text, std::vector<SettingsEntry>& entries, SettingsFileError& error);

}  // namespace pl
