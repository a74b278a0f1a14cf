#pragma once
// A file mirror over a map, as the web page keeps its files in localStorage: tests read what
// a next page load would find, refuse copies as a full quota does, and watch every save.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/store/file_mirror.h"

namespace pl::test {

class MapMirror : public pl::FileMirror {
 public:
  bool save(const std::string& path, std::string_view bytes) override {
    ++saves;
    if (refuse || (refuseFrom > 0 && saves >= refuseFrom)) return false;
    files[path] = std::string(bytes);
    if (onSave) onSave(path);
    return true;
  }
  void remove(const std::string& path) override { files.erase(path); }

  std::map<std::string, std::string> files;
  bool refuse = false;
  int refuseFrom = 0;  // when above 0: the saves from this one on (counted from 1) are refused
  int saves = 0;  // copies asked for so far, refused ones included
  std::function<void(const std::string&)> onSave;
};

}  // namespace pl::test
