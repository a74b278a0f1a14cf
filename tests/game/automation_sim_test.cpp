// passline-sim as a caller sees it: exit status, messages, dumps, the store across runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "apps/game_host/game_host.h"

#ifndef PASSLINE_SIM
#error "PASSLINE_SIM (the simulator's path) is set by tests/scripts/CMakeLists.txt"
#endif

namespace {

namespace fs = std::filesystem;

// Holds what one finished run left behind: its exit status and the full text of both output
// streams, copied out of files that the next run overwrites.
struct SimRun {
  // Stays -1 when there was no normal exit; no test expects -1, so such a run fails its status
  // check.
  int status = -1;
  std::string out, err;
};

// Gives each test an empty folder for its scripts, stores, recordings and outputs, and runs the
// simulator through the shell as a separate process. All runs of a test share the files `out` and
// `err` in that folder, so only one run may be going at a time.
class AutomationSim : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side out of each other's folder. Tests
    // within one program use the same folder in turn, which is why SetUp empties it first.
    dir = fs::path(::testing::TempDir()) / ("automation_sim_" + std::to_string(::getpid()));
    // A test program that was stopped before TearDown may have left a folder behind, and process
    // ids come round again, so old files are cleared before anything is written.
    fs::remove_all(dir);
    fs::create_directories(dir / "tmp");
  }
  void TearDown() override { fs::remove_all(dir); }

  // Replaces a file of the same name. The stream is a temporary that closes at the end of its
  // statement, so the text is fully on disk before the path reaches the simulator.
  std::string write(const std::string& name, const std::string& text) {
    fs::path p = dir / name;
    std::ofstream(p) << text;
    return p.string();
  }
  // A file that is missing or cannot be opened reads as an empty string, just like an empty one.
  // Where the text goes on to the JSON parser, that emptiness surfaces as a parse exception and
  // fails the test.
  static std::string read(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  // Runs the simulator with its temporary files under our own folder.
  SimRun sim(const std::string& args) {
    // The arguments go in unquoted so that the shell splits them into words; paths inside them
    // must therefore hold no spaces or quotes. The two PASSLINE macros are string literals joined
    // to their neighbours at compile time. The default --levels stands ahead of the arguments, so
    // a test that brings its own level folder names it second.
    std::string cmd = "TMPDIR='" + (dir / "tmp").string() + "' '" PASSLINE_SIM "' --levels '" PASSLINE_SOURCE_DIR
                      "/data/levels' " + args + " >'" +
                      (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
    // Blocks until the simulator has ended, so both output files are complete when they are read
    // below.
    int raw = std::system(cmd.c_str());
    SimRun r;
    // system() gives back a wait status and not the exit code: on Linux an exit with 2 arrives as
    // 512, and WEXITSTATUS takes the 2 out of it.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = read(dir / "out");
    r.err = read(dir / "err");
    return r;
  }

  // Starts the simulator in the background, as sim() does; its process id.
  pid_t simInBackground(const std::string& args) {
    // With `exec` the simulator takes the place of the shell and keeps its process id. Without it
    // the returned id could be the shell's, and a SIGKILL sent there would leave the simulator
    // running. The string is built before the fork so that the child has nothing left to do but
    // start the shell.
    std::string cmd = "TMPDIR='" + (dir / "tmp").string() + "' exec '" PASSLINE_SIM "' --levels '" PASSLINE_SOURCE_DIR
                      "/data/levels' " + args + " >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
    pid_t pid = fork();
    if (pid == 0) {
      execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
      // Reached only if the shell could not be started. Without it the child would carry on as a
      // second copy of the test program; _exit also skips the exit handlers and buffered output
      // inherited from the parent.
      _exit(127);
    }
    // The caller has to check for -1, which a failed fork returns, and to collect the child with
    // waitpid. Until then `out` and `err` belong to the background run.
    return pid;
  }

  // Set in SetUp, removed with all its contents in TearDown. `tmp` inside it serves as the
  // simulator's TMPDIR, so temporary files left behind can be seen there.
  fs::path dir;
};

// One row of the ExitStatus table: a command line, the script it may need, and what the run must
// answer.
struct Case {
  // Also the script's file name, with spaces turned into underscores. Some expected messages quote
  // that name, for example every_bad_line.script:2, so renaming a case means changing its message
  // too.
  const char* name;
  const char* script;  // null: no script file
  const char* args;    // {script} stands for the script's path, {dir} for the test folder
  // In the table below, 0 is a run that went through, 1 a script whose step or expectation failed
  // while playing, and 2 input that was refused or an output that could not be written.
  int status;
  const char* err;  // a part of standard error; empty for none expected
};

// Fills in the placeholders of a case's arguments. With the folder /t/x, "--dump
// {dir}/no/such/dir/d.jsonl" becomes "--dump /t/x/no/such/dir/d.jsonl".
std::string expand(std::string s, const std::string& script, const std::string& dir) {
  // Each search starts again from the front of the string until the key is gone, so a value must
  // not contain its own placeholder or the loop would not end. {script} is replaced first, which
  // means a {dir} inside the script's path would be expanded as well.
  for (auto [key, value] : {std::pair<std::string, std::string>{"{script}", script}, {"{dir}", dir}})
    for (size_t at; (at = s.find(key)) != std::string::npos;) s.replace(at, key.size(), value);
  return s;
}

TEST_F(AutomationSim, ExitStatus) {
  const Case cases[] = {
      {"runs to its end", "wait 30f\nexpect frame == 30\nexpect time == 0.5\n", "--script {script}", 0, ""},
      {"bad command", "wait 1f\njump 3\n", "--script {script}", 2, "bad_command.script:2: unknown command 'jump'"},
      {"every bad line", "jump\nwait\n", "--script {script}", 2, "every_bad_line.script:2: wait"},
      {"failed expectation", "wait 2f\nexpect frame == 3\n", "--script {script}", 1, "actual:   2"},
      {"ad service and clock commands", "ads nofill\nads latency 2\nclock +60\nads fill\n", "--script {script}", 0, ""},
      {"click on nothing", "click NoSuchBtn\n", "--script {script}", 1, "no object named 'NoSuchBtn'"},
      {"unknown operation", "call NoSuchOperation\n", "--script {script}", 2, "no operation 'NoSuchOperation'"},
      {"operation short of numbers", "call GameOver\n", "--script {script}", 2, "takes 1 number(s), got 0"},
      {"operation before its scene", "call NextBtn\n", "--script {script}", 1, "not in this scene"},
      {"missing script", nullptr, "--script {dir}/absent.script", 2, "--script"},
      {"unknown flag", nullptr, "--no-such-flag", 2, "no-such-flag"},
      {"bad number", nullptr, "--seed many", 2, "--seed"},
      {"negative seconds", nullptr, "--max-seconds -1", 2, "--max-seconds: must not be negative"},
      {"negative test level", nullptr, "--test-level -2 --max-seconds 0", 2, "--test-level: counts from 1"},
      {"test level beyond the catalogue", nullptr, "--test-level 999 --max-seconds 0", 2,
       "--test-level 999: the catalogue has only "},
      {"seconds not a number", nullptr, "--max-seconds nan", 2, "'nan' is not a number of seconds"},
      {"endless seconds", nullptr, "--max-seconds inf", 2, "'inf' is not a number of seconds"},
      {"absurd seconds", nullptr, "--max-seconds 1e17", 2, "at most 31536000 (a year)"},
      {"negative seed", nullptr, "--seed -1 --max-seconds 0", 2, "a whole number from 0"},
      {"seed past 64 bits", nullptr, "--seed 18446744073709551616 --max-seconds 0", 2,
       "--seed: a whole number from 0 to 18446744073709551615, not 18446744073709551616"},
      {"record to a full disk", nullptr, "--record /dev/full --max-seconds 1", 2,
       "--record: cannot write /dev/full: No space left on device"},
      {"missing settings file", nullptr, "--settings {dir}/absent.toml --max-seconds 0", 2, "File does not exist"},
      {"events file in a missing folder", nullptr, "--events {dir}/no/such/events.jsonl --max-seconds 1", 0,
       "cannot be written (No such file or directory)"},
      {"finger far off the screen", "press 1e308 5\n", "--script {script}", 2,
       "finger_far_off_the_screen.script:1: press: X and Y (pixels) must lie within"},
      {"dump to a full disk", nullptr, "--dump /dev/full --max-seconds 0", 2, "cannot write the dump file /dev/full"},
      {"dump command to a full disk", "dump\nwait 1f\n", "--script {script} --dump /dev/full", 2,
       "cannot write the dump file /dev/full"},
      {"raw bytes in a script", "wait 1f\n\x1b[2Jjump\n", "--script {script}", 2, "unknown command '\\x1b[2Jjump'"},
      {"script and bot", "wait 1f\n", "--script {script} --bot", 2, "excludes"},
      {"unknown start scene", nullptr, "--start Nowhere --max-seconds 0", 2, "unknown scene 'Nowhere'"},
      {"unwritable dump", nullptr, "--dump {dir}/no/such/dir/d.jsonl --max-seconds 0", 2, "cannot write the dump file"},
      {"no levels", nullptr, "--levels {dir}/no-levels --max-seconds 0", 2, "no usable level"},
      {"bad settings file", "[[[ not toml", "--settings {dir}/bad_settings_file.script --max-seconds 0", 2, "--settings"},
      {"size not WxH", nullptr, "--size big --max-seconds 0", 2, "--size: expected WxH, each side 64 to 8192"},
      {"size smaller than any screen", nullptr, "--size 10x10 --max-seconds 0", 2, "not '10x10'"},
      {"size beyond any screen", nullptr, "--size 540x99999999999 --max-seconds 0", 2, "--size: expected WxH"},
      {"size with a sign", nullptr, "--size -540x960 --max-seconds 0", 2, "--size"},
      {"unknown bot skill", nullptr, "--bot --bot-skill wizard --max-seconds 0", 2,
       "--bot-skill: no skill is called 'wizard'; the skills are beginner, casual, expert"},
      {"no levels for the bot", nullptr, "--bot --bot-levels 0 --max-seconds 0", 2, "--bot-levels"},
      {"help", nullptr, "--help", 0, ""},
  };
  // The checks are EXPECTs, so one failing case does not hide those after it; each message starts
  // with the case's name.
  for (const Case& c : cases) {
    std::string file = std::string(c.name);
    for (char& ch : file)
      if (ch == ' ') ch = '_';
    // A case without a script writes no file, and its arguments do not use {script}. Script files
    // of different cases lie side by side, since each is named after its case.
    std::string script = c.script ? write(file + ".script", c.script) : std::string();
    SimRun r = sim(expand(c.args, script, dir.string()));
    EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.err;
    // Only a part of the message is compared. For a case with no expected text the search succeeds
    // at once, so the status alone decides.
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.name << " said: " << r.err;
  }
}

// Runs one script with two dumps in it twice, first into a file and then to standard output, and
// then makes a run with no script at all.
TEST_F(AutomationSim, DumpsGoToTheFileOrToStandardOutput) {
  std::string script = write("d.script", "wait 3f\ndump\nwait 2f\ndump\n");
  std::string dumpFile = (dir / "d.jsonl").string();
  // The old line shows that a run replaces the dump file instead of adding to it: were it still
  // there, parsing it as JSON would throw.
  std::ofstream(dumpFile) << "stale line from an earlier run\n";
  SimRun toFile = sim("--script " + script + " --dump " + dumpFile);
  ASSERT_EQ(toFile.status, 0) << toFile.err;
  EXPECT_EQ(toFile.out, "");
  std::istringstream lines(read(dumpFile));
  std::vector<nlohmann::json> dumps;
  for (std::string line; std::getline(lines, line);) dumps.push_back(nlohmann::json::parse(line));
  // Guards the two index accesses below. The frames add up over the script: 3 after the first
  // wait, then 3 + 2 = 5.
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["frame"], 3);
  EXPECT_EQ(dumps[1]["frame"], 5);

  SimRun toOut = sim("--script " + script);
  ASSERT_EQ(toOut.status, 0) << toOut.err;
  // Both dumps arrive here, one to a line, and the parser takes a single document, so the text is
  // cut at the first line end.
  EXPECT_EQ(nlohmann::json::parse(toOut.out.substr(0, toOut.out.find('\n')))["frame"], 3);

  // Without a script the run plays --max-seconds and writes one final dump.
  SimRun free = sim("--max-seconds 0.5");
  ASSERT_EQ(free.status, 0) << free.err;
  // The whole output is parsed without cutting, so a second dump would make the parser throw. At
  // 60 frames a second, half a second is 30 frames.
  EXPECT_EQ(nlohmann::json::parse(free.out)["frame"], 30);
}

