#pragma once
// Reading the rows of a store file that this run must not write: one that another run keeps,
// one on a read-only disk or with a damaged header. SQLite reading a file in WAL form makes
// "-wal" and "-shm" companions beside it, with the file's own permissions; left behind by a
// read-only run they stop the next run from saving. The rows are therefore read from a copy
// in a scratch folder (which also replays the file's write-ahead log), or, when no copy can be
// made, from the file as it stands, opened immutable, which creates nothing.
#include <string>

struct sqlite3;

namespace pl {

// Copies every row of the `kv` table of the store file at `path` into the `kv` table of
// `target`, in one transaction. A copy with damaged version bytes is repaired before it is
// read. False with the reason when the file cannot be read or fails its integrity check.
bool copyStoreRows(sqlite3* target, const std::string& path, std::string& reason);

}  // namespace pl
