// Application services: which addresses are opened and how the opener is started, and
// where the user's data goes.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>


#include "platform/app/app_services.h"
#include "platform/core/log.h"
#include "services_test_support.h"

namespace {

using pl::AppServices;
using pl::Settings;
namespace fs = std::filesystem;

using pl::test::EnvVar;

// Checks what AppServices does with an address and where it puts the user's files. Address tests
// look at three results of openUrl: its return value, the log and the list of opened addresses;
// one of them starts a real script to see the argument it receives. Folder tests point settings or
// environment variables into a temporary folder and then look at the disk. The log is shared, so
// tests that read it clear it just before the call they check.
TEST(AppServicesUrl, OnlyWebAddressesAreAcceptedAndRecordedInOrder) {
  const struct {
    const char* url;
    bool accepted;
  } cases[] = {
      {"https://store.example.com/apps/com.example.passline", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/Page", true},
      {"ftp://example.com/file", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"", false},
      {"https://", false},
      {"https:///path-only", false},
      {"https://exa mple.com", false},
      {"https://example.com/\nsecond-line", false},
  };
  // One object takes the whole table, so the final list shows both the order and that refused
  // addresses left no entry.
  AppServices app;
  std::vector<std::string> expected;
  for (auto& c : cases) {
    // Cleared for each row, or the line from one refused address would still be found when a later
    // one is checked.
    pl::log::clearLines();
    EXPECT_EQ(app.openUrl(c.url), c.accepted) << c.url;
    if (c.accepted) expected.push_back(c.url);
    EXPECT_EQ(pl::log::has(pl::Err::OpenUrlRefused), !c.accepted) << c.url;
  }
  EXPECT_EQ(app.openedUrls(), expected);
}

TEST(AppServicesUrl, LaunchingIsOffUnlessTurnedOn) {
  EXPECT_FALSE(AppServices().launchUrls());
  Settings s;
  s.launchUrls = true;
  AppServices on(s);
  EXPECT_TRUE(on.launchUrls());
}

TEST(AppServicesUrl, TheOpenerGetsTheAddressAsOneUninterpretedArgument) {
  pl::test::TempDir dir;
  const std::string opener = dir.file("opener.sh");
  // The script writes its argument count and first argument to a file beside itself. An address
  // split into words would raise the count above 1.
  pl::test::writeFile(opener, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/got\"\n");
  // The opener is started as a program, so it needs the execute permission.
  chmod(opener.c_str(), 0755);
  Settings s;
  s.launchUrls = true;
  s.urlOpener = opener;
  AppServices app(s);
  // A shell would expand, split or chain these; the opener must see them as written.
  const std::string url = "https://example.com/?q=$(touch${IFS}pwned)&x=`id`;echo|cat>'\"*";
  ASSERT_TRUE(app.openUrl(url));
  // The opener is a separate process; reading before it ends could find no file or only part of
  // one.
  app.waitForOpeners();
  EXPECT_EQ(pl::test::readFile(dir.file("got")), "1\n" + url + "\n");
  // A command run from the address would create its file in the working directory, so both the
  // script's folder and the test's own are checked.
  EXPECT_FALSE(fs::exists(dir.file("pwned")));
  EXPECT_FALSE(fs::exists("pwned"));
}

TEST(AppServicesUrl, AMissingOpenerIsLoggedAndTheAddressStillCounts) {
  Settings s;
  s.launchUrls = true;
  s.urlOpener = "/nonexistent/passline-opener";
  AppServices app(s);
  pl::log::clearLines();
  // Acceptance depends on the address alone: a failed start is logged, but the call still returns
  // true and the address is recorded.
  EXPECT_TRUE(app.openUrl("https://example.com"));
  EXPECT_TRUE(pl::log::has(pl::Err::OpenUrlCannotStart));
  EXPECT_TRUE(pl::log::contains("'/nonexistent/passline-opener'"));
  EXPECT_EQ(app.openedUrls().size(), 1u);
}

TEST(AppServicesInfo, PackageStorePageAndFlagsComeFromSettings) {
  Settings s;
  s.packageIdentifier = "com.test.passline";
  s.storeAddress = "https://store.example.com/details?id={package}";
  s.runInBackground = false;
  AppServices app(s);
  EXPECT_EQ(app.packageIdentifier(), "com.test.passline");
  // The {package} mark in the configured address is replaced by the package identifier.
  EXPECT_EQ(app.storeAddress(), "https://store.example.com/details?id=com.test.passline");
  EXPECT_FALSE(app.runInBackground());
  EXPECT_EQ(app.orientation(), pl::ScreenOrientation::Portrait);
  EXPECT_TRUE(app.networkReachable());
  app.setNetworkReachable(false);
  EXPECT_FALSE(app.networkReachable());
}

TEST(AppServicesDataDir, FollowsXdgThenHomeAndIsMadeOnFirstUse) {
  pl::test::TempDir dir;
  // These strings must outlive the table, which holds only pointers into them.
  const std::string xdg = dir.file("xdg"), home = dir.file("home");
  const struct {
    // nullptr means the variable has no value. A relative path is passed over in the same way, as
    // the XDG rules require, and HOME decides.
    const char* xdgValue;
    const char* homeValue;
    fs::path expected;
  } cases[] = {
      {xdg.c_str(), home.c_str(), fs::path(xdg) / "passline"},
      {nullptr, home.c_str(), fs::path(home) / ".local/share/passline"},
      {"relative/ignored", home.c_str(), fs::path(home) / ".local/share/passline"},
  };
  for (auto& c : cases) {
    // Both variables are set before the object is made and last for one pass, so no row sees the
    // values of another.
    EnvVar x("XDG_DATA_HOME", c.xdgValue);
    EnvVar h("HOME", c.homeValue);
    AppServices app;
    EXPECT_EQ(AppServices::defaultUserDataDir(), c.expected);
    EXPECT_EQ(app.userDataDir(), c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected));
    EXPECT_EQ(app.storeFile(), c.expected / "progress.db");
  }
}

TEST(AppServicesDataDir, SettingsAndTheSetterOverrideTheDefault) {
  pl::test::TempDir dir;
  Settings s;
  s.userDataDir = dir.file("from-settings");
  AppServices app(s);
  EXPECT_EQ(app.userDataDir(), dir.file("from-settings"));
  // Neither "set" nor "later" exists yet, so the missing parent has to be made too.
  app.setUserDataDir(dir.file("set/later"));
  EXPECT_EQ(app.userDataDir(), dir.file("set/later"));
  EXPECT_TRUE(fs::is_directory(dir.file("set/later")));

  s.storeFile = dir.file("elsewhere.db");
  // A store file named in the settings wins over the one inside the data folder.
  EXPECT_EQ(AppServices(s).storeFile(), dir.file("elsewhere.db"));
}

TEST(AppServicesDataDir, AFolderThatCannotBeMadeIsLoggedOnce) {
  pl::test::TempDir dir;
  // A plain file where a parent folder is needed makes creation fail even for a root user, whom
  // permissions would not stop.
  pl::test::writeFile(dir.file("file"), "x");
  AppServices app;
  app.setUserDataDir(dir.file("file") + "/data");
  pl::log::clearLines();
  app.userDataDir();
  // The second call must add no line: a failure is reported once, not on each use.
  app.userDataDir();
  EXPECT_EQ(pl::log::errors().size(), 1u);
  EXPECT_TRUE(pl::log::has(pl::Err::UserDataDirFailed));
  EXPECT_TRUE(pl::log::contains("'" + dir.file("file") + "/data'"));
}

}  // namespace