TEST_F(AutomationSim, TheBotPlaysAndItsSeedReproducesTheRunByteForByte) {
  // Long enough for the start-up bar (6 s) and the bot's press on play.
  const std::string args = "--bot --seed 5 --max-seconds 8";
  // The first run's dump shows that the bot got through the menu into play; the second run, with
  // the same arguments, has to repeat it.
  SimRun first = sim(args);
  ASSERT_EQ(first.status, 0) << first.err;
  nlohmann::json dump = nlohmann::json::parse(first.out);
  EXPECT_EQ(dump["frame"], 8 * 60);
  EXPECT_EQ(dump["scene"], "GamePlay");
  EXPECT_NE(dump["state"], "MainMenu") << "the bot started the level";
  // An ASSERT, because the next line takes the first element of the list.
  ASSERT_FALSE(dump["events"].empty());
  EXPECT_EQ(dump["events"][0]["name"], "level_start");
  EXPECT_GE(dump["store"]["AllLevelCount"], 1);
  EXPECT_NE(first.err.find("passline-sim bot: after"), std::string::npos) << first.err;

  SimRun again = sim(args);
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, first.out) << "the same seed gives the same dump";
  // Standard error has to match as well, so neither stream may carry anything that changes between
  // runs, such as the time of day or how long the run really took.
  EXPECT_EQ(again.err, first.err);
  // Another seed may play differently; it must still run.
  EXPECT_EQ(sim("--bot --seed 6 --max-seconds 8").status, 0);
}

