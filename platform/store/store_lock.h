#pragma once
// Keeps a second process off a store file. SQLite's own locks last only for a transaction, so
// two runs of the game on one file would each overwrite the other's progress without a word.
// The lock is an flock() on the file itself, held while the store is open; stores of the same
// process share it, so a test (or a reload) may open the file twice.
#include <memory>
#include <string>

namespace pl {

// The lock on one file, or null with the reason when another process holds it (or the file
// cannot be opened to lock it). Exclusive for writing; shared for reading.
std::shared_ptr<void> lockStoreFile(const std::string& path, bool exclusive, std::string& reason);

}  // namespace pl
