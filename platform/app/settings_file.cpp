/*
 * Parses a small subset of TOML into a flat list of entries: [section] headers and bare key =
 * value lines holding a string, a boolean or a number. Reader first checks the characters of the
 * whole text, then goes through it line by line with one cursor, pos_, that its methods share. A
 * header sets the section under which the following keys are filed, and a key line adds one entry.
 * The first error ends the run, and fail() reports the place where pos_ stands at that moment.
 */
#include "platform/app/settings_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <set>
#include <utility>

namespace pl {
namespace {

bool bareChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}
bool digit(char c) { return c >= '0' && c <= '9'; }

// Appends a code point as UTF-8; false for surrogates and values beyond Unicode.
bool appendUtf8(std::string& out, uint32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // For example U+20AC gives 0xE2, 0x82, 0xAC: the top 4 bits, then two groups of 6.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return true;
}

// Length of the well-formed UTF-8 sequence at s[i], or 0.
size_t utf8Length(std::string_view s, size_t i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  size_t n;
  uint32_t cp;
  if (c < 0x80) return 1;
  // 0xC0 and 0xC1 could only begin overlong forms, and lead bytes above 0xF4 lie beyond Unicode,
  // so they get no length. The bytes C3 A9 give n = 2 and cp = (3 << 6) | 0x29 = 0xE9.
  if (c >= 0xC2 && c <= 0xDF) n = 2, cp = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF) n = 3, cp = c & 0x0F;
  else if (c >= 0xF0 && c <= 0xF4) n = 4, cp = c & 0x07;
  else return 0;
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  // The lead byte alone does not rule out overlong forms such as E0 80 80, surrogates, or values
  // past the end of Unicode, so the decoded value is tested too.
  if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
    return 0;
  return n;
}

class Reader {
 public:
  Reader(std::string_view text, std::vector<SettingsEntry>& entries, SettingsFileError& error)
      : s_(text), entries_(entries), error_(error) {}

  bool run() {
    if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // a byte-order mark at the very start only
    // This has to run before the parsing. It rules out zero bytes, so '\0' from peek() can only
    // mean the end of the text, and lone carriage returns, on which endOfLine() relies.
    if (!checkCharacters()) return false;
    while (!atEnd()) {
      skipBlanks();
      if (atEnd()) break;
      const char c = peek();
      if (c == '\n' || c == '#') {
      } else if (c == '[') {
        if (!header()) return false;
      } else if (bareChar(c)) {
        if (!keyValue()) return false;
      } else if (c == '"' || c == '\'') {
        return fail("quoted keys are not used in settings; write the key bare");
      } else {
        return fail("expected a [section] or a key = value line");
      }
      if (!endOfLine()) return false;
    }
    return true;
  }

 private:
  bool atEnd() const { return pos_ >= s_.size(); }
  char peek() const { return atEnd() ? '\0' : s_[pos_]; }

  bool fail(std::string reason) {
    error_.line = 1;
    error_.column = 1;
    for (size_t i = 0; i < pos_ && i < s_.size(); ++i) {
      if (s_[i] == '\n') {
        ++error_.line;
        error_.column = 1;
      } else if ((static_cast<unsigned char>(s_[i]) & 0xC0) != 0x80) {
        ++error_.column;  // columns count characters, not the bytes of one
      }
    }
    error_.reason = std::move(reason);
    return false;
  }

