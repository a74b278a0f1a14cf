#include "platform/app/app_services.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/core/log.h"

extern char** environ;

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
// In the web page the browser opens the address in a new tab; there is no program to start.
EM_JS(void, pl_open_in_browser_tab, (const char* url), {
  window.open(UTF8ToString(url), "_blank", "noopener");
});
#endif

namespace pl {
namespace {

// Why an address is refused, or nullptr when it may be opened. Only web pages are opened:
// the opener would happily run "file:" or custom-scheme handlers too.
const char* refusal(std::string_view url) {
  if (url.size() > 4096) return "it is longer than 4096 characters";
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return "it holds spaces or control characters";
  const size_t colon = url.find("://");
  if (colon == std::string_view::npos) return "it is not an http or https address";
  std::string scheme(url.substr(0, colon));
  for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https") return "it is not an http or https address";
  const std::string_view rest = url.substr(colon + 3);
  if (rest.empty() || rest.front() == '/') return "it names no host";
  return nullptr;
}

}  // namespace

AppServices::AppServices(Settings settings)
    : settings_(std::move(settings)),
      launchUrls_(settings_.launchUrls),
      runInBackground_(settings_.runInBackground) {}

AppServices::~AppServices() { reapOpeners(false); }

void AppServices::vibrate(int milliseconds) {
  if (milliseconds <= 0) return;
  ++vibrationCount_;
  lastVibration_ = milliseconds;
  if (vibrator_) vibrator_(milliseconds);
}

bool AppServices::openUrl(std::string_view url) {
  if (const char* why = refusal(url)) {
    // The address itself stays out of the log: it may be a deployment value.
    log::warn(Err::OpenUrlRefused, "openUrl: refused an address because {}", why);
    return false;
  }
  openedUrls_.emplace_back(url);
  if (!launchUrls_) return true;

  // The address goes to the opener as one argument, with no shell in between, so nothing in
  // it is ever interpreted.
#if defined(__EMSCRIPTEN__)
  pl_open_in_browser_tab(std::string(url).c_str());
  return true;
#endif
  std::string program = settings_.urlOpener;
  std::string argument(url);
  char* argv[] = {program.data(), argument.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    log::error(Err::OpenUrlCannotStart, "openUrl: cannot start the opener '{}': {}", program, std::strerror(rc));
    return true;
  }
  openers_.push_back(pid);
  return true;
}

void AppServices::reapOpeners(bool wait) {
  auto ended = [wait](pid_t pid) {
    int status = 0;
    pid_t r;
    do {
      r = waitpid(pid, &status, wait ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    return r != 0;  // ended, or no longer ours to wait for
  };
  openers_.erase(std::remove_if(openers_.begin(), openers_.end(), ended), openers_.end());
}

void AppServices::waitForOpeners() { reapOpeners(true); }

void AppServices::endOfFrame() {
  if (!openers_.empty()) reapOpeners(false);
}

std::filesystem::path AppServices::defaultUserDataDir() {
  // XDG base directories: a relative XDG_DATA_HOME is invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "passline";
  if (const char* home = std::getenv("HOME"); home && home[0])
    return std::filesystem::path(home) / ".local" / "share" / "passline";
  log::warn(Err::NoHomeFolder, "Neither XDG_DATA_HOME nor HOME is set; keeping user data in the temporary folder");
  return std::filesystem::temp_directory_path() / "passline";
}

void AppServices::setUserDataDir(std::filesystem::path dir) {
  userDataDir_ = std::move(dir);
  userDataDirMade_ = false;
}

const std::filesystem::path& AppServices::userDataDir() {
  if (userDataDir_.empty())
    userDataDir_ = settings_.userDataDir.empty() ? defaultUserDataDir() : std::filesystem::path(settings_.userDataDir);
  if (!userDataDirMade_) {
    userDataDirMade_ = true;  // one attempt and one message, not one per call
    std::error_code ec;
    std::filesystem::create_directories(userDataDir_, ec);
    if (ec)
      log::error(Err::UserDataDirFailed,
                 "User data folder '{}' cannot be made: {}", userDataDir_.string(), ec.message());
  }
  return userDataDir_;
}

std::filesystem::path AppServices::storeFile() {
  if (!settings_.storeFile.empty()) return settings_.storeFile;
  return userDataDir() / "progress.db";
}

}  // namespace pl
