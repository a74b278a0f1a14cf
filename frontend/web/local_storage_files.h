#pragma once
// Files kept in the page's localStorage, as the file mirror of the saved-progress store.
// localStorage is written synchronously, so a value is kept once the store's call returns,
// and survives a reload, a closed tab and a killed page. Each file is one entry under its
// path (base64), a few kilobytes for a progress store: far below the browser's quota.
#include <string>
#include <string_view>

#include "platform/store/file_mirror.h"

namespace pl {

class LocalStorageFiles : public FileMirror {
 public:
  // Writes every kept file back into the page's memory file system; the number of files,
  // or -1 when the page has no localStorage (private modes may refuse it).
  int restore();
  bool save(const std::string& path, std::string_view bytes) override;
  void remove(const std::string& path) override;

  static constexpr const char* kKeyPrefix = "passline:file:";
};

}  // namespace pl