// The game's results pinned: a fixed bot run reduced to one hash of its final dump. Any change
// to what the simulation does (physics, the game's rules, the bot, the level files) changes it;
// when the change is meant, pin the value the failure prints.
TEST_F(AutomationSim, AFixedBotRunEndsInThePinnedDump) {
  const std::string args = "--bot --seed 7 --max-seconds 60";
  SimRun run = sim(args);
  // Stops a failed run here with its own message; otherwise the hash of an incomplete output would
  // look like a changed simulation.
  ASSERT_EQ(run.status, 0) << run.err;
  uint64_t hash = 1469598103934665603ull;  // FNV-1a over the dump's bytes
  // The byte must be unsigned: a signed char above 127 would be widened with its sign and flip the
  // upper bits of the hash too. The multiplication is meant to wrap modulo 2^64, which unsigned
  // arithmetic defines.
  for (unsigned char c : run.out) hash = (hash ^ c) * 1099511628211ull;
  // The hash covers the text of the dump, so a field that is added, renamed or printed differently
  // changes it just as a change in play does.
  constexpr uint64_t kPinned = 0x74800d25dcd025bfull;
  char shown[32];
  // Prints the hash as a C++ literal that can be pasted over kPinned. It needs 21 characters and
  // the closing zero, which fit into the 32.
  std::snprintf(shown, sizeof shown, "0x%016llxull", static_cast<unsigned long long>(hash));
  EXPECT_EQ(hash, kPinned) << "passline-sim " << args << " ended in another state; if the change is meant, set kPinned to "
                           << shown << "\n" << run.err;
}

