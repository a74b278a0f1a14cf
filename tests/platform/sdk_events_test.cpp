// Events of the analytics and social services: kept in memory in order with their
// parameters in order, and written as JSON Lines by the background writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/app/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdk/sdk_services.h"
#include "services_test_support.h"

namespace {

using namespace pl::sdk;
using pl::test::readFile;
using pl::test::TempDir;
namespace fs = std::filesystem;

// Splits the whole file at newlines. The newline ending the last record adds no empty entry, so
// size() is the number of records, and a file that cannot be opened gives an empty list.
std::vector<std::string> lines(const fs::path& file) {
  std::vector<std::string> out;
  std::istringstream in(readFile(file));
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// Mixes integers with text, in an order that is not alphabetical, so a container that sorted its
// keys would fail the comparisons.
const Params kLevelStart = {
    {"level_number", 7}, {"level_name", "7_level"}, {"level_count", 12}, {"level_loop", 1},
    {"level_diff", "easy"}, {"level_random", 0},   {"level_type", "normal"},
};

// Member order matters: the engine and settings must exist before sdk is built from them.
// Destruction runs in reverse, so dir goes last and the folder is still there while the engine
// shuts down.
struct SdkFixture : ::testing::Test {
  TempDir dir;
  std::unique_ptr<pl::Engine> engine = std::make_unique<pl::Engine>();
  pl::Settings settings = [] {
    pl::Settings s;
    // Installation then chooses no file by itself; a test that wants files names the place with
    // writeEventsToFolder or writeEventsToFile.
    s.writeEventFiles = false;
    return s;
  }();
  SdkServices sdk = installSdkServices(*engine, settings, nullptr);
};

TEST_F(SdkFixture, EventsAreKeptInOrderWithParametersInOrderAndStamped) {
  sdk.analytics.logEvent("level_start", kLevelStart);
  // Moves the frame count from 0 to 1, so the event before it is stamped 0 and those after it 1.
  engine->frame(1.0f / 60);
  sdk.analytics.logEvent("rate_us", {{"show_reason", "new_player"}, {"rate_result", 5}});
  sdk.analytics.logEvent("spin", {{"speed", 2.5}});
  sdk.social.logAppEvent("level_start", kLevelStart);

  const auto& ev = sdk.analytics.events();
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].name, "level_start");
  EXPECT_EQ(ev[0].params, kLevelStart);
  EXPECT_EQ(ev[0].frame, 0u);
  EXPECT_EQ(ev[1].name, "rate_us");
  EXPECT_EQ(ev[1].params, (Params{{"show_reason", "new_player"}, {"rate_result", 5}}));
  EXPECT_EQ(ev[1].frame, 1u);
  EXPECT_EQ(ev[2].params[0].value, ParamValue(2.5));
  ASSERT_EQ(sdk.social.events().size(), 1u);
  EXPECT_EQ(sdk.social.events()[0].params, kLevelStart);

  // The dump form keeps the game's order of keys, not an alphabetical one.
  EXPECT_EQ(toJson(ev[0]).dump(),
            R"({"name":"level_start","params":{"level_number":7,"level_name":"7_level","level_count":12,)"
            R"("level_loop":1,"level_diff":"easy","level_random":0,"level_type":"normal"},"frame":0,"time":0.0})");
}

TEST_F(SdkFixture, EventsWithoutANameAreRefused) {
  // The log is shared by the whole process; clearing it keeps lines from earlier tests out of the
  // checks below.
  pl::log::clearLines();
  sdk.analytics.logEvent("", {{"a", 1}});
  sdk.social.logAppEvent("");
  EXPECT_TRUE(sdk.analytics.events().empty());
  EXPECT_TRUE(sdk.social.events().empty());
  EXPECT_TRUE(pl::log::contains("Analytics: an event without a name was dropped"));
  EXPECT_TRUE(pl::log::contains("Social: an app event without a name was dropped"));
}

TEST_F(SdkFixture, EachServiceWritesItsOwnFileInTheFolder) {
  sdk.writeEventsToFolder(dir.path());
  sdk.analytics.logEvent("level_start", kLevelStart);
  // Sends an event of its own, named kActivateApp, which is the single line expected in
  // social.jsonl.
  sdk.social.activate();
  sdk.analytics.logEvent("level_finish", {{"result", "win"}, {"progress", 100}});
  // The writer works in the background, so the files can be compared only after this.
  sdk.flush();

  const auto analytics = lines(dir.path() / "analytics.jsonl");
  ASSERT_EQ(analytics.size(), 2u);
  // Searches the raw text because nlohmann::json sorts object keys when it parses, which would
  // hide a wrong order.
  EXPECT_NE(analytics[0].find(R"("level_number":7,"level_name":"7_level","level_count":12)"), std::string::npos)
      << analytics[0];
  const auto first = nlohmann::json::parse(analytics[0]);
  EXPECT_EQ(first["service"], "analytics");
  EXPECT_EQ(first["name"], "level_start");
  EXPECT_EQ(nlohmann::json::parse(analytics[1])["params"]["result"], "win");
  const auto social = lines(dir.path() / "social.jsonl");
  ASSERT_EQ(social.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(social[0])["name"], Social::kActivateApp);
}

