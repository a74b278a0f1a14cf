/*
 * Turns script text into a list of commands and a list of errors, each tied to its line.
 * loadScript reads a file under a size cap and passes it to parseScript, which cuts it into lines;
 * parseScriptLine strips the comment, splits the rest into tokens and hands them to a LineParser,
 * which picks a method by the first token. The error string passed down this path carries meaning:
 * no command and an empty string is a blank line, no command with text is a refused one. Seed and
 * size commands at the top form a header that scriptSeed and scriptSize read back.
 */
#include "apps/automation/script.h"

#include <algorithm>
#include <charconv>
#if defined(__EMSCRIPTEN__)
#include <cctype>
#include <cerrno>
#include <cstdlib>
#endif
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "apps/automation/screen_size.h"

namespace pl::automation {
namespace {

// The offsets let a command return to the raw text of the line where quoting matters, as expect
// does for its path and value.
struct Token {
  std::string text;   // quotes removed, escapes applied
  size_t begin = 0;   // in the line, including quotes
  size_t end = 0;
  bool quoted = false;
};

// The line up to its comment: a '#' outside quotes.
std::string_view stripComment(std::string_view line) {
  bool inQuote = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    // Inside quotes a backslash hides the next character, so an escaped quote does not end the
    // string and expose a later '#'. Outside quotes it is an ordinary character.
    if (inQuote && c == '\\') {
      ++i;
    } else if (c == '"') {
      inQuote = !inQuote;
    } else if (c == '#' && !inQuote) {
      return line.substr(0, i);
    }
  }
  return line;
}

// Carriage returns count as space because lines are cut at '\n' alone; a file with CRLF endings
// then parses the same.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A token that is one quoted string reads as its contents (escapes applied); any other
// token reads exactly as written, quotes included, so JSON like {"a":1} survives. Quotes
// anywhere keep the spaces between them inside the token.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
  size_t i = 0;
  while (true) {
    while (i < line.size() && isSpace(line[i])) ++i;
    if (i >= line.size()) return true;
    Token t;
    t.begin = i;
    bool inQuote = false;
    size_t firstClose = std::string_view::npos;  // where the opening quote closes, if it opened the token
    std::string unquoted;
    // A space ends the token only outside quotes, so {"a b": 1} splits after the colon but not
    // inside the key.
    for (; i < line.size() && (inQuote || !isSpace(line[i])); ++i) {
      char c = line[i];
      if (c == '"') {
        // Recorded just once, and only for a token that starts with a quote; the test at the end
        // of the token compares it with the last character.
        if (inQuote && i > t.begin && line[t.begin] == '"' && firstClose == std::string_view::npos) firstClose = i;
        inQuote = !inQuote;
      } else if (inQuote && c == '\\' && i + 1 < line.size()) {
        // An escape stands for the following character itself, so \" gives a quote and \n gives
        // the letter n.
        ++i;
        if (firstClose == std::string_view::npos) unquoted.push_back(line[i]);
      } else if (firstClose == std::string_view::npos) {
        unquoted.push_back(c);
      }
    }
    if (inQuote) {
      error = "unterminated quote";
      return false;
    }
    t.end = i;
    // The token is quoted only if the opening quote closes on its last character. For "a b" the
    // close is at offset 4 and i stops at 5, so the text is a b; for "a"b the close is at 2 and i
    // stops at 4, so the text stays as written.
    t.quoted = line[t.begin] == '"' && firstClose == i - 1;
    t.text = t.quoted ? std::move(unquoted) : std::string(line.substr(t.begin, i - t.begin));
    out.push_back(std::move(t));
  }
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Succeeds only if the whole text is one finite number. On failure `out` may already hold the part
// that was read, such as 12 from 12x, so callers must not use it.
bool parseNumber(std::string_view s, double& out) {
  // from_chars accepts no leading plus, yet scripts write clock +3600.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
#if defined(__EMSCRIPTEN__)
  // This web toolchain's C++ library has no from_chars for doubles; strtod reads the same
  // numbers here (the web build runs in the "C" locale).
  if (s.empty() || std::isspace(static_cast<unsigned char>(s.front()))) return false;
  // strtod needs a terminating null, which a view into the line does not have.
  const std::string text(s);
  if (text.find_first_of("xX") != std::string::npos) return false;  // strtod would read hex
  char* end = nullptr;
  errno = 0;
  out = std::strtod(text.c_str(), &end);
  return errno == 0 && end == text.c_str() + text.size() && std::isfinite(out);
#else
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
#endif
}

// Quoting makes a number text: press "1" 2 is refused.
bool parseNumberToken(const Token& t, double& out) { return !t.quoted && parseNumber(t.text, out); }

constexpr double kMaxWaitSeconds = 1e6;
// Pixels of the 540x960 view, or pitch units (a pitch is some tens long): a hundred times
// the screen's size is already far beyond anything a finger reaches.
constexpr float kFarthest = 100000.0f;

// Parses one line, once. It needs at least one token, since the first is read unchecked, and it
// keeps a view of the line and a reference to the error string, so both must outlive it.
class LineParser {
 public:
  LineParser(std::string_view line, std::vector<Token> tokens, std::string& error)
      : line_(line), tokens_(std::move(tokens)), error_(error) {}