// The camera and the interface follow the screen's shape; on a tall phone and a landscape
// screen the bot must still win level after level, touching only the screen (a finger cannot
// draw past its edge or press a button laid out beyond it) and seeing the shot meter clear of
// the HUD, and a recording made there replays at that size.
TEST_F(AutomationSim, LevelsStayWinnableOnATallAndALandscapeScreen) {
  // The same two side lengths, once upright and once on their side. Both rounds write to the same
  // recording file, so each replays its own before the next round replaces it.
  for (const auto& [size, width, height] : {std::tuple{"540x1170", 540, 1170}, {"1170x540", 1170, 540}}) {
    const std::string rec = (dir / "shape.script").string();
    SimRun run = sim(std::string("--bot --seed 3 --max-seconds 80 --size ") + size + " --record " + rec);
    ASSERT_EQ(run.status, 0) << size << "\n" << run.err;
    nlohmann::json dump = nlohmann::json::parse(run.out);
    EXPECT_EQ(dump["screen"], (nlohmann::json{{"width", width}, {"height", height}})) << size;
    // Three wins have to fit into 80 seconds of play; the next check demands that none of the
    // levels was lost on the way.
    EXPECT_GE(dump["store"]["LevelWinNumber"], 3) << size << "\n" << run.err;
    EXPECT_EQ(run.err.find("lost"), std::string::npos) << size << "\n" << run.err;
    // These are pieces of the bot's own messages about a spot it could not touch or see. They are
    // checked for absence, so if the simulator's wording changes they must change with it, or the
    // check no longer notices anything.
    for (const char* unreachable : {"off the screen", "screen's edge", "no path to the next team-mate", "meter hidden"})
      EXPECT_EQ(run.err.find(unreachable), std::string::npos) << size << "\n" << run.err;

    // The line ends on both sides make sure that this is a whole line of the recording and not a
    // piece of another.
    EXPECT_NE(read(rec).find(std::string("\nsize ") + size + "\n"), std::string::npos) << "the recording names its size";
    // The recording's header sizes the replay's screen; a --size that differs is refused.
    SimRun replayed = sim(std::string("--script ") + rec);
    ASSERT_EQ(replayed.status, 0) << size << "\n" << replayed.err;
    EXPECT_EQ(replayed.out, run.out) << size << ": the replay ends in the very same state";
    // 768x1024 matches neither of the two recorded sizes, so both rounds must end in a refusal.
    SimRun other = sim(std::string("--script ") + rec + " --size 768x1024");
    EXPECT_EQ(other.status, 2) << size;
    EXPECT_NE(other.err.find(std::string("the script's screen is ") + size + ", --size asks for 768x1024"), std::string::npos)
        << other.err;
  }
}

