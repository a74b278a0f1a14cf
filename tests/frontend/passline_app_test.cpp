// The passline program: screenshots, timed frames, scripts in the window, a bad command line,
// and what it does without a display.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/audio_system.h"

namespace pl::test {
namespace {

#ifdef PASSLINE_APP

namespace fs = std::filesystem;

// The status stays -1 when the program did not exit normally, so it matches none of the codes the
// tests expect.
struct Outcome {
  int status = -1;
  std::string out;  // standard output and error together
};

// Each test starts the real program through the shell, inside a temporary folder that lives as
// long as the test. The process id in the folder's name keeps test processes running side by side
// out of each other's files.
class PasslineApp : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("passline-app-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the program with an environment prefix and arguments; the store is a fresh file.
  Outcome run(const std::string& env, const std::string& args) {
    const fs::path log = dir / "out.txt";
    // The prefix goes to the env command, so it can remove variables with -u as well as set them.
    // The log redirection comes before 2>&1; the other way round, error output would miss the
    // file.
    std::string cmd = "env " + env + " " + PASSLINE_APP + " --store " + (dir / "progress.db").string() + " " + args +
                      " > " + log.string() + " 2>&1";
    int raw = std::system(cmd.c_str());
    Outcome r;
    // std::system returns a wait status, not the exit code: on Linux an exit with 3 arrives as
    // 768, and WEXITSTATUS turns it back into 3.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(log);
    std::stringstream ss;
    ss << in.rdbuf();
    r.out = ss.str();
    return r;
  }
  // GTEST_SKIP only leaves the function it stands in, so the reason is stored here and each caller
  // must test skip before it looks at the status.
  Outcome runOffscreen(const std::string& args) {
    Outcome r = run("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy", args);
    if (r.status == 3) skip = "no offscreen GL here: " + r.out;
    return r;
  }
  // Every call overwrites the same file, so a script must have been run before the next one is
  // written.
  std::string script(const std::string& text) {
    const fs::path p = dir / "test.script";
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the program opens it.
    std::ofstream(p) << text;
    return p.string();
  }

  fs::path dir;
  // Empty as long as no offscreen run has ended with status 3.
  std::string skip;
};

TEST_F(PasslineApp, WritesAScreenshotOfTheWindowSize) {
  struct Case {
    std::string size;
    int w, h;
  };
  // The empty size passes no option at all, so the first case checks the default window.
  for (const Case& c : {Case{"", 540, 960}, Case{"--size 300x500", 300, 500}}) {
    const fs::path png = dir / "shot.png";
    Outcome r = runOffscreen("--demo --screenshot " + png.string() + " --frames 3 " + c.size);
    if (!skip.empty()) GTEST_SKIP() << skip;
    ASSERT_EQ(r.status, 0) << r.out;
    int w = 0, h = 0, n = 0;
    ASSERT_TRUE(stbi_info(png.string().c_str(), &w, &h, &n)) << "no PNG written";
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    // Without this, the second case could find the first one's picture and hide a missing write.
    fs::remove(png);
  }
}

TEST_F(PasslineApp, StartGamePlayStartsInPlayAndAStoreOfItsOwnKeepsTheDataFolderClean) {
  const fs::path home = dir / "data-home", dump = dir / "run.dump";
  fs::create_directories(home);
  // Both variables point at the same empty folder, while the store and the outputs go beside it in
  // dir, so anything found there was written outside the given paths.
  Outcome r = run("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME=" + home.string() +
                      " HOME=" + home.string(),
                  "--mute --start GamePlay --screenshot " + (dir / "shot.png").string() + " --frames 10 --dump " +
                      dump.string());
  if (r.status == 3) GTEST_SKIP() << "no offscreen GL here: " << r.out;
  ASSERT_EQ(r.status, 0) << r.out;
  std::ifstream in(dump);
  std::string line;
  std::getline(in, line);
  EXPECT_NE(line.find("\"state\":\"GamePlay\""), std::string::npos) << line.substr(0, 200);
  EXPECT_TRUE(fs::is_empty(home)) << "something was written to the user's data folder";
  EXPECT_TRUE(fs::exists(dir / "progress.db.events.jsonl"));
}

TEST_F(PasslineApp, BenchFramesPrintsTheMedianAndP95) {
  Outcome r = runOffscreen("--demo --bench-frames 5");
  if (!skip.empty()) GTEST_SKIP() << skip;
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("median"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("p95"), std::string::npos) << r.out;
}

TEST_F(PasslineApp, ScriptsPlayInTheWindowWithTheirExitStatus) {
  struct Case {
    const char* what;
    std::string text;
    int status;
  };
  // The expected codes tell the outcomes apart: 0 when every expectation holds, 1 when one fails,
  // 2 when the script itself is refused.
  const Case cases[] = {
      {"a click that counts", "wait 2f\nclick DemoBtn\nwait 1f\nexpect ui.texts.CoinText == \"1260\"\n", 0},
      {"a press and release of the finger on the button",
       "wait 2f\npress 270 790\nwait 2f\nrelease\nwait 2f\nexpect ui.texts.CoinText == \"1260\"\n", 0},
      {"a failed expectation", "wait 1f\nexpect ui.texts.CoinText == \"1300\"\n", 1},
      {"a bad script", "jump 3\n", 2},
  };
  for (const Case& c : cases) {
    Outcome r = runOffscreen("--demo --script " + script(c.text));
    if (!skip.empty()) GTEST_SKIP() << skip;
    EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.out;
  }
}

#ifdef PASSLINE_SIM
// A bot's run in the window, recorded, plays again in the simulator to the very same state:
// a player's odd moment in the window becomes a file that reproduces it.
TEST_F(PasslineApp, ARecordedRunInTheWindowReplaysInTheSimulatorByteForByte) {
  const fs::path rec = dir / "run.script", windowDump = dir / "window.json", simDump = dir / "sim.json";
  Outcome r = runOffscreen("--bot --seed 21 --frames 1500 --mute --screenshot " + (dir / "end.png").string() +
                           " --record " + rec.string() + " --dump " + windowDump.string());
  if (!skip.empty()) GTEST_SKIP() << skip;
  ASSERT_EQ(r.status, 0) << r.out;
  std::ifstream recording(rec);
  std::string first;
  std::getline(recording, first);
  // The recording carries its own seed, which is why the simulator below is given none.
  EXPECT_EQ(first, "seed 21");

  const std::string cmd = std::string(PASSLINE_SIM) + " --script " + rec.string() + " --dump " + simDump.string() +
                          " > " + (dir / "sim.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  auto text = [](const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  const std::string inWindow = text(windowDump);
  // Checked before the comparison, since two empty or uneventful dumps would be equal too.
  ASSERT_NE(inWindow.find("\"LevelWinNumber\":1"), std::string::npos) << "the bot won a level in the window";
  EXPECT_EQ(text(simDump), inWindow);
}
#endif

// A whole level as the sound card hears it: SDL's disk driver writes the device's stream (32-bit
// floats) to a file while the first level is played from its first pass to the goal in real time.
TEST_F(PasslineApp, AFullLevelSoundsWithoutASampleClipped) {
  const fs::path raw = dir / "sound.raw";
  // The script's path is relative, so the test has to run from the folder that holds tests/.
  const Outcome r = run("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + raw.string(),
                        "--script tests/scripts/pass_and_shoot.script");
  if (r.status == 3) GTEST_SKIP() << "no offscreen GL here: " << r.out;
  ASSERT_EQ(r.status, 0) << r.out;
  if (!fs::exists(raw)) GTEST_SKIP() << "this SDL has no disk audio driver: " << r.out;
  std::ifstream in(raw, std::ios::binary);
  // The size is in bytes: a file of 4,000 bytes gives 1,000 floats.
  std::vector<float> samples(fs::file_size(raw) / sizeof(float));
  in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
  ASSERT_GT(samples.size(), 44100u * 10) << "ten seconds and more of sound";
  size_t clipped = 0, heard = 0;
  float peak = 0;
  for (float v : samples) {
    peak = std::max(peak, std::fabs(v));
    if (std::fabs(v) >= 0.999f) ++clipped;
    if (std::fabs(v) > 0.05f) ++heard;
  }
  EXPECT_EQ(clipped, 0u) << "samples at full scale";
  // The small allowance covers float rounding at the ceiling.
  EXPECT_LE(peak, AudioSystem::kLimiterCeiling + 1e-5f);
  // A silent file would pass both checks above; this one makes it fail.
  EXPECT_GT(heard, 44100u) << "the level's kicks, crowd and goal were heard";
}

TEST_F(PasslineApp, RefusesABadCommandLine) {
  // These go through run, so a status of 3 fails the test instead of skipping it: the arguments
  // must be refused with 2.
  for (const char* args : {"--size 10x10", "--size big", "--frames 0", "--bench-frames 3 --screenshot x.png",
                           "--first-frame --screenshot x.png", "--first-frame --bench-frames 3",
                           "--bot --bot-skill wizard"}) {
    Outcome r = run("SDL_VIDEODRIVER=offscreen", args);
    EXPECT_EQ(r.status, 2) << args << "\n" << r.out;
  }
}

TEST_F(PasslineApp, WithoutADisplayItSaysSoAndExitsNonZero) {
  // The first case names a driver without a real display; the second leaves SDL to choose with no
  // X11 or Wayland display named.
  for (const char* env : {"SDL_VIDEODRIVER=dummy", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"}) {
    Outcome r = run(env, "--demo --mute");
    EXPECT_EQ(r.status, 3) << env << "\n" << r.out;
    EXPECT_NE(r.out.find("no display"), std::string::npos) << env << "\n" << r.out;
  }
}

#endif

}  // namespace
}  // namespace pl::test