  std::optional<CommandAction> parse() {
    const std::string& name = tokens_[0].text;
    // Quotes are already gone from the text, so this must come before the name comparisons, or
    // "wait" in quotes would match.
    if (tokens_[0].quoted) return bad("a command name is never quoted");
    if (name == "wait") return wait();
    if (name == "press") return screen(PointerPhase::Press);
    if (name == "move") return screen(PointerPhase::Move);
    if (name == "release") return noArgs(ReleaseCommand{});
    if (name == "press-pitch") return pitch(PointerPhase::Press);
    if (name == "move-pitch") return pitch(PointerPhase::Move);
    if (name == "press-on") return onObject(PointerPhase::Press);
    if (name == "move-on") return onObject(PointerPhase::Move);
    if (name == "click") return click();
    if (name == "network") return network();
    if (name == "ads") return ads();
    if (name == "clock") return clock();
    if (name == "set-store") return setStore();
    if (name == "reload") return noArgs(ReloadCommand{});
    if (name == "call") return call();
    if (name == "dump") return noArgs(DumpCommand{});
    if (name == "seed") return seed();
    if (name == "size") return size();
    if (name == "expect") return expect();
    return bad("unknown command '" + name + "'");
  }

 private:
  size_t args() const { return tokens_.size() - 1; }
  // Counts from the first argument and checks no bounds; each method tests args() before calling
  // it.
  const Token& arg(size_t i) const { return tokens_[i + 1]; }

  // Returning nullopt_t lets a method record its reason and fail in a single return statement.
  std::nullopt_t bad(std::string reason) {
    error_ = std::move(reason);
    return std::nullopt;
  }

  std::optional<CommandAction> noArgs(CommandAction a) {
    if (args() != 0) return bad(tokens_[0].text + " takes no arguments");
    return a;
  }

  std::optional<CommandAction> call() {
    // Only the form is checked here; a name that matches no operation still parses.
    if (args() < 1 || arg(0).quoted) return bad("call takes an operation name and optional numbers");
    CallCommand c{arg(0).text, {}};
    for (size_t i = 1; i < args(); ++i) {
      double v;
      if (!parseNumberToken(arg(i), v)) return bad("call: '" + arg(i).text + "' is not a number");
      c.args.push_back(v);
    }
    return c;
  }

  std::optional<CommandAction> wait() {
    if (args() != 1) return bad("wait needs one duration, like 1.5s or 30f");
    const Token& t = arg(0);
    std::string_view s = t.text;
    // The length test refuses a bare s or f, which has a unit but no number.
    if (t.quoted || s.size() < 2 || (s.back() != 's' && s.back() != 'f'))
      return bad("wait needs a duration with a unit, like 1.5s or 30f, not '" + t.text + "'");
    double v;
    if (!parseNumber(s.substr(0, s.size() - 1), v) || v < 0)
      return bad("wait needs a non-negative number before its unit, not '" + t.text + "'");
    if (s.back() == 'f') {
      // Half a frame cannot be played, so 1.5f is refused, while seconds are rounded below.
      if (v != std::floor(v)) return bad("a frame count is a whole number, not '" + t.text + "'");
      // The limit is the same stretch of time as for seconds, 60000000 frames, which fits the int
      // it is cast to.
      if (v > kMaxWaitSeconds * 60) return bad("wait is too long: '" + t.text + "'");
      return WaitCommand{static_cast<int>(v)};
    }
    if (v > kMaxWaitSeconds) return bad("wait is too long: '" + t.text + "'");
    // Rounds to the nearest frame of 1/60 s: 1.5s gives 90 frames, 0.01s gives 0.6 and so 1, and
    // 0.008s gives 0.48 and so none.
    return WaitCommand{static_cast<int>(std::lround(v * 60.0))};
  }