TEST_F(SdkFixture, OneFileForAllKeepsTheSendingOrderAcrossServices) {
  const fs::path file = dir.path() / "events.jsonl";
  sdk.writeEventsToFile(file);
  for (int i = 0; i < 50; ++i) {
    sdk.analytics.logEvent("a", {{"i", i}});
    sdk.social.logAppEvent("s", {{"i", i}});
  }
  // Adds one event after the loop's 100, at index 100, which makes 101 lines.
  sdk.attribution.start("SecretDevKey0000000000");
  sdk.flush();
  const auto all = lines(file);
  ASSERT_EQ(all.size(), 101u);
  for (int i = 0; i < 50; ++i) {
    const auto a = nlohmann::json::parse(all[2 * i]), s = nlohmann::json::parse(all[2 * i + 1]);
    EXPECT_EQ(a["service"], "analytics");
    EXPECT_EQ(a["params"]["i"], i);
    EXPECT_EQ(s["service"], "social");
    EXPECT_EQ(s["params"]["i"], i);
  }
  EXPECT_EQ(nlohmann::json::parse(all[100])["service"], "attribution");
  EXPECT_EQ(readFile(file).find("SecretDevKey"), std::string::npos) << "the developer key is never written";
}

TEST_F(SdkFixture, MemoryKeepsTheLatestEventsAndTheFileKeepsThemAll) {
  const fs::path file = dir.path() / "events.jsonl";
  sdk.writeEventsToFile(file);
  // Goes 500 past what memory holds, so events 0 to 499 are pushed out and event 500 becomes the
  // oldest one kept.
  const int sent = static_cast<int>(EventService::kEventsKept) + 500;
  for (int i = 0; i < sent; ++i) sdk.analytics.logEvent("e", {{"i", i}});
  sdk.flush();
  const auto& kept = sdk.analytics.events();
  ASSERT_EQ(kept.size(), EventService::kEventsKept);
  EXPECT_EQ(kept.front().params, (Params{{"i", 500}})) << "the oldest leave memory first";
  EXPECT_EQ(kept.back().params, (Params{{"i", sent - 1}}));
  // Counts what was sent, including events that have already left memory.
  EXPECT_EQ(sdk.analytics.sentCount(), static_cast<uint64_t>(sent));
  const auto all = lines(file);
  ASSERT_EQ(all.size(), static_cast<size_t>(sent));
  EXPECT_EQ(nlohmann::json::parse(all.front())["params"]["i"], 0);
}

// Sessions append to one file for ever: it stays below its cap, with one older file beside
// it, so a player's disk holds at most twice the cap whatever the game sends.
TEST_F(SdkFixture, AnEventsFileIsCappedAndKeepsOneOlderFile) {
  const fs::path file = dir.path() / "events.jsonl";
  sdk.writeEventsToFile(file);
  const std::string pad(200, 'p');
  sdk.analytics.logEvent("e", {{"i", 0}, {"pad", pad}});
  // Without this flush the size read next might not include the first line.
  sdk.flush();
  const auto lineBytes = fs::file_size(file);
  // Three caps' worth: the file is moved aside twice, the older one replaced once.
  const int sent = static_cast<int>(3 * EventWriter::kMaxFileBytes / lineBytes);
  // Starts at 1 because event 0 was sent to measure a line; the last index is therefore sent - 1.
  for (int i = 1; i < sent; ++i) sdk.analytics.logEvent("e", {{"i", i}, {"pad", pad}});
  sdk.flush();
  EXPECT_LE(fs::file_size(file), EventWriter::kMaxFileBytes);
  EXPECT_LE(fs::file_size(file.string() + ".1"), EventWriter::kMaxFileBytes);
  EXPECT_FALSE(fs::exists(file.string() + ".2"));
  const auto newest = lines(file);
  ASSERT_FALSE(newest.empty());
  EXPECT_EQ(nlohmann::json::parse(newest.back())["params"]["i"], sent - 1) << "the newest events are kept";
  const auto older = lines(file.string() + ".1");
  // Consecutive numbers across the two files show that moving the file aside neither lost nor
  // repeated an event.
  EXPECT_EQ(nlohmann::json::parse(older.back())["params"]["i"].get<int>() + 1,
            nlohmann::json::parse(newest.front())["params"]["i"].get<int>())
      << "the older file ends where the newer begins";
}

// --events names a file: its folder is the player's to make, not the game's.
TEST_F(SdkFixture, AnEventsFileInAMissingFolderIsRefusedAndNoFolderIsMade) {
  const fs::path file = dir.path() / "no" / "such" / "events.jsonl";
  sdk.writeEventsToFile(file);
  // Cleared after the file is named, so the message expected below has to come from the attempt to
  // write.
  pl::log::clearLines();
  sdk.analytics.logEvent("e", {});
  sdk.flush();
  EXPECT_TRUE(pl::log::contains("Events file '" + file.string() + "' cannot be written (No such file or directory)"));
  // Looks at the topmost missing folder, so even a partly made path would be noticed.
  EXPECT_FALSE(fs::exists(dir.path() / "no"));
}

