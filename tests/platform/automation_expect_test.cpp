// Dot paths into a state dump, and the comparisons of `expect`.
#include <gtest/gtest.h>

#include "apps/automation/expect.h"
#include "apps/automation/json_path.h"

namespace pl::automation {
namespace {



// Parsed once and kept for the whole run, so tests can share it by reference. The time sits a hair
// above 1.5 and one store key contains dots, which the tolerance and quoting cases below rely on.
const Json& dump() {
  static const Json d = Json::parse(R"({
    "frame": 90, "time": 1.5000001, "state": "GamePlay",
    "store": {"Level": 2, "Skin": "Red", "key.with.dots": 7},
    "ui": {"panels": ["GamePlayDialogue", "TutorialDialgue"],
           "texts": {"GamePlayLevelNumberText": "Level 2", "Score Text": "12"}},
    "events": [{"name": "level_start", "params": [["level", 2]]},
               {"name": "level_fail", "params": []}],
    "players": [{"name": "Player 1", "pos": [0, 0, 0], "active": true},
                {"name": "Player 2", "pos": [0.3, 0, 1.2], "active": false}],
    "ball": {"pos": [0.3, 0.0265, 1.2], "kicked": false},
    "carrier": null
  })");
  return d;
}

// A row sets either value or missing, and the other is nullptr. A value of "null" is JSON text:
// the path carrier is found and holds null, which differs from a walk that fails.
struct Walk {
  const char* path;
  const char* value;    // JSON of the value found; null when the walk must fail
  const char* missing;  // part of the reason, when it fails
};

TEST(AutomationPath, WalksTheDump) {
  // Negative indices count from the end, so in a list of two, -1 is the last element and both 2
  // and -3 are outside. Quotes keep a key with dots or spaces in one step.
  const Walk cases[] = {
      {"frame", "90", nullptr},
      {"store.Level", "2", nullptr},
      {"store.\"key.with.dots\"", "7", nullptr},
      {"ui.texts.\"Score Text\"", "\"12\"", nullptr},
      {"ui.panels[0]", "\"GamePlayDialogue\"", nullptr},
      {"ui.panels[-1]", "\"TutorialDialgue\"", nullptr},
      {"events[-1].name", "\"level_fail\"", nullptr},
      {"events[0].params[0][1]", "2", nullptr},
      {"players.\"Player 2\".pos[2]", "1.2", nullptr},  // a name picks a list element by its "name"
      {"players[1].active", "false", nullptr},
      {"carrier", "null", nullptr},
      {"wallet", nullptr, "no 'wallet' in the dump"},
      {"store.Coins", nullptr, "no 'Coins' in store"},
      {"ui.panels[2]", nullptr, "index 2 is outside ui.panels (2 elements)"},
      {"ui.panels[-3]", nullptr, "index -3 is outside"},
      {"events[5].name", nullptr, "outside events"},
      {"store[0]", nullptr, "store is not a list"},
      {"players.\"Player 9\"", nullptr, "no element named 'Player 9' in players"},
      {"frame.count", nullptr, "frame holds no 'count' (it is number)"},
      {"carrier.name", nullptr, "carrier holds no 'name'"},
  };
  for (const Walk& c : cases) {
    std::string error;
    // The two stages fail apart: parsePath rejects bad syntax, resolvePath reports what the dump
    // lacks. Each path here is valid syntax, so a parse error stops the test.
    auto path = parsePath(c.path, error);
    ASSERT_TRUE(path) << c.path << ": " << error;
    PathLookup found = resolvePath(dump(), *path);
    if (c.value) {
      ASSERT_TRUE(found.value) << c.path << ": " << found.missing;
      EXPECT_EQ(*found.value, Json::parse(c.value)) << c.path;
    } else {
      EXPECT_FALSE(found.value) << c.path;
      EXPECT_NE(found.missing.find(c.missing), std::string::npos) << c.path << " gave: " << found.missing;
    }
  }
}

TEST(AutomationPath, QuotedSegmentsTakeEscapes) {
  std::string error;
  // The raw literal hands the parser its backslashes: an escaped quote becomes a quote and a
  // doubled backslash a single one, with the whole quoted text as one step.
  auto path = parsePath(R"(texts."say \"hi\"\\now")", error);
  ASSERT_TRUE(path) << error;
  ASSERT_EQ(path->steps.size(), 2u);
  EXPECT_EQ(path->steps[1].key, "say \"hi\"\\now");
  // A quote left open and an empty path are both syntax errors, so no path comes back.
  EXPECT_FALSE(parsePath("texts.\"open", error));
  EXPECT_NE(error.find("unterminated"), std::string::npos);
  EXPECT_FALSE(parsePath("", error));
}

// One operator applied to the value at path, with passes as the expected verdict.
struct Check {
  const char* path;
  ExpectOp op;
  const char* expected;  // JSON
  bool passes;
};

TEST(AutomationExpect, Operators) {
  using enum ExpectOp;
  // Equality is tolerant inside nested values and ignores member order, but the member set must
  // match. The has operator looks for an element in a list, a member name in an object and a
  // substring in a string, so "store has 2" fails even though Level is 2.
  const Check cases[] = {
      {"frame", Equal, "90", true},
      {"frame", Equal, "90.0", true},  // ints and floats compare by value
      {"frame", Equal, "91", false},
      {"time", Equal, "1.5", true},  // a sum of frame times reads as written
      {"time", Equal, "1.51", false},
      {"frame", NotEqual, "91", true},
      {"frame", NotEqual, "90", false},
      {"state", Equal, "\"GamePlay\"", true},
      {"state", Equal, "\"gameplay\"", false},
      {"state", NotEqual, "2", true},  // different types are simply unequal
      {"ball.pos", Equal, "[0.3, 0.0265, 1.2]", true},
      {"ball.pos", Equal, "[0.3, 0.0265]", false},
      {"ball", Equal, R"({"kicked": false, "pos": [0.3, 0.0265, 1.2000001]})", true},
      {"ball", Equal, R"({"kicked": false})", false},
      {"carrier", Equal, "null", true},
      {"frame", Less, "100", true},
      {"frame", Less, "90", false},
      {"frame", LessEqual, "90", true},
      {"frame", Greater, "89.5", true},
      {"frame", Greater, "90", false},
      {"frame", GreaterEqual, "90", true},
      {"state", Less, "\"Loading\"", true},  // strings order bytewise
      {"state", Greater, "2", false},        // a string and a number have no order
      {"ball.pos", Less, "[1]", false},
      {"ui.panels", Has, "\"TutorialDialgue\"", true},
      {"ui.panels", Has, "\"GameOver\"", false},
      {"ui.panels", Lacks, "\"GameOver\"", true},
      {"ui.panels", Lacks, "\"GamePlayDialogue\"", false},
      {"ball.pos", Has, "1.2", true},
      {"events", Has, R"({"name": "level_fail", "params": []})", true},
      {"store", Has, "\"Skin\"", true},  // an object has a member of that name
      {"store", Lacks, "\"Coins\"", true},
      {"state", Has, "\"Play\"", true},  // a string holds a text
      {"state", Lacks, "\"Menu\"", true},
      {"frame", Has, "9", false},  // a number holds nothing
      {"store", Has, "2", false},
  };
  for (const Check& c : cases) {
    std::string error;
    auto path = parsePath(c.path, error);
    ASSERT_TRUE(path) << error;
    PathLookup found = resolvePath(dump(), *path);
    ExpectOutcome out = checkExpectation(found.value, found.missing, c.op, Json::parse(c.expected));
    EXPECT_EQ(out.passed, c.passes) << c.path << " " << expectOpText(c.op) << " " << c.expected << ": "
                                    << out.reason;
    if (!out.passed) {
      EXPECT_FALSE(out.reason.empty()) << c.path;
    }
  }
}

TEST(AutomationExpect, AMissingPathFailsEveryOperator) {
  std::string error;
  // A misspelt key: != and lacks must fail as well, or a typo in a script would make a negative
  // expectation pass.
  auto path = parsePath("store.Levle", error);
  PathLookup found = resolvePath(dump(), *path);
  // Each text is also turned back by expectOpText, so parsing and printing must stay in step when
  // an operator is added.
  for (const char* opText : {"==", "!=", "<", ">", "<=", ">=", "has", "lacks"}) {
    auto op = parseExpectOp(opText);
    ASSERT_TRUE(op) << opText;
    EXPECT_EQ(expectOpText(*op), std::string(opText));
    ExpectOutcome out = checkExpectation(found.value, found.missing, *op, Json(2));
    EXPECT_FALSE(out.passed) << opText;
    EXPECT_NE(out.reason.find("no 'Levle' in store"), std::string::npos) << out.reason;
  }
  // Near spellings are refused and not guessed at.
  EXPECT_FALSE(parseExpectOp("="));
  EXPECT_FALSE(parseExpectOp("contains"));
}

TEST(AutomationExpect, NearlyEqualScalesWithTheNumbers) {
  // Near 0 the allowance is a fixed small amount: a millionth passes, a ten-thousandth does not.
  // At 100000 it grows with the values, so a difference of 0.5 passes, a relative 0.000005, and 2
  // does not, at 0.00002.
  EXPECT_TRUE(jsonNearlyEqual(Json(0.0), Json(0.000001)));
  EXPECT_FALSE(jsonNearlyEqual(Json(0.0), Json(0.0001)));
  EXPECT_TRUE(jsonNearlyEqual(Json(100000.0), Json(100000.5)));
  EXPECT_FALSE(jsonNearlyEqual(Json(100000.0), Json(100002.0)));
  EXPECT_FALSE(jsonNearlyEqual(Json(true), Json(1)));  // a flag is not a number
}

}  // namespace
}  // namespace pl::automation