  // Reads two neighbouring arguments, which the caller has made sure exist; `out` changes only
  // when both are numbers.
  bool twoNumbers(size_t from, Vec2& out) {
    double a, b;
    if (!parseNumberToken(arg(from), a) || !parseNumberToken(arg(from + 1), b)) return false;
    out = Vec2(static_cast<float>(a), static_cast<float>(b));
    return true;
  }

  // A finger far beyond the screen or the pitch is a typing slip (1e308 would become an
  // infinite float), refused where the line is read rather than met in play.
  std::nullopt_t farAway(const char* what) {
    return bad(tokens_[0].text + ": " + what + " must lie within -" + std::to_string(static_cast<int>(kFarthest)) +
               " and " + std::to_string(static_cast<int>(kFarthest)) + ", not " + arg(0).text + " " + arg(1).text);
  }
  // Negating the in-range test makes a NaN count as far too; the limit itself is still allowed.
  static bool far(Vec2 p) { return !(std::abs(p.x) <= kFarthest && std::abs(p.y) <= kFarthest); }

  std::optional<CommandAction> screen(PointerPhase phase) {
    Vec2 p;
    // The count is tested first so that twoNumbers never reaches past the last token.
    if (args() != 2 || !twoNumbers(0, p)) return bad(tokens_[0].text + " needs two numbers: X Y (pixels)");
    if (far(p)) return farAway("X and Y (pixels)");
    return ScreenPointer{phase, p};
  }

  std::optional<CommandAction> pitch(PointerPhase phase) {
    Vec2 p;
    if (args() != 2 || !twoNumbers(0, p))
      return bad(tokens_[0].text + " needs two numbers: X Z (pitch coordinates)");
    if (far(p)) return farAway("X and Z (pitch coordinates)");
    return PitchPointer{phase, p};
  }

  std::optional<CommandAction> onObject(PointerPhase phase) {
    // One offset without the other is refused, so two arguments are an error; with the name alone
    // the offset stays zero.
    if (args() != 1 && args() != 3)
      return bad(tokens_[0].text + " needs an object name and optionally DX DZ (quote names with spaces)");
    if (arg(0).text.empty()) return bad(tokens_[0].text + " needs a non-empty object name");
    Vec2 offset{0, 0};
    if (args() == 3 && !twoNumbers(1, offset)) return bad(tokens_[0].text + ": DX and DZ must be numbers");
    // farAway is not used here because it prints the first two arguments, which would be the
    // object's name and DX.
    if (far(offset)) return bad(tokens_[0].text + ": DX and DZ must lie within -" +
                                std::to_string(static_cast<int>(kFarthest)) + " and " +
                                std::to_string(static_cast<int>(kFarthest)));
    return ObjectPointer{phase, arg(0).text, offset};
  }

  std::optional<CommandAction> click() {
    if (args() != 1) return bad("click needs one button name or path (quote names with spaces)");
    const std::string& path = arg(0).text;
    // Refuses paths with an empty segment: /A, A/ and A//B.
    if (path.empty() || path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos)
      return bad("click needs a name or a path like Parent/Name, not '" + path + "'");
    return ClickCommand{path};
  }

  std::optional<CommandAction> network() {
    if (args() == 1 && !arg(0).quoted) {
      if (arg(0).text == "on") return NetworkCommand{true};
      if (arg(0).text == "off") return NetworkCommand{false};
    }
    return bad("network needs on or off");
  }

  std::optional<CommandAction> ads() {
    if (args() == 1 && !arg(0).quoted) {
      const std::string& m = arg(0).text;
      if (m == "fill") return AdsCommand{AdsMode::Fill, 0};
      if (m == "nofill") return AdsCommand{AdsMode::NoFill, 0};
      if (m == "fail") return AdsCommand{AdsMode::Fail, 0};
    }
    if (args() == 2 && !arg(0).quoted && arg(0).text == "latency") {
      double s;
      if (!parseNumberToken(arg(1), s) || s < 0) return bad("ads latency needs a non-negative number of seconds");
      return AdsCommand{AdsMode::Latency, s};
    }
    return bad("ads needs fill, nofill, fail or latency SECONDS");
  }