TEST_F(SdkFixture, AFileThatCannotBeWrittenIsLoggedOnceAndEventsStayInMemory) {
  // A regular file in the middle of the path stops even root, whom folder permissions would not.
  pl::test::writeFile(dir.file("blocker"), "x");
  sdk.writeEventsToFolder(dir.path() / "blocker");  // a file where the folder should be
  pl::log::clearLines();
  for (int i = 0; i < 5; ++i) {
    sdk.analytics.logEvent("e", {{"i", i}});
    // Flushing in each round makes separate write attempts; logging every failure would leave more
    // than the one error expected below.
    sdk.flush();
  }
  EXPECT_EQ(sdk.analytics.events().size(), 5u);
  ASSERT_EQ(pl::log::errors().size(), 1u);
  EXPECT_TRUE(pl::log::contains("Events file '" + (dir.path() / "blocker" / "analytics.jsonl").string() +
                                "' cannot be written"));
}

TEST_F(SdkFixture, TextThatIsNotUtf8StillGivesValidJsonLines) {
  sdk.writeEventsToFolder(dir.path());
  // The bytes ff and fe never occur in UTF-8, and nlohmann's dump() throws on them unless told to
  // replace or ignore them.
  sdk.analytics.logEvent("bad", {{"text", std::string("ab\xff\xfe")}});
  // Shows that the writer carries on after the bad text.
  sdk.analytics.logEvent("after", {});
  sdk.flush();
  const auto written = lines(dir.path() / "analytics.jsonl");
  ASSERT_EQ(written.size(), 2u);
  // With exceptions off, a parse failure gives a discarded value, so the assertion can print the
  // offending line.
  const auto first = nlohmann::json::parse(written[0], nullptr, false);
  ASSERT_FALSE(first.is_discarded()) << written[0];
  EXPECT_EQ(first["name"], "bad");
  EXPECT_EQ(nlohmann::json::parse(written[1])["name"], "after");
}

TEST_F(SdkFixture, TearingDownTheEngineWritesOutWhatIsQueued) {
  sdk.writeEventsToFolder(dir.path());
  for (int i = 0; i < 200; ++i) sdk.analytics.logEvent("e", {{"i", i}, {"pad", std::string(100, 'p')}});
  // The engine owns the services that sdk refers to, so sdk.analytics must not be used after this
  // line.
  engine.reset();  // no flush: the services' shared writer finishes on its way out
  const auto written = lines(dir.path() / "analytics.jsonl");
  ASSERT_EQ(written.size(), 200u);
  EXPECT_EQ(nlohmann::json::parse(written[199])["params"]["i"], 199);
}

TEST(SdkInstall, SettingsChooseWhereEventsGo) {
  TempDir dir;
  // The cases show the precedence: eventsFile wins over eventsFolder, and with both empty the
  // events go to the user data folder, provided an AppServices was passed.
  struct Case {
    const char* name;
    bool write;
    std::string file, folder;
    bool withApp;
    // Must be listed in sorted order, since the found paths are sorted before the comparison.
    std::vector<std::string> expectedFiles;  // relative to dir
  } const cases[] = {
      {"off", false, dir.file("one.jsonl"), dir.file("f"), true, {}},
      {"one-file", true, dir.file("one.jsonl"), dir.file("f"), true, {"one.jsonl"}},
      {"folder", true, "", dir.file("f"), true, {"f/analytics.jsonl", "f/social.jsonl"}},
      {"user-data", true, "", "", true, {"data/analytics.jsonl", "data/social.jsonl"}},
      {"no-app", true, "", "", false, {}},
  };
  for (const Case& c : cases) {
    // The cases share one folder, so files left by the previous case would be counted here.
    // Removing a path that does not exist is no error.
    fs::remove_all(dir.file("f"));
    fs::remove_all(dir.file("data"));
    fs::remove(dir.file("one.jsonl"));
    pl::Settings s;
    s.writeEventFiles = c.write;
    s.eventsFile = c.file;
    s.eventsFolder = c.folder;
    s.userDataDir = dir.file("data");
    pl::Engine engine;
    // Added even for "no-app", where only the pointer is withheld: that case expects no files
    // although userDataDir is set.
    pl::AppServices& app = engine.addSystem<pl::AppServices>(s);
    SdkServices sdk = installSdkServices(engine, s, c.withApp ? &app : nullptr);
    EXPECT_EQ(engine.system<Analytics>(), &sdk.analytics);
    sdk.analytics.logEvent("x");
    sdk.social.logAppEvent("y");
    sdk.flush();
    std::vector<std::string> found;
    for (auto& e : fs::recursive_directory_iterator(dir.path()))
      if (e.path().extension() == ".jsonl") found.push_back(fs::relative(e.path(), dir.path()).string());
    // Directory iteration has no specified order.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, c.expectedFiles) << c.name;
  }
}

}  // namespace