// Levels that need room beside the lanes to curve a pass round the defenders, on a screen
// narrower than any common phone (a folding phone's outer screen, 408x1130 points).
TEST_F(AutomationSim, LevelsThatCurveRoundDefendersAreWonOnANarrowScreen) {
  for (const char* level : {"33", "41"}) {  // the powder keg and the mixed defence
    SimRun run = sim(std::string("--bot --seed 1 --max-seconds 60 --size 408x1130 --test-level ") + level);
    ASSERT_EQ(run.status, 0) << run.err;
    // rfind with position 0 asks whether the text starts this way. The bot's report begins with
    // "level 1" although the catalogue level asked for is 33 or 41: the first level of a run is
    // counted as 1.
    EXPECT_EQ(run.err.rfind("level 1 (", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("): won after"), std::string::npos) << "level " << level << ":\n" << run.err;
  }
}

// A simulated player of a weaker skill throws its own dice, seeded by the run: the same seed
// plays the same game, another seed another one, and since it only touches the screen its
// recording replays to the very same end.
TEST_F(AutomationSim, WeakerPlayersAreSeededAndTouchOnlyTheScreen) {
  for (const char* skill : {"beginner", "casual"}) {
    // Both skills use the same two files, and every run below with a --bot-report writes the
    // report anew, so it is read right after the run it belongs to.
    const std::string rec = (dir / "skill.script").string(), report = (dir / "skill.json").string();
    // Ends in the --bot-report flag without its value, so each use has to append the report's path
    // first and any further flags after it.
    const std::string args = std::string("--bot --bot-skill ") + skill + " --start GamePlay --max-seconds 40 --bot-report ";
    SimRun run = sim(args + report + " --seed 4 --record " + rec);
    ASSERT_EQ(run.status, 0) << skill << "\n" << run.err;
    const nlohmann::json record = nlohmann::json::parse(read(report));
    EXPECT_EQ(record["skill"], skill);
    ASSERT_FALSE(record["levels"].empty()) << run.err;
    EXPECT_EQ(record["levels"][0]["file"], "001-first-pass.json");

    // Compares what the bot said about each level, which must be the same word for word.
    EXPECT_EQ(sim(args + report + " --seed 4").err, run.err) << skill << ": the same seed plays the same";
    // The replay is started in GamePlay like the recorded run. It goes without --bot, since a
    // script and the bot exclude each other.
    SimRun replayed = sim("--start GamePlay --script " + rec);
    ASSERT_EQ(replayed.status, 0) << skill << "\n" << replayed.err;
    // Compared inside EXPECT_TRUE so that a mismatch does not print two complete dumps.
    EXPECT_TRUE(replayed.out == run.out) << skill << ": the replay ends in another state";
    bool differs = false;
    // One differing seed out of three is enough, because two seeds may happen to play alike. The
    // |= has no short cut: all three runs are made every time.
    for (const char* seed : {"5", "6", "8"}) differs |= sim(args + report + " --seed " + seed).err != run.err;
    EXPECT_TRUE(differs) << skill << ": every seed played alike";
  }
}

// Guards sweeping past barrels on every pass: the expert waits for its gaps and gets through;
// a beginner, drawing straight at once, loses now and then, and after its sixth lost try it
// gives up and the run ends there.
TEST_F(AutomationSim, ABeginnerGivesUpAfterSixLostTriesWhereTheExpertGetsThrough) {
  fs::create_directories(dir / "barrels");
  // The only level in its folder, so --test-level 1 picks it. Four of the team-mates stand with
  // barrels and five guards walk between them, alternating in direction.
  std::ofstream(dir / "barrels" / "001-barrels.json") << R"({
    "PlayAreaLength": 3, "distancebetweenplayer": 1.45, "distancebetweenopponentplayer": 1.0,
    "additionInFirstOpponentZPosition": 1.2,
    "PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true, "FieldDestroy": {"BarrelPlacement": true}},
                    {"PassPlayer": true, "FieldDestroy": {"BarrelPlacement": true}},
                    {"PassPlayer": true, "FieldDestroy": {"BarrelPlacement": true}},
                    {"PassPlayer": true, "FieldDestroy": {"BarrelPlacement": true}}, {"PenaltyKickPlayer": true}],
    "OpponentPlayersInfo": [{"GuardOpponent": true, "GuardOpponentRightDirection": true}, {"GuardOpponent": true},
                            {"GuardOpponent": true, "GuardOpponentRightDirection": true}, {"GuardOpponent": true},
                            {"GuardOpponent": true, "GuardOpponentRightDirection": true},
                            {"GoalKeeperOpponent": true}]})";
  const std::string report = (dir / "run.json").string();
  // Plays the level once at the given skill and seed, leaves the outcome in `run` and returns the
  // parsed report. Each call overwrites the same report file, so the result has to be kept as a
  // value, as the callers do.
  auto play = [&](const char* skill, int seed, SimRun& run) {
    run = sim("--levels " + (dir / "barrels").string() + " --test-level 1 --start GamePlay --max-seconds 900 --bot " +
              "--bot-levels 1 --bot-skill " + skill + " --seed " + std::to_string(seed) + " --bot-report " + report);
    return nlohmann::json::parse(read(report));
  };
  int gaveUp = 0;
  // The beginner's luck depends on the seed, so every round accepts both a win and giving up, and
  // checks that the report fits the one that happened. Giving up is demanded only once over all
  // six seeds, after the loop.
  for (int seed = 1; seed <= 6; ++seed) {
    SimRun run;
    const nlohmann::json record = play("beginner", seed, run);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto& tries = record["levels"];
    ASSERT_FALSE(tries.empty()) << run.err;
    EXPECT_LE(tries.size(), 6u) << run.err;
    // A win ends the run, so all tries but the last must be lost: with three tries, numbers 0 and
    // 1 are checked. Writing i + 1 < size avoids subtracting from an unsigned size.
    for (size_t i = 0; i + 1 < tries.size(); ++i) EXPECT_EQ(tries[i]["result"], "lost") << run.err;
    // The key has to be in every report: `record` is const, and reading an absent key from a const
    // JSON object is not defined.
    if (record["gaveUp"]) {
      ++gaveUp;
      EXPECT_EQ(tries.size(), 6u) << run.err;
      EXPECT_EQ(tries.back()["result"], "lost") << run.err;
      EXPECT_NE(run.err.find("the beginner player gave up after 6 tries"), std::string::npos) << run.err;
      // 900 seconds at 60 frames each are 54000 frames; a run that stops early has to end below
      // that.
      EXPECT_LT(nlohmann::json::parse(run.out)["frame"], 900 * 60) << "the run ends when the player gives up";
    } else {
      // A run that used up its 900 seconds with neither a win nor giving up would fail here.
      EXPECT_EQ(tries.back()["result"], "won") << "--bot-levels 1 ends the run at the first win\n" << run.err;
    }
    SimRun expertRun;
    const nlohmann::json expert = play("expert", seed, expertRun);
    // One entry means one try: the expert must win at the first attempt with every seed that the
    // beginner was given.
    ASSERT_EQ(expert["levels"].size(), 1u) << expertRun.err;
    EXPECT_EQ(expert["levels"][0]["result"], "won") << expertRun.err;
  }
  EXPECT_GT(gaveUp, 0) << "no beginner gave up: the level has become easy for them";
}

