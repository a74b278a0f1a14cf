// The playtest's report: what the players' records add up to, what a level's mechanics are,
// a page that opens offline, and a short real playtest through the command.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "apps/playtest/playtest_report.h"
#include "level/level_catalogue.h"

namespace passline::playtest {
namespace {

namespace fs = std::filesystem;

// Feeds hand-built player records to summarise and checks the totals, the JSON and the HTML page
// against values worked out beforehand. attempt makes one try at a level and run wraps a list of
// tries into a player's record, so the summary and page tests need no game. The mechanics test
// parses small level texts instead. The last test, compiled only when PASSLINE_PLAYTEST is
// defined, runs the real command through a shell and reads back the two files it writes.
nlohmann::json attempt(const char* result, double seconds, const char* cause = nullptr) {
  nlohmann::json a = {{"result", result}, {"seconds", seconds}};
  // A try without a cause has no such key at all, rather than a null one.
  if (cause) a["cause"] = cause;
  return a;
}

// The entries under "levels" are successive tries at the one level given, so a retry is simply a
// further entry. The failure text stays unset, which marks the run as one that completed.
PlayerRun run(int level, const char* skill, std::vector<nlohmann::json> attempts, bool gaveUp = false) {
  PlayerRun r;
  r.level = level;
  r.skill = skill;
  r.record = {{"skill", skill}, {"gaveUp", gaveUp}, {"levels", attempts}};
  return r;
}

TEST(PlaytestReport, AddsUpWinsTriesTimesAndCausesPerLevelAndSkill) {
  std::vector<LevelData> levels(2);
  levels[0].source = "001-a.json";
  levels[1].source = "002-b.json";
  // A run that failed has no record, only a failure text. It must still count among the players,
  // without adding a win, a surrender or an unfinished game.
  PlayerRun broken;
  broken.level = 1;
  broken.skill = "beginner";
  broken.failure = "passline-sim ended with status 2";
  // Level 1 gets five beginners, one for each way a run can end: won at once, won on the third
  // try, gave up, still playing, and broken.
  const std::vector<PlayerRun> runs = {
      run(1, "beginner", {attempt("won", 10)}),
      run(1, "beginner", {attempt("lost", 4, "a runner took the ball"), attempt("lost", 5, "a guard took the ball"),
                          attempt("won", 14)}),
      run(1, "beginner", {attempt("lost", 3, "a guard took the ball"), attempt("lost", 3, "a guard took the ball")}, true),
      run(1, "beginner", {attempt("lost", 3, "a guard took the ball"), attempt("playing", 0)}),  // time ran out
      broken,
      run(1, "expert", {attempt("won", 9)}),
      run(2, "beginner", {attempt("won", 20), attempt("won", 30)}),  // only the first win counts
  };
  // The 5 passed here does not fill in the player counts: the expert has no run on level 2 and is
  // expected to show 0 players there.
  const PlaytestReport r = summarise("cat", levels, {"beginner", "expert"}, 5, runs);
  ASSERT_EQ(r.levels.size(), 2u);
  const SkillResult& b = *r.levels[0].of("beginner");
  EXPECT_EQ(b.players, 5);
  EXPECT_EQ(b.wins, 2);
  EXPECT_DOUBLE_EQ(b.winRate(), 0.4) << "a broken run counts as a player without a win";
  // The winners needed 1 and 3 tries, so the mean is (1 + 3) / 2 = 2. The losers' tries stay out
  // of it.
  EXPECT_DOUBLE_EQ(b.triesToWin, 2.0) << "first try and third try";
  // (10 + 14) / 2 = 12: the 4 and 5 seconds the second player spent losing are not added to the
  // winning 14.
  EXPECT_DOUBLE_EQ(b.secondsToWin, 12.0) << "the winning attempts only";
  EXPECT_EQ(b.gaveUp, 1);
  EXPECT_EQ(b.unfinished, 1);
  EXPECT_EQ(b.failed, 1);
  // Causes are counted per lost try, whatever became of the player: the guard's 4 are one from the
  // third-try winner, two from the player who gave up and one from the unfinished run.
  EXPECT_EQ(b.causes, (std::map<std::string, int>{{"a guard took the ball", 4}, {"a runner took the ball", 1}}));
  EXPECT_DOUBLE_EQ(r.levels[0].of("expert")->winRate(), 1.0);
  const SkillResult& second = *r.levels[1].of("beginner");
  EXPECT_EQ(second.wins, 1);
  // The player won in 20 and again in 30 seconds. Averaging both would give 25, so this pins the
  // count to the first win.
  EXPECT_DOUBLE_EQ(second.secondsToWin, 20.0);
  EXPECT_EQ(r.levels[1].of("expert")->players, 0);

  const nlohmann::ordered_json j = toJson(r);
  // Nothing has set the findings yet. The report then says so once at the top and leaves the key
  // out of each level, so that a missing check cannot be read as a level without problems.
  EXPECT_EQ(j["levelCheck"], "not available");
  EXPECT_EQ(j["levels"][0]["skills"]["beginner"]["winRate"], 0.4);
  EXPECT_EQ(j["levels"][0]["skills"]["beginner"]["causes"]["a guard took the ball"], 4);
  EXPECT_FALSE(j["levels"][0].contains("findings"));
}

TEST(PlaytestReport, MechanicsAreTheIdeasThatTakePartOnThePitch) {
  struct Case {
    const char* name;
    const char* level;
    std::vector<std::string> mechanics;
  };
  // The last case lists its entries as hurdle, spring, guard with barrel, then runner, yet expects
  // another sequence: the order comes from mechanicsOf and not from the level's text.
  const Case cases[] = {
      {"only the goalkeeper", R"({"PlayersInfo": [{"PassPlayer": true}, {"PenaltyKickPlayer": true}],
          "OpponentPlayersInfo": [{"GoalKeeperOpponent": true}]})", {}},
      {"a barrel hides the spring it shares an entry with", R"({"PlayersInfo": [{"PassPlayer": true,
          "FieldDestroy": {"BarrelPlacement": true, "SpringPlacement": true}}, {"PenaltyKickPlayer": true}]})",
       {"barrel"}},
      {"a goalkeeper's hazards are never placed", R"({"PlayersInfo": [{"PassPlayer": true}, {"PenaltyKickPlayer": true}],
          "OpponentPlayersInfo": [{"GoalKeeperOpponent": true, "FieldDestroy": {"BarrelPlacement": true}}]})", {}},
      {"every idea, in a fixed order", R"({"PlayersInfo": [{"PassPlayer": true, "FieldDestroy": {"HurdlePlacement": true}},
          {"PassPlayer": true, "FieldDestroy": {"SpringPlacement": true}}, {"PenaltyKickPlayer": true}],
          "OpponentPlayersInfo": [{"GuardOpponent": true, "FieldDestroy": {"BarrelPlacement": true}},
          {"RunningOpponent": true}]})", {"runner", "guard", "barrel", "spring", "hurdle"}},
  };
  for (const Case& c : cases) {
    LevelData level;
    std::string error;
    // A level that does not parse ends the test here, since the cases that expect an empty list
    // could otherwise pass on an unfilled level.
    ASSERT_TRUE(parseLevel(c.level, level, error)) << c.name << ": " << error;
    EXPECT_EQ(mechanicsOf(level), c.mechanics) << c.name;
  }
}

