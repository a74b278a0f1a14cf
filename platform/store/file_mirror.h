#pragma once
// Keeps a copy of SQLite's files somewhere other than the file system they live on. Used where
// files do not outlast the program (the web page's memory file system): every file under a
// folder is copied, whole, to a mirror each time SQLite syncs it, and dropped from the mirror
// when SQLite deletes it. A store's commit syncs its journal, then its database, so the mirror
// always holds what a disk would hold after a crash at that point, and the next run recovers
// from it as from a disk. The mirror's file layer offers no shared memory, so SQLite keeps a
// rollback journal instead of a write-ahead log (whose commits are not synced one by one).
#include <string>
#include <string_view>

namespace pl {

class FileMirror {
 public:
  virtual ~FileMirror() = default;
  // Holds `bytes` as the whole content of `path`; false when it could not (the sync fails).
  virtual bool save(const std::string& path, std::string_view bytes) = 0;
  virtual void remove(const std::string& path) = 0;
};

// Makes the mirroring file layer SQLite's default for files under `folder` (an absolute path
// ending in '/'); other files pass through untouched. One mirror at a time; false when SQLite
// refused the layer.
bool installFileMirror(FileMirror& mirror, std::string folder);
bool fileMirrorInstalled();
// Whether the installed mirror copies this file (it lies under the mirror's folder).
bool fileMirrorCovers(const std::string& path);
// Puts SQLite's own file layer back as the default.
void removeFileMirror();

}  // namespace pl
