#pragma once
// Reading a level file, before any of its fields: a size limit checked before a byte is read,
// one read into one buffer, JSON errors with their line and column, and a key given twice in
// one object refused (a JSON reader would silently keep one of the two, and a designer
// would tune the one that is ignored).
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace passline {

inline constexpr std::size_t kLevelFileMaxBytes = 1 << 20;  // a real level is a few hundred bytes
// No list in a level may hold more entries than the longest pitch has room for people.
inline constexpr std::size_t kLevelListMaxLength = 64;

// The file's bytes; false with the reason when it is missing, unreadable or too big.
bool readLevelFile(const std::filesystem::path& file, std::string& text, std::string& error);

// Parses level JSON; false with "line L, column C: reason" for bad JSON or a repeated key.
bool parseLevelJson(std::string_view text, nlohmann::json& doc, std::string& error);

}  // namespace passline
