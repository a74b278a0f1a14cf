/*
 * Makes a uniquely named folder for the store and deletes it, with its contents, when the object
 * is destroyed.
 */
#include "apps/passline-sim/temp_store.h"

#include <stdlib.h>

#include <cstring>
#include <system_error>

#include "platform/core/log.h"

namespace pl::sim {

TempStoreDir::~TempStoreDir() {
  if (dir_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
  if (ec) log::warn("could not remove the temporary store folder {}: {}", dir_.string(), ec.message());
}

std::string TempStoreDir::create() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "passline-sim-XXXXXX").string();
  // mkdtemp writes the real name over the X's in place; dir_ is set only once that succeeds, so
  // the destructor removes nothing after a failure.
  if (!mkdtemp(pattern.data())) {
    log::error("cannot make a temporary folder for the store under {}: {}", base.string(), std::strerror(errno));
    return {};
  }
  dir_ = pattern;
  return (dir_ / "progress.db").string();
}

}  // namespace pl::sim
