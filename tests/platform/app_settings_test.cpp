// Deployment settings: the layers, bad values in files and in the environment, and that no
// secret reaches the log or the printable form.
#include <gtest/gtest.h>
#include <stdlib.h>


#include "platform/app/settings.h"
#include "platform/core/log.h"
#include "services_test_support.h"

namespace {

using pl::Settings;
using pl::test::EnvVar;
using pl::test::writeFile;

// Checks how Settings is filled in layers: built-in defaults, a base file, a user file, then the
// environment. A value that is refused is logged by name and leaves the earlier one in place,
// while a file that can't be parsed applies nothing. Many tests compare redacted() with that of a
// default object to show that nothing changed, and search the log for a marker text to show that
// no refused value leaked. The two keys here have the 86 characters an accepted SDK key has.
const std::string kSdkKey(86, 'k');
// Also 86 characters, 85 + 1, but different from the first key so that an override shows; the
// underscore at the end must be accepted.
const std::string kOtherSdkKey = std::string(85, 'Q') + "_";

bool logHasWarningsOrErrors() { return !pl::log::errors().empty(); }

TEST(AppSettings, TheShippedFileLoadsCleanly) {
  pl::log::clearLines();
  Settings s;
  EXPECT_TRUE(s.loadFile(std::string(PASSLINE_SOURCE_DIR) + "/data/settings.toml", true));
  EXPECT_FALSE(logHasWarningsOrErrors()) << pl::log::errors().front();
  // The shipped file has to supply both keys.
  EXPECT_FALSE(s.adSdkKey.empty());
  EXPECT_FALSE(s.attributionDevKey.empty());
  EXPECT_FALSE(s.launchUrls) << "the shipped defaults must never start a browser";
}

TEST(AppSettings, EachLayerOverridesTheOneBefore) {
  pl::test::TempDir dir;
  // Each setting is present in a different set of layers, so every check below isolates one step
  // of the order. Latency is in all three and goes from 1 to 2.5 to 0.25.
  writeFile(dir.file("base.toml"),
            "[ads]\nsdk_key = \"" + kSdkKey + "\"\nrewarded_unit = \"00000000000000aa\"\n"
            "[app]\npackage_id = \"com.base.game\"\nlaunch_urls = false\n[social]\nlatency = 1\n");
  writeFile(dir.file("user.toml"), "[app]\npackage_id = \"com.user.game\"\n[social]\nlatency = 2.5\n");
  // The variables must be set before load() and stay alive through it. Their names are the prefix,
  // the section and the key in capitals: app.launch_urls becomes PASSLINE_APP_LAUNCH_URLS.
  EnvVar key("PASSLINE_ADS_SDK_KEY", kOtherSdkKey.c_str());
  // The environment carries only text, so words such as "on" count as a flag here; in a file,
  // quoted text is refused for a flag.
  EnvVar launch("PASSLINE_APP_LAUNCH_URLS", "on");
  EnvVar latency("PASSLINE_SOCIAL_LATENCY", "0.25");

  const Settings s = Settings::load(dir.file("base.toml"), dir.file("user.toml"));
  EXPECT_EQ(s.rewardedAdUnit, "00000000000000aa");  // base only
  EXPECT_EQ(s.packageIdentifier, "com.user.game");  // user over base
  EXPECT_EQ(s.adSdkKey, kOtherSdkKey);              // environment over base
  EXPECT_TRUE(s.launchUrls);
  EXPECT_DOUBLE_EQ(s.socialLatency, 0.25);          // environment over user over base
  EXPECT_EQ(s.interstitialAdUnit, "");              // built-in default
}

struct BadValue {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  const char* toml;
  pl::Err expected;
  // The quotes belong to the searched text: without them, app.package would also be found inside
  // app.package_id.
  const char* key;  // the setting the line names
};

// Several rows break one rule at a time. The ad unit has the right 16 characters but the wrong
// letters, and the dev key has 22 like the accepted one further down, so its dash is what gets it
// refused. The marker SECRETVALUE sits in values that must not be echoed.
const BadValue kBadValues[] = {
    {"FlagAsText", "[app]\nlaunch_urls = \"yes\"\n", pl::Err::SettingsRefused, "'app.launch_urls'"},
    {"TextAsNumber", "[app]\npackage_id = 12\n", pl::Err::SettingsRefused, "'app.package_id'"},
    {"NegativeLatency", "[attribution]\nlatency = -1.0\n", pl::Err::SettingsRefused, "'attribution.latency'"},
    {"LatencyAsText", "[social]\nlatency = \"fast\"\n", pl::Err::SettingsRefused, "'social.latency'"},
    {"ShortSdkKey", "[ads]\nsdk_key = \"SECRETVALUE\"\n", pl::Err::SettingsRefused, "'ads.sdk_key'"},
    {"UpperCaseAdUnit", "[ads]\nbanner_unit = \"SECRETVALUEABCDE\"\n", pl::Err::SettingsRefused, "'ads.banner_unit'"},
    {"DevKeyWithDash", "[attribution]\ndev_key = \"SECRETVALUE-0000000000\"\n", pl::Err::SettingsRefused, "'attribution.dev_key'"},
    {"StoreNotWeb", "[app]\nstore_address = \"ftp://SECRETVALUE\"\n", pl::Err::SettingsRefused, "'app.store_address'"},
    {"UnknownKey", "[app]\npackage = \"x\"\n", pl::Err::SettingsUnknownKey, "'app.package'"},
    {"NotASection", "launch_urls = true\n", pl::Err::SettingsNotASection, "'launch_urls'"},
};

class AppSettingsBadValue : public ::testing::TestWithParam<BadValue> {};

TEST_P(AppSettingsBadValue, IsLoggedWithFileAndKeyAndTheDefaultStays) {
  pl::test::TempDir dir;
  const std::string file = dir.file("bad.toml");
  writeFile(file, GetParam().toml);
  pl::log::clearLines();
  Settings s;
  // One bad value doesn't fail the file: loading still returns true, and only that setting is
  // skipped.
  EXPECT_TRUE(s.loadFile(file, true));
  EXPECT_TRUE(pl::log::contains("'" + file + "'")) << "names the file";
  EXPECT_TRUE(pl::log::has(GetParam().expected));
  EXPECT_TRUE(pl::log::contains(GetParam().key));
  EXPECT_FALSE(pl::log::contains("SECRETVALUE")) << "a refused value is never echoed";
  const Settings defaults;
  EXPECT_EQ(s.redacted(), defaults.redacted()) << "nothing changed";
}

// Names each case after its row instead of its index, so a failure can be recognised from the test
// name.
INSTANTIATE_TEST_SUITE_P(Kinds, AppSettingsBadValue, ::testing::ValuesIn(kBadValues),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AppSettings, AFileThatIsNotTomlIsReportedWithItsLineAndAppliesNothing) {
  pl::test::TempDir dir;
  const std::string file = dir.file("broken.toml");
  writeFile(file, "[app]\npackage_id = \"com.half.done\"\nlaunch_urls = tru e\n");
  pl::log::clearLines();
  Settings s;
  EXPECT_FALSE(s.loadFile(file, true));
  EXPECT_TRUE(pl::log::has(pl::Err::SettingsSyntax));
  EXPECT_TRUE(pl::log::contains("line 3"));
  EXPECT_EQ(s.packageIdentifier, Settings().packageIdentifier);
}

TEST(AppSettings, AMissingFileIsAnErrorOnlyWhenRequired) {
  pl::test::TempDir dir;
  pl::log::clearLines();
  Settings s;
  EXPECT_FALSE(s.loadFile(dir.file("none.toml"), false));
  // Has to come before the next load, which logs an error on purpose; the log is not cleared in
  // between.
  EXPECT_FALSE(logHasWarningsOrErrors());
  EXPECT_FALSE(s.loadFile(dir.file("none.toml"), true));
  EXPECT_TRUE(pl::log::has(pl::Err::SettingsMissing));
  EXPECT_TRUE(pl::log::contains("'" + dir.file("none.toml") + "'"));
  // The path exists but can't be read as a file, which has its own error id, apart from a missing
  // one.
  EXPECT_FALSE(s.loadFile(dir.path(), true)) << "a folder is not a settings file";
  EXPECT_TRUE(pl::log::has(pl::Err::SettingsUnreadable));
}

TEST(AppSettings, BadEnvironmentValuesNameTheVariableAndAreIgnored) {
  const std::pair<const char*, const char*> vars[] = {
      {"PASSLINE_APP_LAUNCH_URLS", "maybe"},
      {"PASSLINE_ATTRIBUTION_LATENCY", "0.5s"},
      {"PASSLINE_ADS_INTERSTITIAL_UNIT", "SECRETVALUE"},
  };
  for (auto& [name, value] : vars) {
    // Lives for one pass of the loop, so each variable is tried alone and the log can only be
    // about that one.
    EnvVar v(name, value);
    pl::log::clearLines();
    Settings s;
    // Applied straight to the defaults, with no file involved, so the comparison below shows the
    // effect of the variable alone.
    s.applyEnvironment();
    EXPECT_TRUE(pl::log::has(pl::Err::SettingsEnvRefused)) << name;
    EXPECT_TRUE(pl::log::contains(name)) << name;
    EXPECT_FALSE(pl::log::contains("SECRETVALUE"));
    EXPECT_EQ(s.redacted(), Settings().redacted()) << name;
  }
}

TEST(AppSettings, ThePrintableFormHidesEverySecret) {
  Settings s;
  // The fields are set directly, so no file or environment check stands between these values and
  // the printed form.
  s.adSdkKey = kSdkKey;
  s.interstitialAdUnit = "0123456789abcdef";
  s.attributionDevKey = "DevKey0000000000000000";
  s.packageIdentifier = "com.secret.game";
  s.userDataDir = "/data/passline";
  const std::string text = s.redacted();
  // The package identifier is hidden along with the keys and ad units.
  for (const std::string& secret : {kSdkKey, s.interstitialAdUnit, s.attributionDevKey, s.packageIdentifier})
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  // A hidden value shows only its length, enough to tell a cut-off key from a whole one, while an
  // empty setting is shown as unset.
  EXPECT_NE(text.find("ads.sdk_key = <set, 86 characters>"), std::string::npos);
  EXPECT_NE(text.find("ads.banner_unit = <unset>"), std::string::npos);
  // The data folder is no secret and is printed in full.
  EXPECT_NE(text.find("app.user_data_dir = \"/data/passline\""), std::string::npos);
}

// Every {package} mark is replaced, as the row with two of them shows; an address without the mark
// comes back unchanged.
TEST(AppSettings, TheStorePageCarriesThePackageIdentifier) {
  const struct {
    const char* address;
    const char* page;
  } cases[] = {
      {"https://store.example.com/apps/{package}", "https://store.example.com/apps/com.a.b"},
      {"https://s.example.com/?id={package}&ref={package}", "https://s.example.com/?id=com.a.b&ref=com.a.b"},
      {"https://s.example.com/fixed", "https://s.example.com/fixed"},
  };
  for (auto& c : cases) {
    Settings s;
    s.packageIdentifier = "com.a.b";
    s.storeAddress = c.address;
    EXPECT_EQ(s.storePage(), c.page);
  }
}

}  // namespace
