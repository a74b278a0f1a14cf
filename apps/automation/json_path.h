#pragma once
// Dot paths into a state dump, as `expect` uses them:
//   store.Level              a member of an object
//   events[-1].name          [i] indexes a list; a negative index counts from the end
//   ui.texts."Level Text"    a quoted segment may hold spaces, dots and brackets (\" and \\ escape)
//   players."Player 2".pos   a name applied to a list picks the element whose "name" is that
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/automation/json.h"

namespace pl::automation {

struct PathStep {
  bool isIndex = false;
  std::string key;  // a member name, or the "name" of a list element
  long index = 0;   // negative counts from the end
};

struct JsonPath {
  std::vector<PathStep> steps;  // the first is always a key (the dump's section)
  std::string text;             // as written
};

// Parses a path; on failure returns nullopt and says why in `error`.
std::optional<JsonPath> parsePath(std::string_view text, std::string& error);

// Where a walk ended: the value found, or why there is none.
struct PathLookup {
  const Json* value = nullptr;
  std::string missing;  // e.g. "no member 'Level' in store"
};

PathLookup resolvePath(const Json& root, const JsonPath& path);

}  // namespace pl::automation
