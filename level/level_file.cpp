#include "level/level_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

namespace passline {
namespace {

using nlohmann::json;

// Walks the text for the JSON reader while counting what it has read, so that a problem
// found in a parser callback, which knows no position, can still be placed.
struct CountingIterator {
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  const char* at = nullptr;
  std::size_t* read = nullptr;

  reference operator*() const { return *at; }
  CountingIterator& operator++() {
    ++at;
    ++*read;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const CountingIterator& o) const { return at == o.at; }
  bool operator!=(const CountingIterator& o) const { return at != o.at; }
};

std::string place(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// nlohmann's message reads "[json.exception.parse_error.101] parse error at line 1, column
// 5: syntax error while parsing value - ..."; the part after the place says what is wrong.
std::string reasonOf(const json::parse_error& e) {
  std::string_view what = e.what();
  const auto column = what.find("column ");
  if (column != std::string_view::npos) {
    const auto colon = what.find(": ", column);
    if (colon != std::string_view::npos) return std::string(what.substr(colon + 2));
  }
  return std::string(what);
}

}  // namespace

bool readLevelFile(const std::filesystem::path& file, std::string& text, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "not a regular file";
    return false;
  }
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = "cannot be read: " + ec.message();
    return false;
  }
  if (size > kLevelFileMaxBytes) {
    error = "the file has " + std::to_string(size) + " bytes; a level file may have at most " +
            std::to_string(kLevelFileMaxBytes);
    return false;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!f) {
    error = std::string("cannot be read: ") + std::strerror(errno);
    return false;
  }
  // One byte more than the limit shows a file that grew since its size was taken.
  text.resize(static_cast<std::size_t>(size) + 1);
  const std::size_t n = std::fread(text.data(), 1, text.size(), f.get());
  if (std::ferror(f.get())) {
    error = std::string("cannot be read: ") + std::strerror(errno);
    return false;
  }
  if (n > kLevelFileMaxBytes) {
    error = "the file has more than " + std::to_string(kLevelFileMaxBytes) + " bytes, the most a level file may have";
    return false;
  }
  text.resize(n);
  return true;
}

bool parseLevelJson(std::string_view text, json& doc, std::string& error) {
  error.clear();
  std::size_t read = 0;
  std::vector<std::vector<std::string>> keysOfOpenObjects;
  std::string duplicate;
  auto refuseRepeatedKeys = [&](int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
        keysOfOpenObjects.emplace_back();
        break;
      case json::parse_event_t::object_end:
        if (!keysOfOpenObjects.empty()) keysOfOpenObjects.pop_back();
        break;
      case json::parse_event_t::key: {
        auto& keys = keysOfOpenObjects.back();
        const std::string& key = parsed.get_ref<const std::string&>();
        if (duplicate.empty() && std::find(keys.begin(), keys.end(), key) != keys.end())
          duplicate = place(text, read > 0 ? read - 1 : 0) + ": the key \"" + key + "\" appears twice in one object";
        keys.push_back(key);
        break;
      }
      default:
        break;
    }
    return true;
  };
  const CountingIterator first{text.data(), &read}, last{text.data() + text.size(), &read};
  try {
    doc = json::parse(first, last, refuseRepeatedKeys);
  } catch (const json::parse_error& e) {
    error = place(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + reasonOf(e);
    return false;
  } catch (const json::exception&) {
    // The reader's other refusal: a number beyond what a double holds.
    // The reader has looked one character past the number to find its end.
    error = place(text, read > 1 ? read - 2 : 0) + ": a number too large to read";
    return false;
  }
  if (!duplicate.empty()) {
    error = duplicate;
    return false;
  }
  return true;
}

}  // namespace passline
