#pragma once
// The built simulator run over a level folder of the test's own, as a designer or a script
// would: a temporary folder with levels/ in it, and what each run printed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#ifndef PASSLINE_SIM
#error "PASSLINE_SIM (the simulator's path) is set by tests/scripts/CMakeLists.txt"
#endif

namespace passline::testing {

// A start on the main menu by a player who has seen every idea's card, then the first pass,
// drawn to team player 2 by number.
inline constexpr const char* kFirstPassByNumber = R"(set-store IntroRunner 1
set-store IntroGuard 1
set-store IntroBarrel 1
set-store IntroSpring 1
set-store IntroHurdle 1
set-store IntroCurve 1
wait 6.5s
click PlayBtn
wait 60f
press-on 1
wait 1f
move-on 2 0 -0.5
wait 1f
move-on 2
wait 2f
release
)";

class SimFolder : public ::testing::Test {
 protected:
  struct Result {
    int status = -1;
    std::string out, err;
  };
  std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / ("sim_folder_" + std::to_string(::getpid()));
  std::string levels() const { return (dir / "levels").string(); }
  void SetUp() override {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "levels");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void writeLevel(const std::string& name, const std::string& text) { std::ofstream(dir / "levels" / name) << text; }

  Result sim(const std::string& args) {
    const std::string cmd = "'" PASSLINE_SIM "' " + args + " >'" + (dir / "out").string() + "' 2>'" +
                            (dir / "err").string() + "'";
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read("out"), read("err")};
  }
  // Plays a script over this folder's levels.
  Result play(const std::string& script) {
    std::ofstream(dir / "run.script") << script;
    return sim("--levels '" + levels() + "' --script '" + (dir / "run.script").string() + "'");
  }

 private:
  std::string read(const char* name) const {
    std::ifstream f(dir / name);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
};

}  // namespace passline::testing