// Lanes set in the level file: a row of runners across the pitch with a gap in the middle,
// the next team-mate straight ahead beyond it. A beginner's straight pass goes through the gap
// at the first try, and the runners have walked back in their lanes.
TEST_F(AutomationSim, ARowOfRunnersInLanesLeavesAGapThatAStraightPassGoesThrough) {
  fs::create_directories(dir / "gap");
  // The runners stand at -0.15, 0.15, 0.95 and 1.25 across the pitch. The gap between 0.15 and
  // 0.95 has its middle at 0.55, exactly where the second team-mate is placed. A spacing of 0
  // between opponents puts all four in one row.
  std::ofstream(dir / "gap" / "001-gap.json") << R"({
    "PlayAreaLength": 2, "distancebetweenplayer": 1.6, "distancebetweenopponentplayer": 0,
    "additionInFirstOpponentZPosition": 0.8,
    "PlayersInfo": [{"PassPlayer": true}, {"PassPlayer": true, "XPosition": 0.55}, {"PenaltyKickPlayer": true}],
    "OpponentPlayersInfo": [{"RunningOpponent": true, "XPosition": -0.15}, {"RunningOpponent": true, "XPosition": 0.15},
                            {"RunningOpponent": true, "XPosition": 0.95}, {"RunningOpponent": true, "XPosition": 1.25},
                            {"GoalKeeperOpponent": true}]})";
  const std::string report = (dir / "gap.json").string();
  SimRun run = sim("--levels " + (dir / "gap").string() +
                   " --test-level 1 --start GamePlay --seed 2 --max-seconds 300 --bot --bot-levels 1 --bot-skill beginner "
                   "--bot-report " + report);
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json record = nlohmann::json::parse(read(report));
  // A single entry in the report is a single try, so a first pass that hit a runner and had to be
  // repeated would show here.
  ASSERT_EQ(record["levels"].size(), 1u) << run.err;
  EXPECT_EQ(record["levels"][0]["result"], "won") << run.err;
  EXPECT_EQ(record["levels"][0]["refused"], 0) << run.err;
  const nlohmann::json dump = nlohmann::json::parse(run.out);
  // In the order of the runners in the level file above; the dump's opponents are expected in that
  // same order, with the goalkeeper last and not looked at.
  const float lanes[] = {-0.15f, 0.15f, 0.95f, 1.25f};
  for (int i = 0; i < 4; ++i) {
    const auto& pos = dump["opponents"][i]["pos"];
    // The tolerance only allows for decimal places lost when a float is written to JSON and read
    // back; a real step sideways is far larger.
    EXPECT_NEAR(pos[0].get<float>(), lanes[i], 1e-5f) << "runner " << i + 1 << " stays in its lane";
    // The row started at 0.8 along the pitch, the level's additionInFirstOpponentZPosition, so a
    // smaller value means the runner has moved back towards the passer.
    EXPECT_LT(pos[2].get<float>(), 0.8f) << "runner " << i + 1 << " walked back as the ball went by";
  }
  EXPECT_NEAR(dump["players"][1]["pos"][0].get<float>(), 0.55f, 1e-5f);
}

TEST_F(AutomationSim, ProfilePrintsEveryPhaseOfTheFrameWhenTheRunEnds) {
  SimRun r = sim("--max-seconds 0.5 --profile");
  ASSERT_EQ(r.status, 0) << r.err;
  // Half a second at 60 frames a second gives the 30 frames of the heading.
  EXPECT_NE(r.err.find("frame profile: 30 frames"), std::string::npos) << r.err;
  for (const char* phase : {"fixed steps", "physics", "callbacks", "tweens", "animation", "late update", "render data"})
    EXPECT_NE(r.err.find(phase), std::string::npos) << phase;
  EXPECT_EQ(sim("--max-seconds 0.5").err.find("frame profile"), std::string::npos) << "only when asked";
}

TEST_F(AutomationSim, TheBotPlaysLevelAfterLevelAndSaysWhatHappenedInEach) {
  SimRun run = sim("--bot --seed 3 --max-seconds 80");
  ASSERT_EQ(run.status, 0) << run.err;
  nlohmann::json dump = nlohmann::json::parse(run.out);
  EXPECT_GE(dump["store"]["LevelWinNumber"], 3) << run.err;
  // Three wins with one power shot each, at 10 coins or more, make at least 30.
  EXPECT_GE(dump["store"]["Coins"], 3 * 10) << "each power shot pays at least 10 coins";
  // "coins" is looked for together with the line end, so it must close a line of the report.
  for (const char* line : {"level 1 (001-first-pass.json): won after", "level 2 (", "passes received",
                           "power shot", "coins\n"})
    EXPECT_NE(run.err.find(line), std::string::npos) << line << " in:\n" << run.err;
}

TEST_F(AutomationSim, ARecordedRunReplaysToTheSameFinalDump) {
  const std::string rec = (dir / "run.script").string();
  SimRun played = sim("--bot --seed 11 --max-seconds 14 --record " + rec);
  ASSERT_EQ(played.status, 0) << played.err;
  const std::string recording = read(rec);
  // The seed has to be the very first line of a recording; rfind with position 0 checks the
  // beginning of the text only.
  EXPECT_EQ(recording.rfind("seed 11\n", 0), 0u) << recording;
  EXPECT_NE(recording.find("\npress "), std::string::npos) << "the bot's presses are finger events";
  EXPECT_NE(recording.find("\nrelease\n"), std::string::npos);
  // "dump" and its line end are five characters. With this as the last command, the replay writes
  // its state at the point where the recorded run wrote its final dump, and the two outputs can be
  // compared whole.
  EXPECT_EQ(recording.substr(recording.size() - 5), "dump\n");

  SimRun replayed = sim("--script " + rec);
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(replayed.out, played.out) << "the replay ends in the very same state";
  // The recording carries its seed: a different --seed is refused rather than ignored.
  SimRun clash = sim("--seed 12 --script " + rec);
  EXPECT_EQ(clash.status, 2);
  EXPECT_NE(clash.err.find("seeded with 11"), std::string::npos) << clash.err;
  // Naming the seed again is fine as long as it agrees with the recording.
  EXPECT_EQ(sim("--seed 11 --script " + rec).out, played.out);
}

