// The script language: every command parsed from its line, bad lines refused with a reason.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/automation/script.h"
#include "platform/core/overloaded.h"

namespace pl::automation {
namespace {

// Anything but Press reads as move, because lifting the finger is a command type of its own and
// not a phase.
std::string phase(PointerPhase p) { return p == PointerPhase::Press ? "press" : "move"; }

// Default stream formatting gives six significant digits and no trailing zeros, so the float
// nearest 0.3 prints as 0.3 and 270 prints without a decimal point.
std::string num(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Keys and indexes get different brackets, so a key that holds a space, a dot or digits cannot be
// mistaken for two steps or for an index.
std::string pathText(const JsonPath& p) {
  std::string s;
  for (const PathStep& st : p.steps) s += st.isIndex ? "[" + std::to_string(st.index) + "]" : "<" + st.key + ">";
  return s;
}

// A canonical form of a parsed command, so a table can say what each line must give.
std::string describe(const CommandAction& a) {
  // There is no catch-all case, so a command type added to the variant does not compile until it
  // is given a form here.
  return std::visit(
      Overloaded{
          [](const WaitCommand& w) { return "wait " + std::to_string(w.frames); },
          [](const ScreenPointer& p) { return phase(p.phase) + " " + num(p.pixels.x) + " " + num(p.pixels.y); },
          [](const PitchPointer& p) { return phase(p.phase) + "-pitch " + num(p.pitch.x) + " " + num(p.pitch.y); },
          [](const ObjectPointer& p) {
            // The brackets around the name show exactly where it begins and ends, which matters
            // for quoted names with spaces. Offsets left out of a line print as 0 0.
            return phase(p.phase) + "-on <" + p.object + "> " + num(p.offset.x) + " " + num(p.offset.y);
          },
          [](const ReleaseCommand&) { return std::string("release"); },
          [](const ClickCommand& c) { return "click <" + c.path + ">"; },
          [](const NetworkCommand& n) { return std::string(n.on ? "network on" : "network off"); },
          [](const AdsCommand& a) {
            // Indexed by the numeric value of the mode, so these words must stay in the order of
            // the enum's values.
            const char* m[] = {"fill", "nofill", "fail", "latency"};
            // The seconds are printed for every mode, which is why the table expects ads fill 0
            // for a line that gives none.
            return std::string("ads ") + m[static_cast<int>(a.mode)] + " " + num(static_cast<float>(a.seconds));
          },
          [](const ClockCommand& c) { return "clock " + num(static_cast<float>(c.seconds)); },
          [](const SetStoreCommand& s) {
            // The words int and text keep the stored type visible: 3 and a quoted 3 would
            // otherwise look the same.
            if (auto* i = std::get_if<int32_t>(&s.value)) return "set-store <" + s.key + "> int " + std::to_string(*i);
            return "set-store <" + s.key + "> text <" + std::get<std::string>(s.value) + ">";
          },
          [](const ReloadCommand&) { return std::string("reload"); },
          [](const CallCommand& c) {
            std::string out = "call <" + c.operation + ">";
            for (double a : c.args) out += " " + num(static_cast<float>(a));
            return out;
          },
          [](const DumpCommand&) { return std::string("dump"); },
          [](const SeedCommand& c) { return "seed " + std::to_string(c.seed); },
          [](const SizeCommand& c) { return "size " + std::to_string(c.width) + "x" + std::to_string(c.height); },
          [](const ExpectCommand& e) {
            // The value is printed as JSON, so a string keeps its quotes. The bare word GamePlay
            // comes out quoted and the number 2 does not, which shows how each was read.
            return "expect " + pathText(e.path) + " " + expectOpText(e.op) + " " + e.value.dump();
          },
      },
      a);
}

struct GoodLine {
  const char* line;
  const char* parsed;
};

TEST(AutomationScript, ParsesEveryCommand) {
  // Durations become frames at 60 a second: 1.5s is 90, and 0.01s is 0.6 of a frame and rounds to
  // 1. An expected value is read as JSON when it can be, otherwise as a plain word. The seed in
  // the table is the largest unsigned 64-bit number and the negative coin count the smallest
  // 32-bit integer, so both ends must survive parsing.
  const GoodLine cases[] = {
      {"wait 1.5s", "wait 90"},
      {"wait 30f", "wait 30"},
      {"wait 0s", "wait 0"},
      {"wait 0.01s", "wait 1"},  // seconds round to the nearest frame
      {"wait 1e1s", "wait 600"},
      {"  wait\t2s   # settle", "wait 120"},
      {"press 270 480", "press 270 480"},
      {"move -5 1000.5", "move -5 1000.5"},
      {"release", "release"},
      {"press-pitch 0.3 -1.25", "press-pitch 0.3 -1.25"},
      {"move-pitch 0 4", "move-pitch 0 4"},
      {"press-on Ball", "press-on <Ball> 0 0"},
      {"move-on \"Player 2\"", "move-on <Player 2> 0 0"},
      {"move-on \"Player 2\" 0.1 -0.2", "move-on <Player 2> 0.1 -0.2"},
      {"click PlayBtn", "click <PlayBtn>"},
      {"click ChestDialogue/2", "click <ChestDialogue/2>"},
      {"click \"Rate Us/Star 5\"", "click <Rate Us/Star 5>"},
      {"network off", "network off"},
      {"network on", "network on"},
      {"ads fill", "ads fill 0"},
      {"ads nofill", "ads nofill 0"},
      {"ads fail", "ads fail 0"},
      {"ads latency 2.5", "ads latency 2.5"},
      {"clock +3600", "clock 3600"},
      {"clock 60", "clock 60"},
      {"set-store Level 3", "set-store <Level> int 3"},
      {"set-store Coins -2147483648", "set-store <Coins> int -2147483648"},
      {"set-store Name \"3\"", "set-store <Name> text <3>"},  // quoted: text even when it reads as a number
      {"set-store \"Skin Name\" \"Red Boots\"", "set-store <Skin Name> text <Red Boots>"},
      {"set-store Order {\"order\":[2,0,1]}", "set-store <Order> text <{\"order\":[2,0,1]}>"},  // bare: as written
      {"set-store Motto \"say \\\"hi\\\"\"", "set-store <Motto> text <say \"hi\">"},
      {"reload", "reload"},
      {"call NextBtn", "call <NextBtn>"},
      {"call LevelComplete 2", "call <LevelComplete> 2"},
      {"call AddToCoins -15", "call <AddToCoins> -15"},
      {"dump", "dump"},
      {"seed 18446744073709551615", "seed 18446744073709551615"},
      {"size 1170x540", "size 1170x540"},
      {"expect state == GamePlay", "expect <state> == \"GamePlay\""},
      {"expect store.Level == 2", "expect <store><Level> == 2"},
      {"expect ui.texts.GamePlayLevelNumberText == \"Level 1\"",
       "expect <ui><texts><GamePlayLevelNumberText> == \"Level 1\""},
      {"expect events[-1].name != level_start", "expect <events>[-1]<name> != \"level_start\""},
      {"expect ball.pos == [0, 0.0265, 1.5]  # rest", "expect <ball><pos> == [0,0.0265,1.5]"},
      {"expect ui.panels has \"Game Over\"", "expect <ui><panels> has \"Game Over\""},
      {"expect ui.panels lacks GameOver", "expect <ui><panels> lacks \"GameOver\""},
      {"expect players.\"Player 2\".active == true", "expect <players><Player 2><active> == true"},
      {"expect time >= 1.5", "expect <time> >= 1.5"},
      {"expect frame < 100", "expect <frame> < 100"},
      {"expect ui.texts.CoinText == \"# 5\"", "expect <ui><texts><CoinText> == \"# 5\""},  // '#' in quotes
      {"expect carrier == null", "expect <carrier> == null"},
      {"expect wallet == {\"coins\": 5}", "expect <wallet> == {\"coins\":5}"},
  };
  for (const GoodLine& c : cases) {
    std::string error;
    auto action = parseScriptLine(c.line, error);
    // Must stop the test on failure, since the next line dereferences the result.
    ASSERT_TRUE(action) << c.line << ": " << error;
    EXPECT_EQ(describe(*action), c.parsed) << c.line;
  }
}

struct BadLine {
  const char* line;
  // Matching a fragment ties the test to the cause of the refusal while leaving the rest of the
  // wording free.
  const char* reason;  // a part of the message
};

TEST(AutomationScript, RefusesBadLinesWithTheReason) {
  // Many rows sit just past a limit. The seed 18446744073709551616 is one more than 64 bits hold,
  // and 99999999999 does not fit a 32-bit integer. A value like 1e308 is a valid double but far
  // beyond a float, and has to be refused with the number as it was written. The size 32x32 has
  // the right form and is refused for its values. The text nan must not pass as a duration either.
  const BadLine cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"\"wait\" 1s", "never quoted"},
      {"wait", "one duration"},
      {"wait 1.5", "with a unit"},
      {"wait 2m", "with a unit"},
      {"wait -1s", "non-negative"},
      {"wait abcs", "non-negative number"},
      {"wait 2.5f", "whole number"},
      {"wait 1e9s", "too long"},
      {"wait nans", "non-negative number"},
      {"press 10", "two numbers"},
      {"press ten 20", "two numbers"},
      {"move 1 2 3", "two numbers"},
      {"press \"10\" 20", "two numbers"},
      {"release now", "takes no arguments"},
      {"press-pitch 1", "X Z"},
      {"press 1e308 5", "must lie within -100000 and 100000, not 1e308 5"},
      {"move -3e38 5", "must lie within"},
      {"press-pitch 0.3 -1e300", "X and Z (pitch coordinates) must lie within"},
      {"move-pitch 1e6 0", "must lie within"},
      {"press-on Ball 1e39 0", "DX and DZ must lie within"},
      {"press-on", "object name"},
      {"press-on Ball 1", "object name"},
      {"move-on Ball x 2", "must be numbers"},
      {"press-on \"\"", "non-empty"},
      {"click", "one button name"},
      {"click Play Btn", "one button name"},
      {"click /PlayBtn", "a path like"},
      {"click A//B", "a path like"},
      {"network maybe", "on or off"},
      {"ads", "fill, nofill"},
      {"ads latency", "fill, nofill"},
      {"ads latency -1", "non-negative"},
      {"ads sometimes", "fill, nofill"},
      {"clock", "+SECONDS"},
      {"clock -5", "only moves forward"},
      {"set-store Level", "KEY VALUE"},
      {"set-store Level 99999999999", "integer range"},
      {"set-store Level 1 2", "KEY VALUE"},
      {"reload now", "takes no arguments"},
      {"call", "operation name"},
      {"call \"GameOver\" 1", "operation name"},
      {"call GameOver soon", "not a number"},
      {"dump file.json", "takes no arguments"},
      {"seed -1", "seed takes one whole number"},
      {"seed 18446744073709551616", "too large"},
      {"seed 1 2", "seed takes one whole number"},
      {"size 540", "size takes WxH"},
      {"size 32x32", "size takes WxH"},
      {"size \"540x960\"", "size takes WxH"},
      {"expect state ==", "PATH OP VALUE"},
      {"expect state = GamePlay", "unknown operator '='"},
      {"expect state \"==\" GamePlay", "unknown operator"},
      {"expect state == Game Play", "not JSON"},
      {"expect ball.pos == [0, 1", "not JSON"},
      {"expect ball.pos == [0,1", "not JSON"},
      {"expect .state == 1", "empty name"},
      {"expect state. == 1", "ends with '.'"},
      {"expect [0] == 1", "starts with a name"},
      {"expect events[x] == 1", "not an integer"},
      {"expect events[1 == 1", "missing ']'"},
      {"expect events.[1] == 1", "name is missing"},
      {"expect a\"b\" == 1", "unexpected"},
      {"click \"PlayBtn", "unterminated quote"},
  };
  for (const BadLine& c : cases) {
    std::string error;
    auto action = parseScriptLine(c.line, error);
    // Checked without stopping, so one line accepted by mistake does not hide the results of the
    // rows after it.
    EXPECT_FALSE(action) << c.line;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " gave: " << error;
  }
}

TEST(AutomationScript, BlankAndCommentLinesAreNoCommands) {
  // The lone carriage return is what remains of an empty line in a file with Windows line ends.
  for (const char* line : {"", "   ", "\t", "# a note", "   # indented note", "\r"}) {
    // Filled beforehand to show that the parser clears it. A caller tells the two empty results
    // apart by this string: no text means there was nothing to run, and text means the line was
    // bad.
    std::string error = "stale";
    EXPECT_FALSE(parseScriptLine(line, error)) << '"' << line << '"';
    EXPECT_TRUE(error.empty()) << '"' << line << '"';
  }
}

TEST(AutomationScript, WholeScriptKeepsLineNumbersAndReportsEveryBadLine) {
  // Numbered from 1, the bad lines are 4 and 6 and the commands are on 2, 5 and 7. Comments and
  // blank lines give no command but still count, and both kinds of line end are mixed in.
  const char* text =
      "# start\r\n"
      "wait 1s\r\n"
      "\n"
      "jump\n"
      "click PlayBtn # go\n"
      "wait forever\n"
      "dump";  // no final newline
  ScriptParse p = parseScript(text, "menu.script");
  // Parsing goes on after a bad line, so the author of a script sees all its mistakes in one go.
  ASSERT_EQ(p.errors.size(), 2u);
  EXPECT_EQ(p.errors[0].message(), "menu.script:4: unknown command 'jump'");
  EXPECT_EQ(p.errors[1].line, 6);
  // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
  EXPECT_EQ(p.errors[1].message().rfind("menu.script:6: wait", 0), 0u) << p.errors[1].message();
  ASSERT_EQ(p.script.commands.size(), 3u);
  EXPECT_EQ(p.script.commands[0].line, 2);
  EXPECT_EQ(p.script.commands[1].line, 5);
  // The stored text leaves out the trailing comment and the space before it, so messages that
  // quote a command stay short.
  EXPECT_EQ(p.script.commands[1].text, "click PlayBtn");
  EXPECT_EQ(p.script.commands[2].line, 7);
  EXPECT_FALSE(p.ok());
}

// A recording's header (its seed, its screen's size) comes before every other command, in
// either order; a later one is an error, since the run is made before the script plays.
TEST(AutomationScript, TheHeaderComesFirstOrIsAnError) {
  // A comment above the header is allowed, as it is not a command.
  ScriptParse first = parseScript("# a recording\nseed 42\nsize 1170x540\nwait 1f\n", "rec.script");
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(scriptSeed(first.script), 42u);
  ASSERT_TRUE(scriptSize(first.script));
  EXPECT_EQ(scriptSize(first.script)->width, 1170);
  EXPECT_EQ(scriptSize(first.script)->height, 540);
  ScriptParse sizeFirst = parseScript("size 540x1170\nseed 7\n", "rec.script");
  ASSERT_TRUE(sizeFirst.ok());
  EXPECT_EQ(scriptSeed(sizeFirst.script), 7u);
  // A script without a seed line gives no value at all, which differs from a seed of 0.
  EXPECT_EQ(scriptSeed(parseScript("wait 1f\n", "plain.script").script), std::nullopt);
  EXPECT_FALSE(scriptSize(parseScript("seed 3\nwait 1f\n", "plain.script").script));
  // In the second script the seed is in its proper place and only the size after the wait is late,
  // so each script must give exactly one error.
  for (const char* late : {"wait 1f\nseed 42\n", "seed 1\nwait 1f\nsize 540x960\n"}) {
    ScriptParse p = parseScript(late, "late.script");
    ASSERT_EQ(p.errors.size(), 1u) << late;
    EXPECT_NE(p.errors[0].message().find("must come before the script's other commands"), std::string::npos)
        << p.errors[0].message();
  }
}

TEST(AutomationScript, LoadsAFileAndReportsAMissingOne) {
  std::string path = ::testing::TempDir() + "automation_script_test-" + std::to_string(::getpid()) + ".script";
  {
    // The inner scope closes the stream, and so writes out its buffer, before the file is read
    // back.
    std::ofstream f(path);
    f << "wait 2f\nexpect frame == 2\n";
  }
  ScriptParse ok = loadScript(path);
  EXPECT_TRUE(ok.ok());
  // The path itself becomes the script's name, which is what its error messages begin with.
  EXPECT_EQ(ok.script.file, path);
  EXPECT_EQ(ok.script.commands.size(), 2u);

  ScriptParse missing = loadScript(path + ".absent");
  // A file that cannot be opened is reported through the same error list as a bad line, so a
  // caller needs only one check.
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_NE(missing.errors[0].message().find("cannot read"), std::string::npos);
}

// A script is a recording or a test, a few megabytes at most: a longer line or file is refused
// at its place unread, instead of taking gigabytes of memory (a 1 GiB comment line did).
TEST(AutomationScript, RefusesALineOrAFileBeyondItsCapAtItsPlace) {
  // One byte more than the cap, and the comment sign put before it makes two. The cap applies to
  // comments as well, even though they hold no command.
  const std::string longLine(kMaxScriptLineBytes + 1, 'x');
  ScriptParse p = parseScript("wait 1f\n#" + longLine + "\nwait 1f\n", "long.script");
  ASSERT_EQ(p.errors.size(), 1u);
  EXPECT_NE(p.errors[0].message().find("long.script:2: the line is"), std::string::npos) << p.errors[0].message();
  EXPECT_EQ(p.script.commands.size(), 2u) << "the lines around it are still read";

  const std::string path = ::testing::TempDir() + "automation_script_big-" + std::to_string(::getpid()) + ".script";
  {
    // The file begins with a good command, so the refusal can only come from its size.
    std::ofstream f(path);
    f << "wait 1f\n";
  }
  std::filesystem::resize_file(path, kMaxScriptBytes + 1);  // sparse: no disk is spent on it
  ScriptParse big = loadScript(path);
  // Removed before the checks, because a failing ASSERT leaves the test at once and the file would
  // stay behind.
  std::filesystem::remove(path);
  // Exactly one error, and no further ones from the zero bytes after the first line, which shows
  // that the content was not parsed.
  ASSERT_EQ(big.errors.size(), 1u);
  EXPECT_NE(big.errors[0].message().find("larger than 64 MiB"), std::string::npos) << big.errors[0].message();
}

}  // namespace
}  // namespace pl::automation
