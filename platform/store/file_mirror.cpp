/*
 * Puts a layer between SQLite and its default file layer. Every operation is forwarded to the real
 * layer, and files under the chosen folder are also marked when they change. A sync or close of a
 * marked file reads it back whole and gives it to the mirror, and a delete drops the copy. The
 * mirror is only written to here: reads and existence checks are answered by the real files. One
 * process-wide state holds the real layer, the mirror and the folder, so installing has to come
 * before opening a database that should be copied.
 */
#include "platform/store/file_mirror.h"

#include <sqlite3.h>

#include <cstring>
#include <string>
#include <vector>

namespace pl {
namespace {

constexpr const char* kVfsName = "passline-mirror";

// SQLite keeps a pointer to vfs, not a copy, so this must stay at one address while registered;
// the static in state() provides that.
struct MirrorState {
  sqlite3_vfs vfs{};
  sqlite3_vfs* real = nullptr;
  FileMirror* mirror = nullptr;
  std::string folder;
  bool registered = false;
};

MirrorState& state() {
  static MirrorState s;
  return s;
}

// SQLite allocates szOsFile bytes per open file; the real layer's file follows this header
// (aligned for its 64-bit fields).
struct alignas(8) MirroredFile {
  // Must stay the first member: SQLite hands back a sqlite3_file pointer, and cast() takes it for
  // the whole struct.
  sqlite3_file base;
  const char* path;  // SQLite keeps the name valid until the file is closed
  bool mirrored;
  // Changed since the last copy. It is cleared only after the mirror has accepted the bytes, so a
  // refused copy is tried again at the next sync or at close.
  bool dirty;
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

MirroredFile* cast(sqlite3_file* f) { return reinterpret_cast<MirroredFile*>(f); }

// SQLite passes a null name for temporary files, which are not mirrored. The match is a plain
// prefix: with "/data/", "/data/a.db" and "/data/a.db-journal" match but "/database.db" does not,
// thanks to the final slash.
bool underFolder(const char* path) {
  const std::string& folder = state().folder;
  return path && !folder.empty() && std::strncmp(path, folder.c_str(), folder.size()) == 0;
}

int copyOut(MirroredFile* f) {
  sqlite3_file* r = f->real();
  sqlite3_int64 size = 0;
  if (int rc = r->pMethods->xFileSize(r, &size); rc != SQLITE_OK) return rc;
  std::string bytes(static_cast<size_t>(size), '\0');
  // An empty file skips the read but is still saved, so that a file cut to nothing replaces its
  // older copy.
  if (size > 0) {
    if (int rc = r->pMethods->xRead(r, bytes.data(), static_cast<int>(size), 0); rc != SQLITE_OK) return rc;
  }
  // A mirror refuses a copy when its storage is full (a browser's quota): the commit fails as
  // on a full disk, and the store keeps the values for this run.
  if (!state().mirror->save(f->path, bytes)) return SQLITE_FULL;
  f->dirty = false;
  return SQLITE_OK;
}

int xClose(sqlite3_file* file) {
  MirroredFile* f = cast(file);
  // A file closed without a sync (a journal SQLite gave up on) is copied as it stands.
  if (f->mirrored && f->dirty) copyOut(f);
  // The real file is closed last because the copy reads through it, and whether or not that copy
  // succeeded.
  return f->real()->pMethods->xClose(f->real());
}
int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
  return cast(f)->real()->pMethods->xRead(cast(f)->real(), buf, n, off);
}
int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
  // Marked before the write, so a write that fails part way still counts as a change.
  cast(f)->dirty = true;
  return cast(f)->real()->pMethods->xWrite(cast(f)->real(), buf, n, off);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  // A truncation changes the content without any xWrite; unmarked, the mirror would keep the old
  // length.
  cast(f)->dirty = true;
  return cast(f)->real()->pMethods->xTruncate(cast(f)->real(), size);
}
// The real sync goes first, and its failure leaves the mirror as it was. A failed copy is returned
// as the sync's own result, so SQLite does not take the commit as done. A second sync with no
// change between copies nothing.
int xSync(sqlite3_file* file, int flags) {
  MirroredFile* f = cast(file);
  if (int rc = f->real()->pMethods->xSync(f->real(), flags); rc != SQLITE_OK) return rc;
  return f->mirrored && f->dirty ? copyOut(f) : SQLITE_OK;
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return cast(f)->real()->pMethods->xFileSize(cast(f)->real(), size);
}
int xLock(sqlite3_file* f, int level) { return cast(f)->real()->pMethods->xLock(cast(f)->real(), level); }
int xUnlock(sqlite3_file* f, int level) { return cast(f)->real()->pMethods->xUnlock(cast(f)->real(), level); }
int xCheckReservedLock(sqlite3_file* f, int* out) {
  return cast(f)->real()->pMethods->xCheckReservedLock(cast(f)->real(), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
  return cast(f)->real()->pMethods->xFileControl(cast(f)->real(), op, arg);
}
int xSectorSize(sqlite3_file* f) { return cast(f)->real()->pMethods->xSectorSize(cast(f)->real()); }
int xDeviceCharacteristics(sqlite3_file* f) {
  return cast(f)->real()->pMethods->xDeviceCharacteristics(cast(f)->real());
}

// Version 1: no shared memory and no memory mapping, so every page goes through xWrite.
const sqlite3_io_methods kMethods = {
    1, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock, xCheckReservedLock,
    xFileControl, xSectorSize, xDeviceCharacteristics,
    nullptr, nullptr, nullptr, nullptr,  // shared memory
    nullptr, nullptr,                    // memory mapping
};

// The dirty mark follows the flags asked for, not whether the file was there: an existing file
// opened with SQLITE_OPEN_CREATE is copied at its first sync, even if nothing was written.
int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  MirroredFile* f = cast(file);
  sqlite3_vfs* real = state().real;
  int rc = real->xOpen(real, name, f->real(), flags, outFlags);
  if (rc != SQLITE_OK) {
    f->base.pMethods = nullptr;  // nothing to close
    return rc;
  }
  f->base.pMethods = &kMethods;
  f->path = name;
  f->mirrored = underFolder(name);
  // A file made here has no copy yet; one that was opened as it stands matches its copy.
  f->dirty = f->mirrored && (flags & SQLITE_OPEN_CREATE) != 0;
  return SQLITE_OK;
}

int vfsDelete(sqlite3_vfs*, const char* name, int syncDir) {
  sqlite3_vfs* real = state().real;
  int rc = real->xDelete(real, name, syncDir);
  // A file already gone counts as deleted, since a journal left in the mirror could be rolled back
  // into the database by a later run. After any other error the copy stays.
  if (underFolder(name) && (rc == SQLITE_OK || rc == SQLITE_IOERR_DELETE_NOENT)) state().mirror->remove(name);
  return rc;
}
// This and the calls below pass the real layer its own sqlite3_vfs, as its functions may look
// there for their private data.
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
  return state().real->xAccess(state().real, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return state().real->xFullPathname(state().real, name, n, out);
}
void* vfsDlOpen(sqlite3_vfs*, const char* name) { return state().real->xDlOpen(state().real, name); }
void vfsDlError(sqlite3_vfs*, int n, char* out) { state().real->xDlError(state().real, n, out); }
void (*vfsDlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return state().real->xDlSym(state().real, h, sym); }
void vfsDlClose(sqlite3_vfs*, void* h) { state().real->xDlClose(state().real, h); }
int vfsRandomness(sqlite3_vfs*, int n, char* out) { return state().real->xRandomness(state().real, n, out); }
int vfsSleep(sqlite3_vfs*, int us) { return state().real->xSleep(state().real, us); }
int vfsCurrentTime(sqlite3_vfs*, double* out) { return state().real->xCurrentTime(state().real, out); }
int vfsGetLastError(sqlite3_vfs*, int n, char* out) { return state().real->xGetLastError(state().real, n, out); }

}  // namespace