TEST_F(AutomationSim, StoreFileLastsAcrossRunsAndTheDefaultOneIsRemoved) {
  std::string store = (dir / "progress.db").string();
  SimRun first = sim("--store " + store + " --script " + write("w.script", "set-store Level 4\n"));
  ASSERT_EQ(first.status, 0) << first.err;
  // A new process that sets nothing itself, so the 4 can only come from the file.
  SimRun second = sim("--store " + store + " --script " + write("r.script", "expect store.Level == 4\n"));
  EXPECT_EQ(second.status, 0) << second.err;

  // The first line is the real check: had the value 9 from the first round survived anywhere, the
  // second round would stop there with status 1.
  std::string probe = write("p.script", "expect store lacks Level\nset-store Level 9\nexpect store.Level == 9\n");
  for (int run = 0; run < 2; ++run) {  // each run without --store starts empty
    SimRun r = sim("--start Empty --script " + probe);
    EXPECT_EQ(r.status, 0) << r.err;
  }
  // TMPDIR points to this folder for every run, so a store file that was not removed would still
  // lie in it.
  EXPECT_TRUE(fs::is_empty(dir / "tmp")) << "the temporary store was left behind";
}

// Three runs share one store: the first is killed with the chest open, the second must find the
// chest as it was and finish it, and the third must find nothing left to pay.
TEST_F(AutomationSim, AChestUpWhenTheProgramIsKilledIsOfferedAgainAtTheNextStart) {
  const std::string store = (dir / "progress.db").string();
  const fs::path shown = dir / "chest.dump";
  // The first win's chest, one card turned over (150 coins), then the run sits on the chest.
  const std::string up = write("up.script",
                               "wait 6.1s\nclick PlayBtn\ncall LevelComplete 0\nwait 1.6s\n"
                               "expect ui.panels has ChestDialogue\nclick ChestDialogue/8\ndump\nwait 100000s\n");
  // The dump file doubles as a signal: the script writes it right after the card is turned over
  // and then waits, so the test knows when to strike.
  const pid_t pid = simInBackground("--store " + store + " --script " + up + " --dump " + shown.string());
  ASSERT_GT(pid, 0);
  // Waits for at most 6000 times 10 ms, a minute. The size is looked at too, since the file may
  // exist before anything is in it; existence comes first because file_size throws for a missing
  // file.
  for (int i = 0; i < 6000 && (!fs::exists(shown) || fs::file_size(shown) == 0); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(fs::exists(shown)) << read(dir / "err");
  // SIGKILL cannot be caught, so the simulator gets no chance to save on its way out. What the
  // next run finds must already have been in the store.
  kill(pid, SIGKILL);
  int raw = 0;
  // Collects the child, and makes sure it is gone before the next run opens the same store.
  ASSERT_EQ(waitpid(pid, &raw, 0), pid);
  // A script that failed early would also have ended the process; only death by this very signal
  // shows that the chest was still up.
  ASSERT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == SIGKILL) << "the run ended before the kill: " << read(dir / "err");

  // The next start offers the same chest: the card already turned over stays so and pays
  // nothing more; two picks are left.
  SimRun again = sim("--store " + store + " --script " +
                     write("again.script",
                           "wait 6.1s\nexpect ui.panels has ChestDialogue\nexpect chest.count == 1\n"
                           "expect chest.opened has \"8\"\nexpect store.Coins == 150\nclick ChestDialogue/8\n"
                           "expect store.Coins == 150\nclick ChestDialogue/2\nclick ChestDialogue/5\n"
                           "expect chest.count == 3\nexpect store.Gems == 15\nclick ChestDialogue/0\n"
                           "expect store.Coins == 150\nclick ChestContinueBtn\nwait 2s\n"
                           "expect ui.panels lacks ChestDialogue\n"));
  // The script traces the purse: 150 coins on arrival and still 150 after clicking card 8 again.
  // Cards 2 and 5 bring the count to 3 and the gems to 15, and a fourth card, 0, adds nothing
  // because the picks are used up.
  ASSERT_EQ(again.status, 0) << again.err;
  // Closed, it is paid: the start after that shows the main menu alone.
  SimRun after = sim("--store " + store + " --script " +
                     write("after.script",
                           "wait 6.1s\nexpect ui.panels lacks ChestDialogue\nexpect store.Keys == 0\n"
                           "expect store.Coins == 150\n"));
  EXPECT_EQ(after.status, 0) << after.err;
}

TEST_F(AutomationSim, AStoreOfItsOwnKeepsTheRunsEventsBesideItUnlessEventsSaysElse) {
  const fs::path store = dir / "progress.db", beside = dir / "progress.db.events.jsonl", named = dir / "named.jsonl";
  // read() gives an empty text for a missing file, so this is false both when the file is not
  // there and when it holds no level start.
  auto levelStarts = [&](const fs::path& file) { return read(file).find("\"level_start\"") != std::string::npos; };
  SimRun own = sim("--start GamePlay --max-seconds 1 --store " + store.string());
  ASSERT_EQ(own.status, 0) << own.err;
  EXPECT_TRUE(levelStarts(beside)) << "the events of a run on " << store << " go beside it";
  // Without this the file from the first run would still be there and the last check could not
  // tell which run had written it.
  fs::remove(beside);
  SimRun told = sim("--start GamePlay --max-seconds 1 --store " + store.string() + " --events " + named.string());
  ASSERT_EQ(told.status, 0) << told.err;
  EXPECT_TRUE(levelStarts(named));
  EXPECT_FALSE(fs::exists(beside)) << "--events names the one file";
}