  std::optional<CommandAction> seed() {
    // Digits alone rule out signs, decimals and a quoted number before any conversion.
    const bool digits = args() == 1 && !arg(0).quoted && !arg(0).text.empty() &&
                        arg(0).text.find_first_not_of("0123456789") == std::string::npos;
    uint64_t n = 0;
    if (digits) {
      auto [end, ec] = std::from_chars(arg(0).text.data(), arg(0).text.data() + arg(0).text.size(), n);
      // After the digit test only an overflow can fail, which is why the message speaks of size.
      if (ec != std::errc() || end != arg(0).text.data() + arg(0).text.size()) return bad("seed: '" + arg(0).text + "' is too large");
      return SeedCommand{n};
    }
    return bad("seed takes one whole number, like seed 7");
  }

  std::optional<CommandAction> size() {
    SizeCommand c;
    // A refused text leaves `c` untouched, but it is not returned then anyway.
    if (args() == 1 && !arg(0).quoted && parseScreenSize(arg(0).text, c.width, c.height)) return c;
    return bad("size takes WxH, each side " + std::to_string(kSmallestSide) + " to " + std::to_string(kLargestSide) +
               ", like size 540x1170");
  }

  std::optional<CommandAction> clock() {
    double s;
    if (args() != 1 || !parseNumberToken(arg(0), s)) return bad("clock needs +SECONDS, like clock +3600");
    // The plus is optional, as parseNumber drops it: clock 3600 equals clock +3600, and zero is
    // accepted.
    if (s < 0) return bad("the clock only moves forward: clock +SECONDS");
    return ClockCommand{s};
  }

  std::optional<CommandAction> setStore() {
    if (args() != 2) return bad("set-store needs KEY VALUE (quote a value with spaces)");
    if (arg(0).text.empty()) return bad("set-store needs a non-empty key");
    // The value starts as text and is replaced below only when it reads as an integer.
    SetStoreCommand c{arg(0).text, arg(1).text};
    if (!arg(1).quoted) {
      int64_t v;
      const std::string& s = arg(1).text;
      auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
      // The whole argument must be consumed: 5 is stored as an integer, while 5x, 1.5 and a quoted
      // "5" stay text.
      if (ec == std::errc() && end == s.data() + s.size()) {
        // Reading into 64 bits first lets 3000000000 be recognised as a whole number and refused,
        // not cut down to 32 bits.
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
          return bad("set-store: " + s + " is outside the store's integer range; quote it to store text");
        c.value = static_cast<int32_t>(v);
      } else if (ec == std::errc::result_out_of_range) {
        return bad("set-store: " + s + " is outside the store's integer range; quote it to store text");
      }
    }
    return c;
  }

  std::optional<CommandAction> expect() {
    if (args() < 3) return bad("expect needs PATH OP VALUE, like expect store.Level == 2");
    std::string why;
    // parsePath gets the raw text because it handles quoted segments itself; a token whose quotes
    // had been removed would lose them.
    auto path = parsePath(line_.substr(arg(0).begin, arg(0).end - arg(0).begin), why);
    if (!path) return bad("expect: " + why);
    auto op = arg(1).quoted ? std::nullopt : parseExpectOp(arg(1).text);
    if (!op) return bad("expect: unknown operator '" + arg(1).text + "' (== != < > <= >= has lacks)");
    // The value is the rest of the line, not one token, so that [1, 2] stays whole despite its
    // space.
    std::string_view valueText = trim(line_.substr(arg(2).begin));
    // With exceptions off, text that is not JSON comes back as a discarded value.
    auto value = Json::parse(valueText, nullptr, false);
    if (value.is_discarded()) {
      // A bare word stands for the string it spells; anything else must be JSON.
      char first = valueText.front();
      // GamePlay alone becomes a string, whereas true, null and 3 have already parsed as JSON and
      // keep those types. Several words, or a broken list or object, are refused.
      if (args() != 3 || arg(2).quoted || first == '[' || first == '{')
        return bad("expect: VALUE " + std::string(valueText) + " is not JSON (quote text with spaces)");
      value = std::string(valueText);
    }
    return ExpectCommand{std::move(*path), *op, std::move(value), std::string(valueText)};
  }

  std::string_view line_;
  std::vector<Token> tokens_;
  std::string& error_;
};

}  // namespace

// The whole message is escaped, because the file name and the reason can both carry arbitrary
// bytes.
std::string ScriptError::message() const { return printable(file + ":" + std::to_string(line) + ": " + reason); }