  // TOML text is UTF-8 without control characters other than tab and line ends.
  bool checkCharacters() {
    for (size_t i = pos_; i < s_.size();) {
      const unsigned char c = static_cast<unsigned char>(s_[i]);
      if (c == '\r') {
        if (i + 1 >= s_.size() || s_[i + 1] != '\n') {
          pos_ = i;
          return fail("a carriage return must be followed by a line feed");
        }
      } else if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) {
        pos_ = i;
        return fail("a control character is not allowed in a settings file");
      }
      const size_t n = utf8Length(s_, i);
      if (n == 0) {
        pos_ = i;
        return fail("the file is not valid UTF-8 here");
      }
      i += n;
    }
    return true;
  }

  void skipBlanks() {
    while (!atEnd() && (peek() == ' ' || peek() == '\t')) ++pos_;
  }

  // After an item: blanks, an optional comment, then the end of the line or of the file.
  bool endOfLine() {
    skipBlanks();
    if (peek() == '#')
      while (!atEnd() && peek() != '\n') ++pos_;
    // checkCharacters() has made sure that a line feed follows.
    if (peek() == '\r') ++pos_;
    if (atEnd()) return true;
    if (peek() != '\n') return fail("expected the end of the line");
    ++pos_;
    // Counting only here is enough because no item spans lines: both string readers stop at a line
    // feed.
    ++line_;
    return true;
  }

  bool bareName(std::string& out, const char* what) {
    const size_t start = pos_;
    while (!atEnd() && bareChar(peek())) ++pos_;
    if (pos_ == start) return fail(std::string("expected ") + what);
    out.assign(s_.substr(start, pos_ - start));
    return true;
  }

  bool header() {
    ++pos_;  // '['
    if (peek() == '[') return fail("arrays of tables are not used in settings");
    skipBlanks();
    if (peek() == '"' || peek() == '\'') return fail("quoted section names are not used in settings");
    std::string name;
    if (!bareName(name, "a section name")) return false;
    skipBlanks();
    if (peek() == '.') return fail("nested sections are not used in settings");
    if (peek() != ']') return fail("expected ']' after the section name");
    ++pos_;
    if (std::find(sections_.begin(), sections_.end(), name) != sections_.end())
      return fail("the section [" + name + "] appears twice");
    sections_.push_back(name);
    section_ = std::move(name);
    return true;
  }

  bool keyValue() {
    SettingsEntry e;
    e.section = section_;
    if (!bareName(e.key, "a key")) return false;
    e.line = line_;
    skipBlanks();
    if (peek() == '.') return fail("dotted keys are not used in settings");
    if (peek() != '=') return fail("expected '=' after the key");
    ++pos_;
    skipBlanks();
    // Storing the pair keeps latency in [ads] apart from latency in [social]. emplace() yields
    // false when the pair is already present.
    if (!keys_.emplace(e.section, e.key).second) return fail("the key '" + e.key + "' is set twice");
    if (!value(e)) return false;
    entries_.push_back(std::move(e));
    return true;
  }


  bool value(SettingsEntry& e) {
    const char c = peek();
    if (c == '"') return basicString(e);
    if (c == '\'') return literalString(e);
    if (c == '[') return fail("arrays are not used in settings");
    if (c == '{') return fail("inline tables are not used in settings");
    // The word is taken whole, with ':' and '+' included, so that a time such as 10:30 is refused
    // at its first character and not halfway through.
    const size_t start = pos_;
    while (!atEnd() && (bareChar(peek()) || peek() == '.' || peek() == '+' || peek() == ':')) ++pos_;
    const std::string_view word = s_.substr(start, pos_ - start);
    if (word == "true" || word == "false") {
      e.value = word == "true";
      return true;
    }
    pos_ = start;
    double number;
    if (!parseNumber(word, number)) return fail("expected a value: a \"string\", true, false or a number");
    pos_ = start + word.size();
    e.value = number;
    return true;
  }

  // Decimal TOML numbers: [+-] digits with single '_' between digits, an optional fraction
  // and exponent; inf and nan. Leading zeros, hex, octal and dates are refused.
  static bool parseNumber(std::string_view w, double& out) {
    // Collects the number without its underscores, which strtod does not understand: '1_000.5e-3'
    // becomes '1000.5e-3', which is 1.0005.
    std::string plain;
    size_t i = 0;
    if (i < w.size() && (w[i] == '+' || w[i] == '-')) plain += w[i++];
    const std::string_view rest = w.substr(i);
    if (rest == "inf" || rest == "nan") {
      out = rest == "inf" ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
      if (!plain.empty() && plain[0] == '-') out = -out;
      return true;
    }
    auto digits = [&](bool allowLeadingZero) {
      const size_t start = i;
      if (i >= w.size() || !digit(w[i])) return false;
      // '0' and '0.5' pass, '007' and '0_1' do not. Fraction and exponent may start with zeros, as
      // in 1.05 and 1e05.
      if (!allowLeadingZero && w[i] == '0' && i + 1 < w.size() && (digit(w[i + 1]) || w[i + 1] == '_')) return false;
      while (i < w.size()) {
        if (digit(w[i])) {
          plain += w[i++];
        } else if (w[i] == '_' && i > start && i + 1 < w.size() && digit(w[i + 1])) {
          // An underscore is dropped only between two digits; '1__0' and '1_' end the loop instead
          // and fail the length test below.
          ++i;
        } else {
          break;
        }
      }
      return true;
    };
    if (!digits(false)) return false;
    if (i < w.size() && w[i] == '.') {
      plain += w[i++];
      if (!digits(true)) return false;
    }
    if (i < w.size() && (w[i] == 'e' || w[i] == 'E')) {
      plain += w[i++];
      if (i < w.size() && (w[i] == '+' || w[i] == '-')) plain += w[i++];
      if (!digits(true)) return false;
    }
    if (i != w.size()) return false;
    char* end = nullptr;
    out = std::strtod(plain.c_str(), &end);
    // An overflowing number such as 1e999 still returns true, with infinity as its value; assign()
    // in settings.cpp refuses it later.
    return end == plain.c_str() + plain.size();
  }

  bool basicString(SettingsEntry& e) {
    if (s_.substr(pos_, 3) == "\"\"\"") return fail("multi-line strings are not used in settings");
    ++pos_;
    std::string out;
    while (true) {
      if (atEnd() || peek() == '\n') return fail("the string has no closing quote on its line");
      const char c = s_[pos_];
      if (c == '"') {
        ++pos_;
        break;
      }
      if (c != '\\') {
        // Copying single bytes keeps multi-byte characters whole, since none of their bytes can
        // equal a quote or a backslash.
        out += c;
        ++pos_;
        continue;
      }
      ++pos_;
      // At the end of the text esc is zero and pos_ moves one past the end; the default case steps
      // back before it fails.
      const char esc = peek();
      ++pos_;
      switch (esc) {
        case 'b': out += '\b'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'f': out += '\f'; break;
        case 'r': out += '\r'; break;
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case 'u':
        case 'U': {
          const size_t n = esc == 'u' ? 4 : 8;
          uint32_t cp = 0;
          for (size_t k = 0; k < n; ++k, ++pos_) {
            const char h = peek();
            const int v = digit(h) ? h - '0' : (h >= 'a' && h <= 'f') ? h - 'a' + 10 : (h >= 'A' && h <= 'F') ? h - 'A' + 10 : -1;
            if (v < 0) return fail("a \\u escape needs " + std::to_string(n) + " hex digits");
            cp = cp * 16 + static_cast<uint32_t>(v);
          }
          // Surrogates are refused even when written as a pair, so a character above U+FFFF needs
          // the \U form.
          if (!appendUtf8(out, cp)) return fail("the escape is not a Unicode character");
          break;
        }
        default:
          --pos_;
          return fail("unknown escape in a string");
      }
    }
    e.value = std::move(out);
    return true;
  }

  bool literalString(SettingsEntry& e) {
    if (s_.substr(pos_, 3) == "'''") return fail("multi-line strings are not used in settings");
    // There are no escapes here: 'C:\new' keeps its backslash, and a single quote cannot be part
    // of the value.
    const size_t start = ++pos_;
    while (!atEnd() && peek() != '\'' && peek() != '\n') ++pos_;
    if (peek() != '\'') return fail("the string has no closing quote on its line");
    e.value = std::string(s_.substr(start, pos_ - start));
    ++pos_;
    return true;
  }

  std::string_view s_;
  size_t pos_ = 0;
  std::vector<SettingsEntry>& entries_;
  SettingsFileError& error_;
  std::string section_;
  std::vector<std::string> sections_;
  std::set<std::pair<std::string, std::string>> keys_;
  int line_ = 1;
};

}  // namespace

bool parseSettingsText(std::string_view text, std::vector<SettingsEntry>& entries, SettingsFileError& error) {
  // Whatever the caller had in entries is dropped first. After a false result it may hold the
  // items read before the error, so use it only when the result is true.
  entries.clear();
  error = {};
  return Reader(text, entries, error).run();
}

}  // namespace pl
