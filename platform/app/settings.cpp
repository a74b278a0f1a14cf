/*
 * Builds a Settings object from layers and prints it with its secrets hidden. load() starts from
 * the member defaults, applies the base file, then the user file if a path is given, and last the
 * environment, so a later layer wins. loadFile() and applyEnvironment() both go through the
 * kFields table and hand each value to assign(), which checks type and form before storing it. A
 * refused value is logged and the rest are still applied.
 */
#include "platform/app/settings.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <variant>

#include "platform/app/settings_file.h"
#include "platform/core/log.h"

namespace pl {
namespace {

constexpr std::uintmax_t kLargestSettingsFile = 256 * 1024;  // a real one is under 2 KB

// An empty string passes, so the callers judge emptiness or length themselves. The bytes go in as
// unsigned char because the cctype functions are undefined for negative values.
bool allOf(const std::string& s, bool (*ok)(unsigned char)) {
  for (unsigned char c : s)
    if (!ok(c)) return false;
  return true;
}

// The forms of the deployment values, as the SDK consoles hand them out. An empty value
// means "not configured" and is always accepted.
bool sdkKeyForm(const std::string& s) {
  return s.empty() || (s.size() == 86 && allOf(s, [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; }));
}
bool adUnitForm(const std::string& s) {
  return s.empty() || (s.size() == 16 && allOf(s, [](unsigned char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); }));
}
bool devKeyForm(const std::string& s) {
  return s.empty() || (s.size() == 22 && allOf(s, [](unsigned char c) { return std::isalnum(c) != 0; }));
}
// The search for a dot comes first, so front() and back() are not reached on an empty string,
// where they are undefined. Unlike the key forms above, this one refuses an empty value.
bool packageForm(const std::string& s) {
  return s.find('.') != std::string::npos && s.front() != '.' && s.back() != '.' &&
         allOf(s, [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '_'; });
}
bool webAddressForm(const std::string& s) { return s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0; }
bool notEmpty(const std::string& s) { return !s.empty(); }
bool adFillForm(const std::string& s) { return s == "fill" || s == "nofill" || s == "fail"; }

using Member = std::variant<std::string Settings::*, bool Settings::*, double Settings::*>;

struct Field {
  const char* section;
  const char* key;
  Member member;
  bool secret;
  // A row with a check needs a rule too, because assign() builds its message from it when a string
  // fails. Without a check any string is accepted, even an empty one.
  bool (*valid)(const std::string&) = nullptr;  // strings only
  const char* rule = nullptr;                    // what valid() demands, for the log
  bool clearWhenRefused = false;                 // a refused value empties the setting
};

// Every setting, once: files, environment and the printable form all walk this table.
const Field kFields[] = {
    {"ads", "sdk_key", &Settings::adSdkKey, true, sdkKeyForm, "86 letters, digits, '-' or '_'", true},
    {"ads", "interstitial_unit", &Settings::interstitialAdUnit, true, adUnitForm, "16 lowercase hex digits", true},
    {"ads", "rewarded_unit", &Settings::rewardedAdUnit, true, adUnitForm, "16 lowercase hex digits", true},
    {"ads", "banner_unit", &Settings::bannerAdUnit, true, adUnitForm, "16 lowercase hex digits", true},
    {"ads", "fill", &Settings::adFill, false, adFillForm, "fill, nofill or fail"},
    {"ads", "latency", &Settings::adLatency, false},
    {"attribution", "dev_key", &Settings::attributionDevKey, true, devKeyForm, "22 letters and digits"},
    {"attribution", "latency", &Settings::attributionLatency, false},
    {"social", "latency", &Settings::socialLatency, false},
    {"app", "package_id", &Settings::packageIdentifier, true, packageForm, "a dotted name such as com.example.game"},
    {"app", "store_address", &Settings::storeAddress, true, webAddressForm, "an http or https address"},
    {"app", "user_data_dir", &Settings::userDataDir, false},
    {"app", "launch_urls", &Settings::launchUrls, false},
    {"app", "url_opener", &Settings::urlOpener, false, notEmpty, "a program name"},
    {"app", "run_in_background", &Settings::runInBackground, false},
    {"store", "file", &Settings::storeFile, false},
    {"events", "write", &Settings::writeEventFiles, false},
    {"events", "folder", &Settings::eventsFolder, false},
    {"events", "file", &Settings::eventsFile, false},
};

const Field* findField(std::string_view section, std::string_view key) {
  for (const Field& f : kFields)
    if (section == f.section && key == f.key) return &f;
  return nullptr;
}

// What is neither string nor bool is taken to be a double, as in assign() and redacted(). Another
// kind in Member needs its own branch in all three.
const char* typeName(const Member& m) {
  if (std::holds_alternative<std::string Settings::*>(m)) return "a string";
  if (std::holds_alternative<bool Settings::*>(m)) return "true or false";
  return "a number of seconds, not negative";
}

// Checks and stores one value; on refusal returns what was wrong and changes nothing (a
// setting that is cleared when refused is emptied).
std::optional<std::string> assign(Settings& s, const Field& f, const std::string* text, const bool* flag,
                                  const double* number) {
  // The caller passes null for a form the value does not have. In a file 'launch_urls = 1' arrives
  // only as a number and is refused. From the environment the same 1 arrives as text, as true and
  // as 1.0, and the member's type picks the one to use.
  if (auto m = std::get_if<std::string Settings::*>(&f.member)) {
    if (!text || (f.valid && !f.valid(*text))) {
      // Wrong type and wrong form both lead here, so an ad key written as a number also clears the
      // key of an earlier layer. A later layer can set it again.
      if (f.clearWhenRefused) s.*(*m) = std::string();
      return std::string("must be ") + (text ? f.rule : typeName(f.member));
    }
    s.*(*m) = *text;
  } else if (auto m = std::get_if<bool Settings::*>(&f.member)) {
    if (!flag) return std::string("must be ") + typeName(f.member);
    s.*(*m) = *flag;
  } else {
    // The sign test alone would let nan through, since nan < 0 is false, and both the file parser
    // and strtod accept inf and nan. Zero is allowed.
    if (!number || !std::isfinite(*number) || *number < 0) return std::string("must be ") + typeName(f.member);
    s.*std::get<double Settings::*>(f.member) = *number;
  }
  return std::nullopt;
}

std::optional<bool> parseFlag(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (text == "1" || text == "true" || text == "yes" || text == "on") return true;
  if (text == "0" || text == "false" || text == "no" || text == "off") return false;
  return std::nullopt;
}

std::optional<double> parseNumber(const std::string& text) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // strtod must have used the whole text: '0.5s' stops at the 's' and is refused. Empty text needs
  // its own test because end then already points at the terminator.
  if (text.empty() || *end != '\0') return std::nullopt;
  return v;
}