TEST_F(AutomationSim, EventsFileHoldsWhatTheDumpLists) {
  std::string events = (dir / "events.jsonl").string();
  SimRun r = sim("--start GamePlay --max-seconds 1 --events " + events);
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json dumped = nlohmann::json::parse(r.out)["events"];
  std::istringstream lines(read(events));
  std::vector<std::string> written;
  for (std::string line; std::getline(lines, line);) {
    nlohmann::json e = nlohmann::json::parse(line);
    // A line that names no service counts as analytics; lines of any other service are left out of
    // the comparison with the dump's list.
    if (e.value("service", "analytics") == "analytics") written.push_back(e["name"]);
  }
  // Two empty lists would be equal too, so the comparison below means something only when there is
  // at least one event.
  ASSERT_FALSE(dumped.empty()) << "the gameplay scene sends its level start";
  std::vector<std::string> listed;
  for (const auto& e : dumped) listed.push_back(e["name"]);
  // Compares the names in order and with repeats, so an event that is missing, doubled or out of
  // place is noticed.
  EXPECT_EQ(written, listed);
}

// Stored and scripted values at the ends of their range: every count stops at its limit (the
// sanitizer build stops the simulator at any wrap-around), and a broken value is repaired.
// The summary counts the frames played, not the engine's scaled clock: a run of 600 s with
// slow motion in it still says 600 s.
TEST(BotSummary, GivesTheSecondsAndFramesPlayed) {
  // Calls the summary function directly, without starting the simulator. 36000 frames at 60 a
  // second are 600 s although the clock given is 576.5; 15 frames are 0.25 s, expected as 0.2. The
  // last row makes sure that a long run is written out in plain digits.
  const struct {
    uint64_t frame;
    double time;
    const char* text;
  } cases[] = {{15, 0.25, "after 0.2 s (15 frames) of play"},
               {36000, 576.5, "after 600.0 s (36000 frames) of play"},
               {12000000, 200000.0, "after 200000.0 s (12000000 frames) of play"}};
  for (const auto& c : cases) {
    const std::string line = passline::summaryLine(nlohmann::json{{"frame", c.frame}, {"time", c.time}});
    EXPECT_EQ(line.rfind(c.text, 0), 0u) << line;
  }
}

TEST_F(AutomationSim, CountersFromTheStoreAndScriptsStayInRange) {
  // 2147483647 is the largest 32-bit signed number, so one more step would wrap. Three times
  // -1000000000 falls below the lowest, -2147483648, and the purse must end at 0. Level indices
  // and numbers below 1 come back as 1 after a reload. Amounts and delays that are too large are
  // refused with status 2.
  const struct {
    const char* name;
    const char* script;
    int status;
    const char* err;
  } cases[] = {
      {"level advance at the top",
       "set-store Level 2147483647\nset-store LevelIndex 2147483647\ncall NextBtn\nwait 3f\n"
       "expect store.Level == 2147483647\nexpect store.LevelIndex == 1\n", 0, ""},
      {"levels started at the top",
       "set-store AllLevelCount 2147483647\nreload\nwait 3f\nexpect store.AllLevelCount == 2147483647\n", 0, ""},
      {"levels won and passes at the top",
       "set-store LevelWinNumber 2147483647\nset-store AllLevelPassage 2147483647\ncall LevelsArrayReshuffle\n"
       "call StartGame\ncall LevelComplete 0\nwait 3f\nexpect store.LevelWinNumber == 2147483647\n"
       "expect store.AllLevelPassage == 2147483647\n", 0, ""},
      {"lowest level index",
       "set-store LevelIndex -2147483648\nreload\nwait 3f\nexpect store.LevelIndex == 1\nexpect level.index == 1\n", 0,
       ""},
      {"level number below 1",
       "set-store Level -5\nreload\nwait 3f\nexpect store.Level == 1\n"
       "expect ui.texts.GamePlayLevelNumberText == \"Level 1\"\n", 0, ""},
      {"coins and gems at the top",
       "set-store Coins 2147483647\nset-store Gems 2147483647\nreload\nwait 3f\ncall AddToCoins 5\ncall SaveCoins\n"
       "call AddToGems 5\nexpect store.Coins == 2147483647\nexpect store.Gems == 2147483647\n", 0, ""},
      {"coins at the bottom", "call AddToCoins -1000000000\ncall AddToCoins -1000000000\ncall AddToCoins -1000000000\n"
       "call SaveCoins\nexpect store.Coins == 0\n", 0, ""},
      {"an amount beyond any purse", "call AddToCoins 1e300\n", 2, "must be finite and within"},
      {"a delay of thirty thousand years", "call GameOver 1e12\n", 2, "must be finite and within"},
  };
  for (const auto& c : cases) {
    // Every case starts in GamePlay so that the operations it calls find their scene. No --store
    // is given, so no case sees the extreme values of the one before; the script file is simply
    // overwritten.
    SimRun r = sim("--start GamePlay --script " + write("limits.script", c.script));
    EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.name << " said: " << r.err;
  }
}

}  // namespace
