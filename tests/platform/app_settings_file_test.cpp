// The settings file reader: the TOML a settings file uses, and every other input refused with
// its line and column, without quoting the text (a value may be a secret).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/app/settings.h"
#include "platform/app/settings_file.h"
#include "platform/core/log.h"
#include "services_test_support.h"

namespace {

using pl::SettingsEntry;
using pl::SettingsFileError;

// Feeds text to parseSettingsText and checks either the entries or the error it gives back, then
// loads real files through Settings::loadFile. Entries come out as one flat list in file order,
// each with its section, key, typed value and line. A refusal returns false with a line and
// column, both counted from 1, and a reason. The file tests go one level up, to what is logged and
// whether any setting changed.
TEST(SettingsFile, ReadsTheFormsASettingsFileUses) {
  std::vector<SettingsEntry> e;
  SettingsFileError error;
  // One text mixes a byte-order mark, both kinds of line ending, comments and both kinds of
  // quotes, so their handling is tested together.
  ASSERT_TRUE(pl::parseSettingsText("\xEF\xBB\xBF# comment\n[ads]\r\nsdk_key = \"a\\\"b\\u00e9\\\\\"  # note\n"
                                    "unit = 'C:\\path'\n\n[app]\nflag=true\nother = false\nn = -1_000\nx = 2.5e-1\n"
                                    "big = +inf\n",
                                    e, error))
      << error.line << ":" << error.column << " " << error.reason;
  // Fatal, because the checks below index the list up to 6.
  ASSERT_EQ(e.size(), 7u);
  EXPECT_EQ(e[0].section, "ads");
  EXPECT_EQ(e[0].key, "sdk_key");
  // The escaped é becomes its two UTF-8 bytes, C3 A9.
  EXPECT_EQ(std::get<std::string>(e[0].value), "a\"b\xC3\xA9\\");
  EXPECT_EQ(e[0].line, 3);
  // Single quotes take the text literally, so \p is not an unknown escape here.
  EXPECT_EQ(std::get<std::string>(e[1].value), "C:\\path");
  EXPECT_EQ(std::get<bool>(e[2].value), true);
  EXPECT_EQ(std::get<bool>(e[3].value), false);
  // Whole numbers are stored as double too, and the underscore is only a separator.
  EXPECT_EQ(std::get<double>(e[4].value), -1000);
  EXPECT_EQ(std::get<double>(e[5].value), 0.25);
  EXPECT_TRUE(std::isinf(std::get<double>(e[6].value)));
}

TEST(SettingsFile, RefusesWhatItDoesNotReadWithLineAndColumn) {
  const struct {
    const char* name;
    // A std::string because the row with the nul byte needs an explicit length: its 10 bytes end
    // with the nul, which a plain C string would cut off.
    std::string text;
    // The column is where reading stopped, not always where the faulty item starts. In the
    // unclosed string the quote is at column 5 and 11 letters follow, so the error is at 17, the
    // end of the line.
    int line, column;
    const char* reason;
  } cases[] = {
      {"section split by a line break", "[\nsocial]\n", 1, 2, "expected a section name"},
      {"array value", "[a]\nk = [1, 2]\n", 2, 5, "arrays are not used in settings"},
      {"inline table", "[a]\nk = {x = 1}\n", 2, 5, "inline tables are not used in settings"},
      {"nested section", "[a.b]\n", 1, 3, "nested sections are not used in settings"},
      {"array of tables", "[[a]]\n", 1, 2, "arrays of tables are not used in settings"},
      {"dotted key", "[a]\nk.x = 1\n", 2, 2, "dotted keys are not used in settings"},
      {"key set twice", "[a]\nk = 1\nk = 2\n", 3, 5, "the key 'k' is set twice"},
      {"section twice", "[a]\n[b]\n[a]\n", 3, 4, "the section [a] appears twice"},
      {"unclosed string", "[a]\nk = \"SECRETVALUE\n", 2, 17, "the string has no closing quote on its line"},
      {"multi-line string", "[a]\nk = \"\"\"x\"\"\"\n", 2, 5, "multi-line strings are not used in settings"},
      {"bad escape", "[a]\nk = \"\\q\"\n", 2, 7, "unknown escape in a string"},
      {"surrogate escape", "[a]\nk = \"\\uD800\"\n", 2, 12, "the escape is not a Unicode character"},
      {"date", "[a]\nk = 1979-05-27\n", 2, 5, "expected a value"},
      {"leading zero", "[a]\nk = 012\n", 2, 5, "expected a value"},
      {"two values", "[a]\nk = 1 2\n", 2, 7, "expected the end of the line"},
      {"missing value", "[a]\nk =\n", 2, 4, "expected a value"},
      {"nul byte", std::string("[a]\nk = 1\0\n", 10), 2, 6, "a control character is not allowed"},
      {"byte-order mark inside a header", "[[ \xEF\xBB\xBF!", 1, 2, "arrays of tables"},
      {"bad UTF-8", "[a]\nk = \"\xC3\x28\"\n", 2, 6, "the file is not valid UTF-8 here"},
      {"lone carriage return", "[a]\rk = 1\n", 1, 4, "a carriage return must be followed by a line feed"},
  };
  for (const auto& c : cases) {
    std::vector<SettingsEntry> e;
    SettingsFileError error;
    EXPECT_FALSE(pl::parseSettingsText(c.text, e, error)) << c.name;
    EXPECT_EQ(error.line, c.line) << c.name;
    EXPECT_EQ(error.column, c.column) << c.name;
    // rfind from position 0 is a starts-with test, so a row may give only the beginning of the
    // reason.
    EXPECT_EQ(error.reason.rfind(c.reason, 0), 0u) << c.name << ": " << error.reason;
    // The reason must describe the problem without repeating the value; the unclosed string row
    // puts this marker in its text.
    EXPECT_EQ(error.reason.find("SECRETVALUE"), std::string::npos) << c.name;
  }
}

TEST(SettingsFile, InputsThatBrokeTomlReadersAreCleanErrors) {
  // Each crashed a TOML library (an assertion, an unreachable point, a heap overflow).
  const std::filesystem::path dir = PASSLINE_SOURCE_DIR "/fuzz/regressions/settings";
  // Counted so that an empty folder can't pass with nothing checked.
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    ++seen;
    pl::log::clearLines();
    pl::Settings s;
    EXPECT_FALSE(s.loadFile(entry.path(), true)) << entry.path();
    EXPECT_TRUE(pl::log::has(pl::Err::SettingsSyntax)) << entry.path();
    EXPECT_TRUE(pl::log::contains("'" + entry.path().string() + "'")) << entry.path();
    // Comparing the printable forms covers many settings at once: a refused file must leave them
    // at their defaults.
    EXPECT_EQ(s.redacted(), pl::Settings().redacted());
  }
  EXPECT_GT(seen, 0) << "the regression inputs are missing";
}

TEST(SettingsFile, TheShippedFileReadsWithoutAWord) {
  pl::log::clearLines();
  pl::Settings s;
  EXPECT_TRUE(s.loadFile(PASSLINE_SOURCE_DIR "/data/settings.toml", true));
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(pl::log::errors().empty()) << pl::log::errors().front();
  EXPECT_EQ(s.packageIdentifier, "com.example.passline");
  EXPECT_TRUE(s.writeEventFiles);
  EXPECT_DOUBLE_EQ(s.attributionLatency, 0.5);
}

}  // namespace
