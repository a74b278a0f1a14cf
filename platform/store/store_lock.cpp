#include "platform/store/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

namespace pl {
namespace {

struct HeldLock {
  int fd = -1;
  pid_t owner = 0;  // a forked child inherits the table but not the lock
  ~HeldLock() {
    // Closing any descriptor of a file drops this process's POSIX locks on it, SQLite's
    // included; the last store of the file closes its connection before this runs.
    if (fd >= 0) close(fd);
  }
};

using FileId = std::pair<dev_t, ino_t>;

std::map<FileId, std::weak_ptr<HeldLock>>& heldLocks() {
  static std::map<FileId, std::weak_ptr<HeldLock>> locks;
  return locks;
}

// The table is the process's, and engines on threads of their own (simulated players) open
// stores at the same time.
std::mutex& heldLocksMutex() {
  static std::mutex m;
  return m;
}

}  // namespace

std::shared_ptr<void> lockStoreFile(const std::string& path, bool exclusive, std::string& reason) {
  // Look the file up before opening it: a second descriptor, once closed, would drop the
  // POSIX locks that SQLite holds on the file in this process.
  struct stat st{};
  if (stat(path.c_str(), &st) != 0) {
    reason = std::strerror(errno);
    return nullptr;
  }
  const std::lock_guard<std::mutex> guard(heldLocksMutex());
  auto& locks = heldLocks();
  const FileId id{st.st_dev, st.st_ino};
  if (auto it = locks.find(id); it != locks.end())
    if (auto held = it->second.lock(); held && held->owner == getpid()) return held;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    reason = std::strerror(errno);
    return nullptr;
  }
  if (flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
    reason = errno == EWOULDBLOCK ? "another run of the game is using it" : std::strerror(errno);
    close(fd);
    return nullptr;
  }
  auto held = std::make_shared<HeldLock>();
  held->fd = fd;
  held->owner = getpid();
  locks[id] = held;
  return held;
}

}  // namespace pl