std::string printable(std::string_view text) {
  // A script may be any file; its bytes must not reach a terminal as control sequences.
  std::string out;
  out.reserve(text.size());
  // The unsigned type matters: where char is signed, bytes from 0x80 up would be negative and pass
  // for control characters. As it is they go through unchanged, which keeps UTF-8 readable.
  for (unsigned char c : text) {
    if (c == '\\') {
      // Doubling a backslash keeps a literal \x1b in the script distinct from an escaped control
      // byte.
      out += "\\\\";
    } else if (c < 0x20 || c == 0x7f) {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      // High half first, then low: byte 0x1b gives 1 and b, written \x1b.
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::optional<CommandAction> parseScriptLine(std::string_view line, std::string& error) {
  error.clear();
  std::string_view code = stripComment(line);
  std::vector<Token> tokens;
  if (!tokenize(code, tokens, error)) return std::nullopt;
  if (tokens.empty()) return std::nullopt;
  // The parser's view points into `line`, which the caller keeps alive for this call.
  return LineParser(code, std::move(tokens), error).parse();
}

namespace {
bool isHeader(const CommandAction& a) { return std::holds_alternative<SeedCommand>(a) || std::holds_alternative<SizeCommand>(a); }

// The header's command of type T, if the script's header has one.
template <class T>
const T* headerCommand(const Script& script) {
  for (const Command& c : script.commands) {
    // The header ends at the first other command, so a later seed or size is not found; of several
    // in the header, the first counts.
    if (!isHeader(c.action)) break;
    if (const auto* t = std::get_if<T>(&c.action)) return t;
  }
  return nullptr;
}
}  // namespace

std::optional<uint64_t> scriptSeed(const Script& script) {
  if (const auto* s = headerCommand<SeedCommand>(script)) return s->seed;
  return std::nullopt;
}

std::optional<SizeCommand> scriptSize(const Script& script) {
  if (const auto* s = headerCommand<SizeCommand>(script)) return *s;
  return std::nullopt;
}

// Goes on after a bad line so that one pass reports every error. A misplaced seed or size is
// reported and also kept as a command, so callers must look at the errors before using the script.
ScriptParse parseScript(std::string_view text, const std::string& file) {
  ScriptParse out;
  out.script.file = file;
  int lineNo = 0;
  size_t pos = 0;
  // The equality lets an empty text, or the end after a final newline, pass through once as a
  // blank line, which adds nothing.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    // Blank and refused lines count too, so numbers match the file, starting at 1.
    ++lineNo;
    std::string error;
    if (line.size() > kMaxScriptLineBytes) {
      out.errors.push_back({file, lineNo, "the line is " + std::to_string(line.size()) + " characters long; at most " +
                                              std::to_string(kMaxScriptLineBytes) + " are read"});
    } else if (auto action = parseScriptLine(line, error)) {
      // Looks at the commands kept so far; the current one is added only afterwards.
      const bool afterHeader = std::any_of(out.script.commands.begin(), out.script.commands.end(),
                                           [](const Command& c) { return !isHeader(c.action); });
      if (std::holds_alternative<SeedCommand>(*action) && afterHeader)
        out.errors.push_back({file, lineNo, "seed must come before the script's other commands: the run is seeded before it starts"});
      if (std::holds_alternative<SizeCommand>(*action) && afterHeader)
        out.errors.push_back({file, lineNo, "size must come before the script's other commands: the screen is made before the run starts"});
      out.script.commands.push_back({lineNo, std::string(trim(stripComment(line))), std::move(*action)});
    } else if (!error.empty()) {
      out.errors.push_back({file, lineNo, std::move(error)});
    }
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  return out;
}

ScriptParse loadScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ScriptParse out;
    out.script.file = path;
    out.errors.push_back({path, 0, "cannot read the script file"});
    return out;
  }
  // Read up to one byte past the cap, so that a file (or a pipe) beyond it is refused without
  // being held in memory whole.
  std::string text;
  char chunk[1 << 16];
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);  // a pipe has none: it is read up to the cap
  bool tooLong = !ec && size > kMaxScriptBytes;
  // The last read usually falls short and fails, yet its bytes count: a file of 100000 bytes gives
  // 65536, then 34464 from a failed read, then nothing, which ends the loop.
  while (!tooLong && (in.read(chunk, sizeof chunk) || in.gcount() > 0)) {
    text.append(chunk, static_cast<size_t>(in.gcount()));
    // Checked after each chunk, so the text held exceeds the cap by at most one chunk.
    tooLong = text.size() > kMaxScriptBytes;
  }
  if (tooLong) {
    ScriptParse out;
    out.script.file = path;
    out.errors.push_back({path, 0, "the script file is larger than " + std::to_string(kMaxScriptBytes >> 20) +
                                       " MiB; a script that long is not one to run"});
    return out;
  }
  return parseScript(text, path);
}

}  // namespace pl::automation