// [store] file becomes PASSLINE_STORE_FILE. Keys contain '_' themselves, so no two rows may join
// to the same name.
std::string environmentName(const Field& f) {
  std::string name = std::string("PASSLINE_") + f.section + "_" + f.key;
  for (auto& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

// Nothing is stored until the whole text has parsed, so a syntax error on the last line leaves the
// settings as they were. After that each entry stands alone: the result is true even if some were
// unknown or refused.
bool Settings::loadFile(const std::filesystem::path& file, bool required) {
  const std::string name = file.string();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    if (required)
      log::error(Err::SettingsMissing, "Settings '{}': no such file; using the built-in defaults", name);
    else
      log::info("Settings '{}': no such file, nothing to override", name);
    return false;
  }
  if (std::filesystem::is_directory(file, ec)) {
    log::error(Err::SettingsUnreadable, "Settings '{}': cannot be read; its values are not applied", name);
    return false;
  }
  if (const auto size = std::filesystem::file_size(file, ec); !ec && size > kLargestSettingsFile) {
    log::error(Err::SettingsTooLarge,
               "Settings '{}': {} bytes, more than a settings file may have ({}); its values are not applied", name,
               size, kLargestSettingsFile);
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  // The test is on the file stream and not on content, because inserting an empty file sets the
  // fail bit of content, and an empty file is valid.
  if (!in) {
    log::error(Err::SettingsUnreadable, "Settings '{}': cannot be read; its values are not applied", name);
    return false;
  }
  std::vector<SettingsEntry> entries;
  SettingsFileError error;
  if (!parseSettingsText(content.str(), entries, error)) {
    log::error(Err::SettingsSyntax,
               "Settings '{}' line {}, column {}: {}; its values are not applied", name, error.line, error.column,
               error.reason);
    return false;
  }
  for (const SettingsEntry& e : entries) {
    if (e.section.empty()) {
      log::warn(Err::SettingsNotASection, "Settings '{}': '{}' is not a [section]; ignored", name, e.key);
      continue;
    }
    const Field* f = findField(e.section, e.key);
    if (!f) {
      log::warn(Err::SettingsUnknownKey, "Settings '{}': unknown setting '{}.{}'; ignored", name, e.section, e.key);
      continue;
    }
    const auto* text = std::get_if<std::string>(&e.value);
    const auto* flag = std::get_if<bool>(&e.value);
    const auto* number = std::get_if<double>(&e.value);
    if (auto problem = assign(*this, *f, text, flag, number))
      log::error(Err::SettingsRefused, "Settings '{}': '{}.{}' {}; {}", name, f->section, f->key, *problem,
                 f->clearWhenRefused ? "it is left unset" : "keeping the previous value");
  }
  return true;
}

void Settings::applyEnvironment() {
  for (const Field& f : kFields) {
    const std::string var = environmentName(f);
    const char* raw = std::getenv(var.c_str());
    // Set but empty is not the same as unset: an empty variable empties a string setting whose
    // check allows it, and is refused for switches and numbers.
    if (!raw) continue;
    const std::string text = raw;
    const std::optional<bool> flag = parseFlag(text);
    const std::optional<double> number = parseNumber(text);
    if (auto problem = assign(*this, f, &text, flag ? &*flag : nullptr, number ? &*number : nullptr))
      log::error(Err::SettingsEnvRefused, "Settings: environment variable {} {}; {}", var, *problem,
                 f.clearWhenRefused ? "it is left unset" : "keeping the previous value");
  }
}

std::string Settings::storePage() const {
  std::string page = storeAddress;
  static constexpr std::string_view kSlot = "{package}";
  // The search resumes behind the inserted text, so an identifier that held the slot itself could
  // not cause an endless loop. With the defaults the slot is found at 31, the 20-character
  // identifier replaces it, and the search goes on from 51, the end of the string.
  for (size_t at = page.find(kSlot); at != std::string::npos; at = page.find(kSlot, at + packageIdentifier.size()))
    page.replace(at, kSlot.size(), packageIdentifier);
  return page;
}

std::string Settings::redacted() const {
  std::string out;
  for (const Field& f : kFields) {
    out += std::string(f.section) + "." + f.key + " = ";
    if (auto m = std::get_if<std::string Settings::*>(&f.member)) {
      const std::string& v = this->*(*m);
      if (f.secret)
        out += v.empty() ? "<unset>" : "<set, " + std::to_string(v.size()) + " characters>";
      else
        out += "\"" + v + "\"";
    } else if (auto m = std::get_if<bool Settings::*>(&f.member)) {
      out += this->*(*m) ? "true" : "false";
    } else {
      out += std::to_string(this->*std::get<double Settings::*>(f.member));
    }
    out += "\n";
  }
  return out;
}

// A file that fails does not stop the load; the next layer builds on what is already set.
Settings Settings::load(const std::filesystem::path& baseFile, const std::filesystem::path& userFile) {
  Settings s;
  s.loadFile(baseFile, true);
  if (!userFile.empty()) s.loadFile(userFile, false);
  s.applyEnvironment();
  return s;
}

std::filesystem::path Settings::defaultUserFile() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
    return std::filesystem::path(xdg) / "passline" / "settings.toml";
  if (const char* home = std::getenv("HOME"); home && home[0])
    return std::filesystem::path(home) / ".config" / "passline" / "settings.toml";
  // load() takes an empty path to mean that there is no user file.
  return {};
}

}  // namespace pl
