/*
 * Turns a folder of JSON level files into checked level records, and explains each refusal in one
 * line. The loader sorts the files, parses them one by one and, when the layout is known, runs the
 * level check on those that pass. Parsing goes through small field readers, one per JSON object,
 * that share one error string: once it holds a message, later reads do nothing, so the first
 * problem found is the one reported. A refused file adds an error and does not stop the others
 * from loading.
 */
#include "level/level_catalogue.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "level/level_file.h"

namespace passline {

namespace {

using nlohmann::json;

// Reads fields of one JSON object into a record, remembering the first error.
class FieldReader {
 public:
  // The error string belongs to the caller and must outlive the reader. Readers of nested objects
  // share it, so a failure deep in an entry also makes the outer reader's ok() false.
  FieldReader(const json& obj, std::string path, std::string& error) : obj_(obj), path_(std::move(path)), error_(error) {
    if (!obj_.is_object()) fail(path_.empty() ? "(top level)" : path_, "expected an object");
  }
  bool ok() const { return error_.empty(); }

  void boolean(const char* key, bool& out) {
    if (const json* v = take(key)) {
      if (v->is_boolean())
        out = v->get<bool>();
      else
        fail(name(key), "expected true or false");
    }
  }
  // Leaves out untouched when the field is absent or refused, so the record's default stands. The
  // negated comparison also refuses a NaN, and the range is tested before narrowing to float.
  void number(const char* key, float& out, float min, float max) {
    if (const json* v = take(key)) {
      if (!v->is_number()) return fail(name(key), "expected a number");
      double d = v->get<double>();
      if (!(d >= min && d <= max)) return fail(name(key), rangeText(min, max));
      out = static_cast<float>(d);
    }
  }
  void number(const char* key, std::optional<float>& out, float min, float max) {
    float v = 0;
    // Presence is looked up separately, because after number() an absent field and an explicit 0
    // both leave v at 0; only a field that was given sets the optional.
    const bool given = obj_.is_object() && obj_.contains(key);
    number(key, v, min, max);
    if (given && ok()) out = v;
  }
  void integer(const char* key, int& out, int min, int max) {
    if (const json* v = take(key)) {
      // A value written 2.0 is refused too, since the JSON library stores it as floating point.
      // The range is checked in the wide type, before the cast to int could change the value.
      if (!v->is_number_integer()) return fail(name(key), "expected a whole number");
      long long n = v->get<long long>();
      if (n < min || n > max) return fail(name(key), rangeText(min, max));
      out = static_cast<int>(n);
    }
  }
  const json* array(const char* key) {
    const json* v = take(key);
    if (v && !v->is_array()) {
      fail(name(key), "expected a list");
      return nullptr;
    }
    if (v && v->size() > kLevelListMaxLength) {
      fail(name(key), "has " + std::to_string(v->size()) + " entries; a level holds at most " +
                          std::to_string(kLevelListMaxLength));
      return nullptr;
    }
    return v;
  }
  const json* object(const char* key) { return take(key); }
  std::string name(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

  // Any field not read is unknown.
  void finish() {
    // Call this after the last read: seen_ holds only the keys asked for so far, and a field not
    // yet asked for would be called unknown.
    if (!ok() || !obj_.is_object()) return;
    for (auto it = obj_.begin(); it != obj_.end(); ++it)
      if (std::find(seen_.begin(), seen_.end(), it.key()) == seen_.end())
        return fail(name(it.key()), "unknown field");
  }
  void fail(const std::string& field, const std::string& reason) {
    if (error_.empty()) error_ = field + ": " + reason;
  }

 private:
  // The getters all come through here, which is how finish() learns the known keys and why reads
  // do nothing after a failure.
  const json* take(const char* key) {
    seen_.emplace_back(key);
    if (!ok() || !obj_.is_object()) return nullptr;
    auto it = obj_.find(key);
    return it == obj_.end() ? nullptr : &*it;
  }
  static std::string rangeText(double min, double max) {
    std::ostringstream s;
    s << "must lie between " << min << " and " << max;
    return s.str();
  }
  const json& obj_;
  std::string path_;
  std::string& error_;
  std::vector<std::string> seen_;
};

// An absent object leaves the placements at their defaults. A bad flag in the second player is
// reported as PlayersInfo[1].FieldDestroy.BarrelPlacement.
void readFieldDestroy(FieldReader& parent, const char* key, FieldDestroyInfo& out, std::string& error) {
  const json* v = parent.object(key);
  if (!v || !parent.ok()) return;
  FieldReader r(*v, parent.name(key), error);
  r.boolean("BarrelPlacement", out.BarrelPlacement);
  r.boolean("SpringPlacement", out.SpringPlacement);
  r.boolean("HurdlePlacement", out.HurdlePlacement);
  r.finish();
}

std::string at(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

}  // namespace

bool parseLevel(std::string_view text, LevelData& out, std::string& error, const LevelTemplateFacts& facts) {
  error.clear();
  json doc;
  if (std::string why; !parseLevelJson(text, doc, why)) {
    error = "(file): " + why;
    return false;
  }
  // Everything is read into a local record and moved to out only at the end, so a refused file
  // leaves out as it was. The source name is copied across because that move replaces the whole
  // record.
  LevelData level;
  level.source = out.source;
  FieldReader r(doc, "", error);
  r.integer("PlayAreaLength", level.PlayAreaLength, 1, 64);
  r.number("distancebetweenplayer", level.distancebetweenplayer, 0.0f, 100.0f);
  r.number("distancebetweenopponentplayer", level.distancebetweenopponentplayer, 0.0f, 100.0f);
  r.number("additionInFirstPlayerZposition", level.additionInFirstPlayerZposition, -100.0f, 100.0f);
  r.number("additionInFirstOpponentZPosition", level.additionInFirstOpponentZPosition, -100.0f, 100.0f);
  r.boolean("showToturialImage", level.showToturialImage);
  r.boolean("bonusLevel", level.bonusLevel);

  if (const json* team = r.array("PlayersInfo")) {
    for (size_t i = 0; i < team->size() && r.ok(); ++i) {
      PlayerInfo p;
      FieldReader e((*team)[i], at("PlayersInfo", i), error);
      e.boolean("PassPlayer", p.PassPlayer);
      e.boolean("PenaltyKickPlayer", p.PenaltyKickPlayer);
      e.boolean("StopRandomization", p.StopRandomization);
      e.number("XPosition", p.XPosition, kLaneLeftmost, kLaneRightmost);
      readFieldDestroy(e, "FieldDestroy", p.FieldDestroy, error);
      e.finish();
      if (e.ok() && p.PassPlayer == p.PenaltyKickPlayer)
        e.fail(at("PlayersInfo", i), "set exactly one of PassPlayer and PenaltyKickPlayer");
      if (e.ok() && p.XPosition && (i == 0 || p.PenaltyKickPlayer))
        e.fail(at("PlayersInfo", i) + ".XPosition", i == 0 ? "the first player stands on the ball's spot"
                                                           : "the penalty-kick player stands on his spot");
      if (e.ok() && p.FieldDestroy.HurdlePlacement && facts.teamPlayerHurdles < 1)
        e.fail(at("PlayersInfo", i) + ".FieldDestroy.HurdlePlacement", "the team-player template carries no hurdles");
      level.PlayersInfo.push_back(p);
    }
  }
  if (const json* opp = r.array("OpponentPlayersInfo")) {
    for (size_t i = 0; i < opp->size() && r.ok(); ++i) {
      OpponentPlayerInfo o;
      FieldReader e((*opp)[i], at("OpponentPlayersInfo", i), error);
      e.boolean("RunningOpponent", o.RunningOpponent);
      e.boolean("GuardOpponent", o.GuardOpponent);
      e.boolean("GuardOpponentRightDirection", o.GuardOpponentRightDirection);
      e.boolean("GoalKeeperOpponent", o.GoalKeeperOpponent);
      e.boolean("StopRandomization", o.StopRandomization);
      e.number("XPosition", o.XPosition, kLaneLeftmost, kLaneRightmost);
      readFieldDestroy(e, "FieldDestroy", o.FieldDestroy, error);
      e.finish();
      // Summing the flags catches none (0) and several (2 or 3) in one test.
      if (e.ok() && int(o.RunningOpponent) + int(o.GuardOpponent) + int(o.GoalKeeperOpponent) != 1)
        e.fail(at("OpponentPlayersInfo", i), "set exactly one of RunningOpponent, GuardOpponent and GoalKeeperOpponent");
      if (e.ok() && o.XPosition && o.GoalKeeperOpponent)
        e.fail(at("OpponentPlayersInfo", i) + ".XPosition", "the goalkeeper stands on his spot");
      level.OpponentPlayersInfo.push_back(o);
    }
  }
  r.finish();
  if (r.ok()) {
    const auto& team = level.PlayersInfo;
    // The size test comes first, so front() and back() below have an entry to look at. A team of
    // pass, kick, kick gets through the first three tests and fails in the loop at PlayersInfo[1].
    if (team.size() < 2)
      r.fail("PlayersInfo", "needs at least a pass player and the penalty-kick player");
    else if (!team.front().PassPlayer)
      r.fail("PlayersInfo[0]", "the first player holds the ball and must be a pass player");
    else if (!team.back().PenaltyKickPlayer)
      r.fail(at("PlayersInfo", team.size() - 1), "the last player takes the shot and must be the penalty-kick player");
    else
      for (size_t i = 0; i + 1 < team.size(); ++i)
        if (team[i].PenaltyKickPlayer) r.fail(at("PlayersInfo", i), "only the last player may be the penalty-kick player");
  }
  if (!r.ok()) return false;
  out = std::move(level);
  return true;
}

LevelCatalogue loadLevelCatalogue(const std::string& folder, const LevelTemplateFacts& facts) {
  namespace fs = std::filesystem;
  LevelCatalogue cat;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    cat.errors.push_back(folder + ": level folder not found");
    return cat;
  }
  std::vector<fs::path> files;
  for (auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified. Sorting compares text, not numbers: 10.json comes before
  // 2.json, so numbered names need leading zeros.
  std::sort(files.begin(), files.end());
  for (auto& path : files) {
    std::string text, error;
    LevelData level;
    level.source = path.filename().string();
    if (!readLevelFile(path, text, error)) {
      cat.errors.push_back(path.string() + ": (file): " + error);
      continue;
    }
    if (!parseLevel(text, level, error, facts)) {
      cat.errors.push_back(path.string() + ": " + error);
      continue;
    }
    // Findings do not refuse a level: it is kept whatever they say. The check must run before the
    // move below gives the record away.
    if (facts.layout)
      for (LevelFinding& f : checkLevel(level, *facts.layout)) cat.findings.push_back(std::move(f));
    cat.levels.push_back(std::move(level));
  }
  // Tells a folder without level files from one whose files were all refused, which already has an
  // error for each.
  if (files.empty()) cat.errors.push_back(folder + ": no level files (*.json)");
  return cat;
}

}  // namespace passline
