#pragma once
// Deployment settings: the SDK keys and ad units, the package identifier, the store page,
// and the engine's own places and switches. Read in layers, each overriding the one before:
// built-in defaults, data/settings.toml, an optional user file, then environment variables.
//
// Environment: [section] key = value is overridden by PASSLINE_<SECTION>_<KEY>, upper case,
// e.g. [ads] sdk_key -> PASSLINE_ADS_SDK_KEY, [app] launch_urls -> PASSLINE_APP_LAUNCH_URLS.
// Booleans take 1/0, true/false, yes/no, on/off.
//
// A bad value (wrong type, wrong form) is logged with its file and key, never its text, and
// the previous layer's value stays; a refused ad key or ad unit is cleared instead, so that a
// deployment whose own value is wrong runs with ads off rather than on a placeholder. The ad, attribution and package values are deployment
// secrets: nothing prints them; redacted() is the printable form.
#include <filesystem>
#include <string>

namespace pl {

struct Settings {
  // [ads]
  std::string adSdkKey;            // sdk_key: 86 letters, digits, '-' or '_'
  std::string interstitialAdUnit;  // interstitial_unit: 16 lowercase hex digits
  std::string rewardedAdUnit;      // rewarded_unit
  std::string bannerAdUnit;        // banner_unit
  std::string adFill = "fill";     // fill: how the local ad service answers loads: fill, nofill or fail
  double adLatency = 0.5;          // latency: seconds until the local ad service answers
  // [attribution]
  std::string attributionDevKey;     // dev_key: 22 letters and digits
  double attributionLatency = 0.5;   // latency: seconds until the conversion data answers
  // [social]
  double socialLatency = 0.2;  // latency: seconds until initialisation completes
  // [app]
  std::string packageIdentifier = "com.example.passline";                // package_id
  std::string storeAddress = "https://store.example.com/apps/{package}";  // store_address; {package} is replaced
  std::string userDataDir;           // user_data_dir: empty for XDG_DATA_HOME/passline or ~/.local/share/passline
  bool launchUrls = false;           // launch_urls: really start the desktop's opener for openUrl
  std::string urlOpener = "xdg-open";  // url_opener: the program given the URL as its only argument
  bool runInBackground = true;       // run_in_background
  // [store]
  std::string storeFile;  // file: empty for progress.db in the user data folder
  // [events]
  bool writeEventFiles = false;  // write: append the SDK services' events to JSON Lines files (the shipped file turns it on)
  std::string eventsFolder;     // folder: empty for the user data folder
  std::string eventsFile;       // file: one file for the events of every service, instead of the folder

  // Applies one TOML file over the current values. A missing file is an error when required
  // and a note otherwise; false when the file was missing, unreadable or not valid TOML.
  bool loadFile(const std::filesystem::path& file, bool required);
  void applyEnvironment();  // the PASSLINE_<SECTION>_<KEY> variables that are set

  std::string storePage() const;  // storeAddress with the package identifier put in
  std::string redacted() const;   // every setting, one per line, secrets shown as set or unset

  // The layers in order: base file (required), user file (optional, skipped when empty),
  // environment.
  static Settings load(const std::filesystem::path& baseFile, const std::filesystem::path& userFile = {});
  // $XDG_CONFIG_HOME/passline/settings.toml, or ~/.config/passline/settings.toml.
  static std::filesystem::path defaultUserFile();
};

}  // namespace pl
