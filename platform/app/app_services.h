#pragma once
// Application services the game asks the machine for: network reachability, opening a web
// page, the package identifier and its store page, running in the background, the screen
// orientation and the folder for the user's data.
//
// Opening a page really starts a program only when launching is on (Settings::launchUrls,
// off by default); tests and the simulator keep it off and read openedUrls() instead.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/settings.h"
#include "platform/core/engine.h"

namespace pl {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class AppServices : public EngineSystem {
 public:
  explicit AppServices(Settings settings = {});
  ~AppServices() override;
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

  const Settings& settings() const { return settings_; }

  // A short buzz where the device has a vibration motor: the front end says how (a phone's
  // browser through its Vibration API); without one a request does nothing. Every request
  // is counted, so tests see what was asked.
  void vibrate(int milliseconds);
  void setVibrator(std::function<void(int)> vibrator) { vibrator_ = std::move(vibrator); }
  int vibrationCount() const { return vibrationCount_; }
  int lastVibration() const { return lastVibration_; }  // milliseconds; 0 before the first

  // The device's "reduce motion" preference (a browser's prefers-reduced-motion), as the
  // front end reads it; off where the machine has no such setting.
  bool systemReducedMotion() const { return systemReducedMotion_; }
  void setSystemReducedMotion(bool on) { systemReducedMotion_ = on; }

  bool networkReachable() const { return networkReachable_; }
  void setNetworkReachable(bool on) { networkReachable_ = on; }  // the script's `network on|off`

  // Opens an http or https address in the desktop's browser (or only records it, when
  // launching is off). Other addresses are refused with a warning; returns whether accepted.
  bool openUrl(std::string_view url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }  // accepted, in order
  bool launchUrls() const { return launchUrls_; }
  void setLaunchUrls(bool on) { launchUrls_ = on; }
  void waitForOpeners();  // blocks until every started opener program has ended

  const std::string& packageIdentifier() const { return settings_.packageIdentifier; }
  std::string storeAddress() const { return settings_.storePage(); }  // the app's store page

  bool runInBackground() const { return runInBackground_; }
  void setRunInBackground(bool on) { runInBackground_ = on; }
  ScreenOrientation orientation() const { return orientation_; }
  void setOrientation(ScreenOrientation o) { orientation_ = o; }

  // The folder for progress and event files, made on first use. Settings::userDataDir, else
  // defaultUserDataDir(); setUserDataDir overrides both.
  const std::filesystem::path& userDataDir();
  void setUserDataDir(std::filesystem::path dir);
  static std::filesystem::path defaultUserDataDir();  // $XDG_DATA_HOME/passline or ~/.local/share/passline
  std::filesystem::path storeFile();                  // Settings::storeFile, else progress.db in userDataDir()

  void endOfFrame() override;  // collects opener programs that have ended

 private:
  void reapOpeners(bool wait);

  Settings settings_;
  std::function<void(int)> vibrator_;
  int vibrationCount_ = 0, lastVibration_ = 0;
  bool networkReachable_ = true;
  bool systemReducedMotion_ = false;
  bool launchUrls_ = false;
  bool runInBackground_ = true;
  ScreenOrientation orientation_ = ScreenOrientation::Portrait;
  std::vector<std::string> openedUrls_;
  std::vector<pid_t> openers_;
  std::filesystem::path userDataDir_;
  bool userDataDirMade_ = false;
};

}  // namespace pl