TEST(PlaytestReport, ThePageIsSelfContainedAndDrawsOneLinePerSkill) {
  std::vector<LevelData> levels(3);
  for (int i = 0; i < 3; ++i) levels[i].source = "00" + std::to_string(i + 1) + "-<odd>&name.json";
  // A bonus level among ordinary ones must not split a skill's line: the count below still expects
  // three polylines in all.
  levels[2].bonusLevel = true;
  std::vector<PlayerRun> runs;
  for (int l = 1; l <= 3; ++l)
    for (const char* s : {"beginner", "casual", "expert"}) runs.push_back(run(l, s, {attempt("won", 10)}));
  PlaytestReport r = summarise("cat", levels, {"beginner", "casual", "expert"}, 1, runs);
  std::string page = toHtml(r);
  EXPECT_NE(page.find("<svg"), std::string::npos);
  size_t lines = 0;
  // Stepping one character past each match keeps find from returning the same tag for ever.
  for (size_t at = 0; (at = page.find("<polyline", at)) != std::string::npos; ++at) ++lines;
  EXPECT_EQ(lines, 3u);
  // The bare "url(" also rules out references within the page, such as an SVG fill that names a
  // gradient by its id.
  for (const char* fetched : {"<script", " src=", "<link", "@import", "url("})
    EXPECT_EQ(page.find(fetched), std::string::npos) << fetched << ": the page must open offline";
  EXPECT_EQ(page.find("<odd>"), std::string::npos) << "file names are escaped";
  EXPECT_NE(page.find("&lt;odd&gt;&amp;name"), std::string::npos);
  EXPECT_NE(page.find("level check: not available"), std::string::npos);

  // Findings are keyed by the level's source name, not by its number, so this one must turn up at
  // index 1 in the JSON.
  r.findings = std::map<std::string, std::vector<std::string>>{{levels[1].source, {"the guard's sweep leaves the pitch"}}};
  page = toHtml(r);
  EXPECT_NE(page.find("the guard's sweep leaves the pitch"), std::string::npos);
  EXPECT_EQ(page.find("level check: not available"), std::string::npos);
  EXPECT_EQ(toJson(r)["levels"][1]["findings"][0], "the guard's sweep leaves the pitch");
}

