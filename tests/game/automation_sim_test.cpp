// passline-sim as a caller sees it: exit status, messages, dumps, the store across runs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#ifndef PASSLINE_SIM
#error "PASSLINE_SIM (the simulator's path) is set by tests/scripts/CMakeLists.txt"
#endif

namespace {

namespace fs = std::filesystem;

struct SimRun {
  int status = -1;
  std::string out, err;
};

class AutomationSim : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) / ("automation_sim_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "tmp");
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string write(const std::string& name, const std::string& text) {
    fs::path p = dir / name;
    std::ofstream(p) << text;
    return p.string();
  }
  static std::string read(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  // Runs the simulator with its temporary files under our own folder.
  SimRun sim(const std::string& args) {
    std::string cmd = "TMPDIR='" + (dir / "tmp").string() + "' '" PASSLINE_SIM "' --levels '" PASSLINE_SOURCE_DIR
                      "/data/levels' " + args + " >'" +
                      (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
    int raw = std::system(cmd.c_str());
    SimRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = read(dir / "out");
    r.err = read(dir / "err");
    return r;
  }

  fs::path dir;
};

struct Case {
  const char* name;
  const char* script;  // null: no script file
  const char* args;    // {script} stands for the script's path, {dir} for the test folder
  int status;
  const char* err;  // a part of standard error; empty for none expected
};

std::string expand(std::string s, const std::string& script, const std::string& dir) {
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
      {"unavailable command", "ads fill\n", "--script {script}", 2, "no ad service"},
      {"click on nothing", "click NoSuchBtn\n", "--script {script}", 1, "no object named 'NoSuchBtn'"},
      {"unknown operation", "call NoSuchOperation\n", "--script {script}", 2, "no operation 'NoSuchOperation'"},
      {"operation short of numbers", "call GameOver\n", "--script {script}", 2, "takes 1 number(s), got 0"},
      {"operation before its scene", "call NextBtn\n", "--script {script}", 1, "not in this scene"},
      {"missing script", nullptr, "--script {dir}/absent.script", 2, "--script"},
      {"unknown flag", nullptr, "--no-such-flag", 2, "no-such-flag"},
      {"bad number", nullptr, "--seed many", 2, "--seed"},
      {"negative seconds", nullptr, "--max-seconds -1", 2, "--max-seconds: must not be negative"},
      {"negative test level", nullptr, "--test-level -2 --max-seconds 0", 2, "--test-level: counts from 1"},
      {"script and bot", "wait 1f\n", "--script {script} --bot", 2, "excludes"},
      {"unknown start scene", nullptr, "--start Nowhere --max-seconds 0", 2, "unknown scene 'Nowhere'"},
      {"unwritable dump", nullptr, "--dump {dir}/no/such/dir/d.jsonl --max-seconds 0", 2, "cannot write the dump file"},
      {"no levels", nullptr, "--levels {dir}/no-levels --max-seconds 0", 2, "no usable level"},
      {"bad settings file", "[[[ not toml", "--settings {dir}/bad_settings_file.script --max-seconds 0", 2, "--settings"},
      {"help", nullptr, "--help", 0, ""},
  };
  for (const Case& c : cases) {
    std::string file = std::string(c.name);
    for (char& ch : file)
      if (ch == ' ') ch = '_';
    std::string script = c.script ? write(file + ".script", c.script) : std::string();
    SimRun r = sim(expand(c.args, script, dir.string()));
    EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.name << " said: " << r.err;
  }
}

TEST_F(AutomationSim, DumpsGoToTheFileOrToStandardOutput) {
  std::string script = write("d.script", "wait 3f\ndump\nwait 2f\ndump\n");
  std::string dumpFile = (dir / "d.jsonl").string();
  std::ofstream(dumpFile) << "stale line from an earlier run\n";
  SimRun toFile = sim("--script " + script + " --dump " + dumpFile);
  ASSERT_EQ(toFile.status, 0) << toFile.err;
  EXPECT_EQ(toFile.out, "");
  std::istringstream lines(read(dumpFile));
  std::vector<nlohmann::json> dumps;
  for (std::string line; std::getline(lines, line);) dumps.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["frame"], 3);
  EXPECT_EQ(dumps[1]["frame"], 5);

  SimRun toOut = sim("--script " + script);
  ASSERT_EQ(toOut.status, 0) << toOut.err;
  EXPECT_EQ(nlohmann::json::parse(toOut.out.substr(0, toOut.out.find('\n')))["frame"], 3);

  // Without a script the run plays --max-seconds and writes one final dump.
  SimRun free = sim("--max-seconds 0.5");
  ASSERT_EQ(free.status, 0) << free.err;
  EXPECT_EQ(nlohmann::json::parse(free.out)["frame"], 30);
}

TEST_F(AutomationSim, TheBotPlaysAndItsSeedReproducesTheRunByteForByte) {
  // Long enough for the start-up bar (6 s) and the bot's press on play.
  const std::string args = "--bot --seed 5 --max-seconds 8";
  SimRun first = sim(args);
  ASSERT_EQ(first.status, 0) << first.err;
  nlohmann::json dump = nlohmann::json::parse(first.out);
  EXPECT_EQ(dump["frame"], 8 * 60);
  EXPECT_EQ(dump["scene"], "GamePlay");
  EXPECT_NE(dump["state"], "MainMenu") << "the bot started the level";
  ASSERT_FALSE(dump["events"].empty());
  EXPECT_EQ(dump["events"][0]["name"], "level_start");
  EXPECT_GE(dump["store"]["AllLevelCount"], 1);
  EXPECT_NE(first.err.find("passline-sim bot: after"), std::string::npos) << first.err;

  SimRun again = sim(args);
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, first.out) << "the same seed gives the same dump";
  EXPECT_EQ(again.err, first.err);
  // Another seed may play differently; it must still run.
  EXPECT_EQ(sim("--bot --seed 6 --max-seconds 8").status, 0);
}

TEST_F(AutomationSim, StoreFileLastsAcrossRunsAndTheDefaultOneIsRemoved) {
  std::string store = (dir / "progress.db").string();
  SimRun first = sim("--store " + store + " --script " + write("w.script", "set-store Level 4\n"));
  ASSERT_EQ(first.status, 0) << first.err;
  SimRun second = sim("--store " + store + " --script " + write("r.script", "expect store.Level == 4\n"));
  EXPECT_EQ(second.status, 0) << second.err;

  std::string probe = write("p.script", "expect store lacks Level\nset-store Level 9\nexpect store.Level == 9\n");
  for (int run = 0; run < 2; ++run) {  // each run without --store starts empty
    SimRun r = sim("--start Empty --script " + probe);
    EXPECT_EQ(r.status, 0) << r.err;
  }
  EXPECT_TRUE(fs::is_empty(dir / "tmp")) << "the temporary store was left behind";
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
    if (e.value("service", "analytics") == "analytics") written.push_back(e["name"]);
  }
  ASSERT_FALSE(dumped.empty()) << "the gameplay scene sends its level start";
  std::vector<std::string> listed;
  for (const auto& e : dumped) listed.push_back(e["name"]);
  EXPECT_EQ(written, listed);
}

}  // namespace
