#pragma once
// A fresh folder for the simulator's progress store when no --store is given; removed, with
// everything SQLite put beside the file, when the run ends.
#include <filesystem>
#include <string>

namespace pl::sim {

class TempStoreDir {
 public:
  TempStoreDir() = default;
  ~TempStoreDir();
  TempStoreDir(const TempStoreDir&) = delete;
  TempStoreDir& operator=(const TempStoreDir&) = delete;

  // Makes the folder and returns the store file's path in it; empty (and logged) on failure.
  std::string create();

 private:
  std::filesystem::path dir_;
};

}  // namespace pl::sim
