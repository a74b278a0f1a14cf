// The three ad formats in the window: each is drawn over the game, and the full-screen ones
// close under a finger on their buttons once closing is allowed.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace pl::test {
namespace {

#ifdef PASSLINE_APP

namespace fs = std::filesystem;

// A lost level at level 5 after ten wins: retry shows an interstitial; skip level a rewarded video.
const char* kLostLevel = R"(wait 6.1s
set-store Level 5
set-store LevelWinNumber 10
reload
wait 2f
click PlayBtn
call GameOver 0
wait 2f
)";

struct Format {
  const char* name;
  std::string show;   // script that leaves the format on screen
  std::string close;  // script that closes it with the finger, then checks
  int x, y;           // a pixel of the format (540x960 window)
  int r, g, b;        // its colour
};

class AdFormatsInTheWindow : public ::testing::TestWithParam<Format> {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("passline-ad-window-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the window offscreen on a script; the exit status, or -2 when there is no GL here.
  int run(const std::string& text, const std::string& extra, std::string& out) {
    const fs::path script = dir / "ads.script", log = dir / "out.txt";
    std::ofstream(script) << text;
    fs::remove(dir / "progress.db");
    std::string cmd = std::string("env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + PASSLINE_APP +
                      " --mute --store " + (dir / "progress.db").string() + " --script " + script.string() + " " +
                      extra + " > " + log.string() + " 2>&1";
    int raw = std::system(cmd.c_str());
    std::ifstream in(log);
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return status == 3 ? -2 : status;
  }

  fs::path dir;
};

TEST_P(AdFormatsInTheWindow, IsDrawnOverTheGameAndClosesUnderAFinger) {
  const Format& f = GetParam();
  const fs::path png = dir / "shot.png";
  std::string out;
  int status = run(f.show, "--screenshot " + png.string() + " --frames 100000", out);
  if (status == -2) GTEST_SKIP() << "no offscreen GL here: " << out;
  ASSERT_EQ(status, 0) << out;
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &n, 3);
  ASSERT_NE(pixels, nullptr);
  ASSERT_EQ(w, 540);
  const unsigned char* p = pixels + (f.y * w + f.x) * 3;
  EXPECT_NEAR(p[0], f.r, 6);
  EXPECT_NEAR(p[1], f.g, 6);
  EXPECT_NEAR(p[2], f.b, 6);
  stbi_image_free(pixels);

  if (f.close.empty()) return;
  // A screenshot run draws every frame without waiting out real time.
  ASSERT_EQ(run(f.show + f.close, "--screenshot " + png.string() + " --frames 100000", out), 0) << out;
}

// The close button sits at (490, 60) and the skip button at (470, 60) of a 540x960 window.
const Format kFormats[] = {
    {"Interstitial", std::string(kLostLevel) + "click RetryBtn\nwait 1s\nexpect ads.fullScreen == true\n",
     "press 490 60\nrelease\nwait 2f\nexpect ads.fullScreen == true\n"  // not yet: 2 s first
     "wait 1.1s\npress 490 60\nwait 1f\nrelease\nwait 2f\nexpect ads.fullScreen == false\nexpect state == MainMenu\n",
     20, 940, 6, 12, 28},
    {"RewardedVideoSkipped", std::string(kLostLevel) + "click GameOverSkipLevelBtn\nwait 1s\nexpect ads.fullScreen == true\n",
     "press 470 60\nwait 1f\nrelease\nwait 2f\nexpect ads.fullScreen == false\nexpect store.Level == 5\n", 20, 940, 0, 0,
     0},
    {"RewardedVideoWatched", std::string(kLostLevel) + "click GameOverSkipLevelBtn\nwait 5.2s\n",
     "press 490 60\nwait 1f\nrelease\nwait 2f\nexpect ads.fullScreen == false\nexpect store.Level == 6\n", 20, 940, 0, 0,
     0},
    {"Banner", "wait 6.1s\nclick PlayBtn\nwait 1s\nexpect ads.banner == true\n", "", 5, 955, 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Formats, AdFormatsInTheWindow, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

#endif

}  // namespace
}  // namespace pl::test
