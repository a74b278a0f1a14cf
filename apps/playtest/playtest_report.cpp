/*
 * Condenses simulated runs into figures per level and skill, and turns those into JSON. summarise
 * first lays out a row for each level and skill, so pairs without runs still appear, then adds
 * each run to its row, and last turns sums into averages. The JSON step only rounds and arranges,
 * and adds findings when the report carries them.
 */
#include "apps/playtest/playtest_report.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "level/level_mechanics.h"

namespace passline::playtest {

// The pointer leads into this object's own skills, so it lasts only while that vector is
// unchanged; null means the skill has no row.
const SkillResult* LevelResult::of(const std::string& skill) const {
  for (const SkillResult& s : skills)
    if (s.skill == skill) return &s;
  return nullptr;
}

// The second argument picks the other overload, which does the detecting. Names come out in the
// order of the list below, not in the order the level uses them.
std::vector<std::string> mechanicsOf(const LevelData& level) {
  const LevelMechanics m = mechanicsOf(level, nullptr);
  std::vector<std::string> out;
  for (auto [k, name] : {std::pair{Mechanic::Runner, "runner"}, {Mechanic::Guard, "guard"}, {Mechanic::Barrel, "barrel"},
                         {Mechanic::Spring, "spring"}, {Mechanic::Hurdle, "hurdle"}})
    if (m.has(k)) out.emplace_back(name);
  return out;
}

// Binary mode keeps line endings as stored, and the unsigned cast keeps bytes above 127 from being
// sign-extended into the hash. A file that can't be opened gives an empty string, while an empty
// file still gives 16 digits.
std::string fileDigest(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return {};
  uint64_t hash = 1469598103934665603ull;
  for (std::istreambuf_iterator<char> it(f), end; it != end; ++it)
    hash = (hash ^ static_cast<unsigned char>(*it)) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

PlaytestReport summarise(const std::string& folder, const std::vector<LevelData>& levels,
                         const std::vector<std::string>& skills, int players, const std::vector<PlayerRun>& runs) {
  PlaytestReport report;
  report.catalogue = folder;
  report.players = players;
  report.skills = skills;
  for (size_t i = 0; i < levels.size(); ++i) {
    LevelResult l;
    l.number = static_cast<int>(i) + 1;
    l.file = levels[i].source;
    l.digest = fileDigest((std::filesystem::path(folder) / l.file).string());
    l.mechanics = mechanicsOf(levels[i]);
    l.bonus = levels[i].bonusLevel;
    l.tutorial = levels[i].showToturialImage;
    for (const std::string& s : skills) {
      SkillResult r;
      r.skill = s;
      l.skills.push_back(std::move(r));
    }
    report.levels.push_back(std::move(l));
  }
  for (const PlayerRun& run : runs) {
    // Runs for a level outside the catalogue, or below for a skill not asked for, are dropped
    // without being counted.
    if (run.level < 1 || run.level > static_cast<int>(report.levels.size())) continue;
    LevelResult& level = report.levels[run.level - 1];
    SkillResult* s = nullptr;
    for (SkillResult& r : level.skills)
      if (r.skill == run.skill) s = &r;
    if (!s) continue;
    // Each run counted here ends in exactly one of failed, wins, gaveUp or unfinished, so those
    // four add up to players.
    ++s->players;
    if (!run.failure.empty() || !run.record.is_object()) {
      ++s->failed;
      continue;
    }
    // Counts finished tries only. Two losses and then a win add 3 to triesToWin, the seconds of
    // the winning try alone to secondsToWin, and two entries to causes; whatever follows the win
    // is ignored.
    int attempt = 0;
    bool won = false;
    for (const auto& a : run.record.value("levels", nlohmann::json::array())) {
      const std::string result = a.value("result", "");
      if (result == "playing") continue;
      ++attempt;
      if (result == "won") {
        won = true;
        ++s->wins;
        s->triesToWin += attempt;
        s->secondsToWin += a.value("seconds", 0.0);
        break;
      }
      ++s->causes[a.value("cause", "lost")];
    }
    // The conditional yields the counter itself, not a copy, so the increment lands in the row.
    if (!won) ++(run.record.value("gaveUp", false) ? s->gaveUp : s->unfinished);
  }
  for (LevelResult& l : report.levels)
    for (SkillResult& s : l.skills)
      if (s.wins > 0) {
        // Until here the field holds a sum: wins after 2 and 4 tries give 6 / 2 = 3. The check on
        // wins avoids dividing by zero.
        s.triesToWin /= s.wins;
        s.secondsToWin /= s.wins;
      }
  return report;
}

namespace {

double rounded(double v, double unit) { return std::round(v / unit) * unit; }

}  // namespace

// ordered_json keeps keys in the order they are inserted, where plain json would sort them.
nlohmann::ordered_json toJson(const PlaytestReport& r) {
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  for (const LevelResult& l : r.levels) {
    nlohmann::ordered_json skills = nlohmann::ordered_json::object();
    for (const SkillResult& s : l.skills) {
      // Starts as an object so that a row without losses is written as {} and not null.
      nlohmann::ordered_json causes = nlohmann::ordered_json::object();
      for (const auto& [cause, n] : s.causes) causes[cause] = n;
      skills[s.skill] = {{"players", s.players},
                         {"wins", s.wins},
                         {"winRate", rounded(s.winRate(), 0.001)},
                         {"triesToWin", rounded(s.triesToWin, 0.01)},
                         {"secondsToWin", rounded(s.secondsToWin, 0.1)},
                         {"gaveUp", s.gaveUp},
                         {"unfinished", s.unfinished},
                         {"failed", s.failed},
                         {"causes", causes}};
    }
    nlohmann::ordered_json entry = {{"number", l.number},     {"file", l.file},   {"digest", l.digest},
                                    {"mechanics", l.mechanics}, {"bonus", l.bonus}, {"tutorial", l.tutorial},
                                    {"skills", skills}};
    // Without findings the key is left out altogether; with them, a level that has no entry gets
    // an empty list, so unchecked and nothing found stay distinct.
    if (r.findings) {
      auto it = r.findings->find(l.file);
      entry["findings"] = it == r.findings->end() ? std::vector<std::string>{} : it->second;
    }
    levels.push_back(std::move(entry));
  }
  return {{"catalogue", r.catalogue},
          {"players", r.players},
          {"skills", r.skills},
          {"levelCheck", r.findings ? "available" : "not available"},
          {"levels", levels}};
}

}  // namespace passline::playtest
