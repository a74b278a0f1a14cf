/*
 * Parses a dot path into steps and walks a JSON tree along them. parsePath moves one position
 * through the text, and the helpers advance that same position past what they read. resolvePath
 * copies no values: the pointer it returns leads into the given root, so it is valid only while
 * that tree lives and stays unchanged. Both report failure in words rather than by throwing.
 */
#include "apps/automation/json_path.h"

#include <charconv>

namespace pl::automation {
namespace {

bool bareChar(char c) { return c != '.' && c != '[' && c != ']' && c != '"' && c != ' ' && c != '\t'; }

// Reads a quoted segment starting at text[i] == '"'; leaves i after the closing quote.
bool readQuoted(std::string_view text, size_t& i, std::string& out, std::string& error) {
  for (++i; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      ++i;
      return true;
    }
    // A backslash takes the next character as it stands, whatever it is, so \n yields the letter
    // n.
    if (c == '\\' && i + 1 < text.size()) c = text[++i];
    out.push_back(c);
  }
  error = "unterminated quote in path";
  return false;
}

// Expects text[i] to be '[' and, on success, leaves i just after the matching ']'.
bool readIndex(std::string_view text, size_t& i, long& out, std::string& error) {
  size_t close = text.find(']', i);
  if (close == std::string_view::npos) {
    error = "missing ']' in path";
    return false;
  }
  std::string_view inner = text.substr(i + 1, close - i - 1);
  auto [end, ec] = std::from_chars(inner.data(), inner.data() + inner.size(), out);
  // from_chars stops at the first character it cannot use, so the end is compared too: "1x" reads
  // as 1 but is refused. A number too large for long is refused through ec.
  if (inner.empty() || ec != std::errc() || end != inner.data() + inner.size()) {
    error = "index '[" + std::string(inner) + "]' is not an integer";
    return false;
  }
  i = close + 1;
  return true;
}

// Spells the first upTo steps for a message: for events[-1].name and 2 it gives "events[-1]".
// Quotes are not restored, so the result is not meant to be parsed again.
std::string describe(const JsonPath& path, size_t upTo) {
  std::string s;
  for (size_t k = 0; k < upTo; ++k) {
    const PathStep& st = path.steps[k];
    if (st.isIndex) {
      s += "[" + std::to_string(st.index) + "]";
    } else {
      if (k) s += '.';
      s += st.key;
    }
  }
  return s;
}

}  // namespace

std::optional<JsonPath> parsePath(std::string_view text, std::string& error) {
  JsonPath path;
  path.text = std::string(text);
  size_t i = 0;
  bool expectKey = true;  // at the start and after a dot
  while (i < text.size()) {
    char c = text[i];
    if (c == '[') {
      // Must come before the expectKey test, which is also true at the start and would hide this
      // message.
      if (path.steps.empty()) {
        error = "a path starts with a name, not an index";
        return std::nullopt;
      }
      if (expectKey) {
        error = "a name is missing before '['";
        return std::nullopt;
      }
      PathStep step;
      step.isIndex = true;
      if (!readIndex(text, i, step.index, error)) return std::nullopt;
      path.steps.push_back(std::move(step));
      continue;
    }
    if (c == '.') {
      if (expectKey) {
        error = "empty name in path";
        return std::nullopt;
      }
      expectKey = true;
      ++i;
      continue;
    }
    // After a name or an index only '.' or '[' may follow: "store Level" stops at the space.
    if (!expectKey) {
      error = std::string("unexpected '") + c + "' in path";
      return std::nullopt;
    }
    PathStep step;
    if (c == '"') {
      if (!readQuoted(text, i, step.key, error)) return std::nullopt;
    } else {
      size_t start = i;
      while (i < text.size() && bareChar(text[i])) ++i;
      // Nothing was consumed, as with a stray ']' after a dot; without this test an empty name
      // would be added.
      if (i == start) {
        error = std::string("unexpected '") + c + "' in path";
        return std::nullopt;
      }
      step.key = std::string(text.substr(start, i - start));
    }
    path.steps.push_back(std::move(step));
    expectKey = false;
  }
  if (path.steps.empty()) {
    error = "empty path";
    return std::nullopt;
  }
  // Only a trailing dot can leave this set once there are steps.
  if (expectKey) {
    error = "path ends with '.'";
    return std::nullopt;
  }
  return path;
}

PathLookup resolvePath(const Json& root, const JsonPath& path) {
  const Json* at = &root;
  for (size_t k = 0; k < path.steps.size(); ++k) {
    const PathStep& st = path.steps[k];
    std::string where = k ? describe(path, k) : std::string("the dump");
    if (st.isIndex) {
      if (!at->is_array()) return {nullptr, where + " is not a list"};
      long n = static_cast<long>(at->size());
      // In a list of 3, -1 becomes 2 and -3 becomes 0, while -4 becomes -1 and is refused below.
      long idx = st.index < 0 ? n + st.index : st.index;
      if (idx < 0 || idx >= n)
        return {nullptr, "index " + std::to_string(st.index) + " is outside " + where + " (" +
                             std::to_string(n) + " elements)"};
      at = &(*at)[static_cast<size_t>(idx)];
    } else if (at->is_object()) {
      auto it = at->find(st.key);
      if (it == at->end()) return {nullptr, "no '" + st.key + "' in " + where};
      at = &*it;
    } else if (at->is_array()) {
      const Json* found = nullptr;
      // The first element with a matching "name" wins; elements that are not objects, or whose
      // "name" is not a string, are passed over.
      for (const auto& e : *at) {
        if (e.is_object()) {
          auto n = e.find("name");
          if (n != e.end() && n->is_string() && n->get_ref<const std::string&>() == st.key) {
            found = &e;
            break;
          }
        }
      }
      if (!found) return {nullptr, "no element named '" + st.key + "' in " + where};
      at = found;
    } else {
      return {nullptr, where + " holds no '" + st.key + "' (it is " + at->type_name() + ")"};
    }
  }
  return {at, {}};
}

}  // namespace pl::automation