bool installFileMirror(FileMirror& mirror, std::string folder) {
  MirrorState& s = state();
  // Without this, the default found below would be this layer itself, and each call would forward
  // to itself without end.
  if (s.registered) removeFileMirror();
  if (sqlite3_initialize() != SQLITE_OK) return false;
  s.real = sqlite3_vfs_find(nullptr);
  if (!s.real) return false;
  // Only the address is kept, so the mirror must live until it is removed or replaced.
  s.mirror = &mirror;
  s.folder = std::move(folder);
  sqlite3_vfs& v = s.vfs;
  v = sqlite3_vfs{};
  // Version 1 tells SQLite not to look at the later fields, which stay null.
  v.iVersion = 1;
  // Room for both parts: with 8-byte pointers the header takes 24 bytes, so a real layer asking
  // for 120 gives 144.
  v.szOsFile = static_cast<int>(sizeof(MirroredFile)) + s.real->szOsFile;
  v.mxPathname = s.real->mxPathname;
  v.zName = kVfsName;
  v.xOpen = vfsOpen;
  v.xDelete = vfsDelete;
  v.xAccess = vfsAccess;
  v.xFullPathname = vfsFullPathname;
  v.xDlOpen = vfsDlOpen;
  v.xDlError = vfsDlError;
  v.xDlSym = vfsDlSym;
  v.xDlClose = vfsDlClose;
  v.xRandomness = vfsRandomness;
  v.xSleep = vfsSleep;
  v.xCurrentTime = vfsCurrentTime;
  v.xGetLastError = vfsGetLastError;
  // The 1 makes this the default for connections opened from now on; those already open keep their
  // layer.
  s.registered = sqlite3_vfs_register(&v, 1) == SQLITE_OK;
  return s.registered;
}

bool fileMirrorInstalled() { return state().registered; }

bool fileMirrorCovers(const std::string& path) { return state().registered && underFolder(path.c_str()); }

// Mirrored databases must be closed first, because their syncs and closes still come through this
// layer and need the mirror. Does nothing when none is installed.
void removeFileMirror() {
  MirrorState& s = state();
  if (!s.registered) return;
  sqlite3_vfs_unregister(&s.vfs);
  // Registering the real layer again only moves it back to the default place, which unregistering
  // alone would leave to whichever layer is next in SQLite's list.
  if (s.real) sqlite3_vfs_register(s.real, 1);
  s.registered = false;
  s.mirror = nullptr;
  s.folder.clear();
}

}  // namespace pl