// Skills that win alike draw lines on top of one another (casual players and the expert at
// 100 %): each later line must be narrower than the one under it, so that both show, and every
// line has a look of its own (width and dash), as has its marker.
TEST(PlaytestReport, LinesThatCoincideStayVisible) {
  // With every player winning at the first try, the three skills share the same points on all four
  // levels, which is the worst case for overlap.
  std::vector<LevelData> levels(4);
  std::vector<PlayerRun> runs;
  for (int l = 1; l <= 4; ++l)
    for (const char* s : {"beginner", "casual", "expert"}) runs.push_back(run(l, s, {attempt("won", 10)}));
  const std::string page = toHtml(summarise("cat", levels, {"beginner", "casual", "expert"}, 1, runs));
  struct Line {
    std::string colour, dash;
    double width;
  };
  // SVG paints elements in document order, so a later entry here lies over the earlier ones.
  std::vector<Line> drawn;  // in drawing order
  // The leading space and the closing =" make the name match whole: asking for stroke does not
  // stop at stroke-width. The value starts name.size() + 3 characters on, past the space, the
  // equals sign and the quote. An absent attribute gives an empty string.
  auto attr = [](const std::string& tag, const std::string& name) {
    const size_t at = tag.find(" " + name + "=\"");
    if (at == std::string::npos) return std::string();
    const size_t from = at + name.size() + 3;
    return tag.substr(from, tag.find('"', from) - from);
  };
  for (size_t at = 0; (at = page.find("<polyline", at)) != std::string::npos; ++at) {
    const std::string tag = page.substr(at, page.find('>', at) - at);
    // stod throws on an empty string, so a line without a stroke-width attribute fails the test
    // instead of counting as width 0.
    drawn.push_back({attr(tag, "stroke"), attr(tag, "stroke-dasharray"), std::stod(attr(tag, "stroke-width"))});
  }
  ASSERT_EQ(drawn.size(), 3u);
  for (size_t i = 1; i < drawn.size(); ++i) {
    EXPECT_LT(drawn[i].width, drawn[i - 1].width) << "line " << i << " hides the one under it";
    EXPECT_NE(drawn[i].colour, drawn[i - 1].colour);
  }
  // Beginner is first in the list of skills passed in but must be drawn last.
  EXPECT_EQ(drawn.back().colour, "#d6452f") << "the beginners' line, the one a designer reads most, lies on top";
  std::set<std::string> dashes;
  // A solid line without the attribute adds the empty string, which counts as one of the two looks
  // required.
  for (const Line& l : drawn) dashes.insert(l.dash);
  EXPECT_GE(dashes.size(), 2u) << "a dashed line lets the one under it show through";
  for (const char* marker : {"<circle", "<rect", "<polygon"}) EXPECT_NE(page.find(marker), std::string::npos) << marker;
  EXPECT_NE(page.find("where lines meet"), std::string::npos) << "the legend says how to read lines that meet";
}

#ifdef PASSLINE_PLAYTEST
// The command as a designer runs it, on the shipped catalogue's first two levels.
TEST(PlaytestReport, AShortPlaytestOfTheShippedLevelsWritesBothReports) {
  // The process id keeps test processes that run side by side out of each other's directory. The
  // removal that follows clears what an earlier process with the same id may have left.
  const fs::path out = fs::path(::testing::TempDir()) / ("playtest_" + std::to_string(::getpid()));
  fs::remove_all(out);
  const std::string cmd = "'" PASSLINE_PLAYTEST "' --levels '" PASSLINE_SOURCE_DIR "/data/levels' --first 2 --players 2 --jobs 2 --out '" +
                          out.string() + "' >/dev/null 2>&1";
  const int raw = std::system(cmd.c_str());
  // system returns a wait status, not the exit code, so it has to be unpacked before it is
  // compared with 0.
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
  std::ifstream jf(out / "report.json");
  const nlohmann::json j = nlohmann::json::parse(jf);
  ASSERT_EQ(j["levels"].size(), 2u);
  EXPECT_EQ(j["levels"][0]["file"], "001-first-pass.json");
  for (const auto& level : j["levels"])
    for (const char* skill : {"beginner", "casual", "expert"}) {
      const auto& s = level["skills"][skill];
      EXPECT_EQ(s["players"], 2) << skill;
      EXPECT_EQ(s["failed"], 0) << skill;
      // With no failed runs, each player must land in exactly one of these three outcomes.
      EXPECT_EQ(s["wins"].get<int>() + s["gaveUp"].get<int>() + s["unfinished"].get<int>(), 2) << skill;
    }
  EXPECT_EQ(j["levels"][1]["skills"]["expert"]["wins"], 2) << "the expert wins the opening levels";
  std::ifstream hf(out / "report.html");
  std::stringstream page;
  page << hf.rdbuf();
  EXPECT_NE(page.str().find("002-two-passes.json"), std::string::npos);
  fs::remove_all(out);
}
#endif

}  // namespace
}  // namespace passline::playtest
