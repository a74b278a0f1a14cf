/*
 * Connects the automation layer to the running game: named report functions feed the state dump, a
 * finished dump is condensed into one line of text, and script commands reach players and
 * managers. Pointer commands resolve a team player's name or shirt-style number to a point on the
 * pitch, with plain names left to EngineHost. Called operations go through a fixed table whose
 * entries look up their manager when run. Failures come back as a HostResult or an error string
 * carrying the reason, not as exceptions thrown here.
 */
#include "apps/game_host/game_host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "apps/game_host/menu_bot.h"
#include "content/pass_report.h"
#include "content/rewards_report.h"
#include "content/state_report.h"
#include "level/level_manager.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "rewards/currency_animation_handler.h"
#include "rewards/game_currency_handler.h"
#include "rewards/rate_us_manager.h"
#include "rewards/skin_manager.h"
#include "session/game_manager.h"
#include "session/ui_manager.h"

namespace passline {

using pl::automation::HostResult;

// Stores the report functions without running them; each runs when the dump is built, so it
// describes the game at that moment. Calling this twice on one dump is harmless, since addSection
// replaces a provider of the same name and keeps its place.
void addGameSections(pl::automation::StateDump& dump) {
  // In the order the dump lists them.
  using Report = nlohmann::json (*)();
  const std::pair<const char*, Report> sections[] = {
      {"state", reportState},     {"level", reportLevel},     {"wallet", reportWallet},       {"ball", reportBall},
      {"carrier", reportCarrier}, {"players", reportPlayers}, {"opponents", reportOpponents}, {"line", reportLine},
      {"meter", reportMeter},     {"pitch", reportPitch},     {"skins", reportSkins},         {"chest", reportChest}};
  for (const auto& [name, report] : sections) dump.addSection(name, report);
}

// Expects `d` to be a JSON object, because value() throws on any other type. Missing entries do
// not throw: they print as "-" or count as 0.
std::string summaryLine(const nlohmann::json& d) {
  // A string is taken bare, since dump() would put quotes round it; numbers and other values print
  // as JSON.
  auto text = [](const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); };
  // Gives "-" when the section is absent, is not an object (a null report, say) or lacks the key.
  auto at = [&](const char* section, const char* key) {
    auto s = d.find(section);
    if (s == d.end() || !s->is_object()) return std::string("-");
    auto k = s->find(key);
    return k == s->end() ? std::string("-") : text(*k);
  };
  // The simulator's frames are 1/60 s of play each; the dump's `time` is the engine's scaled
  // clock, which slow motion and pauses hold back, so it would under-report the run.
  const uint64_t frames = d.value("frame", uint64_t{0});
  char seconds[64];
  // 150 frames print as "2.5 s (150 frames)".
  std::snprintf(seconds, sizeof seconds, "%.1f s (%llu frames)", static_cast<double>(frames) / 60.0,
                static_cast<unsigned long long>(frames));
  std::string out = "after " + std::string(seconds) + " of play: scene " +
                    text(d.value("scene", nlohmann::json("-"))) + ", state " + text(d.value("state", nlohmann::json("-")));
  out += ", level " + at("level", "number") + " (" + at("level", "template") + ")";
  out += ", levels started " + at("store", "AllLevelCount") + ", won " + at("store", "LevelWinNumber");
  out += ", coins " + at("store", "Coins");
  // The contains() test must come first: operator[] on a const JSON object requires the key to
  // exist.
  out += ", events sent " + std::to_string(d.contains("events") ? d["events"].size() : 0);
  out += ", log lines " + std::to_string(d.contains("log") ? d["log"].size() : 0);
  return out;
}

// The skill returned lives in a static table, so the caller may keep the pointer and must not free
// it. `error` is written only when null is returned.
const BotSkill* botSkillNamed(std::string_view name, std::string& error) {
  if (const BotSkill* skill = BotSkill::find(name)) return skill;
  std::string known;
  for (const std::string& n : BotSkill::names()) known += (known.empty() ? "" : ", ") + n;
  error = "--bot-skill: no skill is called '" + std::string(name) + "'; the skills are " + known;
  return nullptr;
}

GameHost::GameHost(pl::Engine& engine, const BotSkill& skill, uint64_t seed)
    : EngineHost(engine), bot_(makePlayerBot(skill, seed)) {}
GameHost::~GameHost() = default;

// On the number path `pitchXZ` is written only on success. A number that matches nobody fails
// outright and is not retried as an object name.
HostResult GameHost::pitchPointUnder(std::string_view name, pl::Vec2& pitchXZ) {
  // One to three digits count as a player number, so "12" is a number and "1234" a name. The
  // length limit also keeps std::stoi below from overflowing.
  const bool number = !name.empty() && name.size() < 4 &&
                      std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
  std::vector<PlayerController*> team;
  // Only players active in the scene are candidates; without a PlayerManager the team stays empty,
  // which still lets a name reach the engine's lookup.
  if (PlayerManager* pm = pl::service<PlayerManager>())
    for (auto& group : pm->Players)
      for (auto& p : group.players)
        if (p && p->gameObject().activeInHierarchy()) team.push_back(p.get());
  if (!number) {
    // Two active players sharing a name would make the target ambiguous, so that is refused; with
    // one match or none, the engine's lookup by name decides.
    int named = 0;
    for (PlayerController* p : team) named += p->gameObject().name() == name;
    if (named > 1)
      return HostResult::failed(std::to_string(named) + " team players are named '" + std::string(name) +
                                "'; give the player's number instead (press-on 4)");
    return EngineHost::pitchPointUnder(name, pitchXZ);
  }
  const int n = std::stoi(std::string(name));
  for (PlayerController* p : team)
    if (p->PlayerNumber == n) {
      // The height is dropped and world z goes into the second component: a player at (3, 0, 12)
      // gives (3, 12).
      const pl::Vec3 at = p->transform().position();
      pitchXZ = pl::Vec2(at.x, at.z);
      return HostResult::ok();
    }
  return HostResult::failed("no team player number " + std::string(name) + " on the pitch (the team has " +
                            std::to_string(team.size()) + ")");
}

namespace {

// A call's numbers are delays and amounts of currency; beyond this they are a typing mistake,
// and beyond 32 bits they cannot be converted at all.
constexpr int32_t kLargestArgument = 1000000000;

// The functions in `run` read a[0] unchecked, so `args` must match what each one reads; call()
// compares the count before running it.
struct Operation {
  const char* name;
  int args;  // how many numbers it takes; each a delay in seconds, or an amount for AddTo…
  std::function<bool(const pl::Services&, const std::vector<double>&)> run;  // false when its manager is missing
};

// Wraps a function on manager M as an Operation's `run`. The manager is looked up at each call, so
// the static table holds no pointer that a scene reload could leave dangling. True means the
// manager was found and called, not that the game acted on it.
template <class M, class F>
std::function<bool(const pl::Services&, const std::vector<double>&)> on(F f) {
  return [f](const pl::Services& services, const std::vector<double>& a) {
    M* manager = services.find<M>();
    if (!manager) return false;
    f(*manager, a);
    return true;
  };
}

const std::vector<Operation>& operations() {
  using A = const std::vector<double>&;
  using G = GameManager;
  // Built once, on first use. Numbers arrive as doubles and are narrowed here: delays to float,
  // amounts to int, which drops the fraction, so 2.9 becomes 2.
  static const std::vector<Operation> ops = {
      {"StartGame", 0, on<G>([](G& g, A) { g.StartGame(); })},
      {"GameOver", 1, on<G>([](G& g, A a) { g.GameOver(float(a[0])); })},
      {"LevelComplete", 1, on<G>([](G& g, A a) { g.LevelComplete(float(a[0])); })},
      {"RetryGameplay", 0, on<G>([](G& g, A) { g.RetryGameplay(); })},
      {"RetryWithInterstitial", 0, on<G>([](G& g, A) { g.RetryWithInterstitial(); })},
      {"RetryBtn", 1, on<G>([](G& g, A a) { g.RetryBtn(float(a[0])); })},
      {"NextBtnWithInterstitial", 0, on<G>([](G& g, A) { g.NextBtnWithInterstitial(); })},
      {"NextBtn", 0, on<G>([](G& g, A) { g.NextBtn(); })},
      {"ShowRewardedVideoSkipLevelGameOver", 0, on<G>([](G& g, A) { g.ShowRewardedVideoSkipLevelGameOver(); })},
      {"ShowRewardedVideoDoubleCoinLevelComplete", 0,
       on<G>([](G& g, A) { g.ShowRewardedVideoDoubleCoinLevelComplete(); })},
      {"SkipLevelLevelCompleteDoubleCoinBtnRewardedVideoCompelete", 0,
       on<G>([](G& g, A) { g.SkipLevelLevelCompleteDoubleCoinBtnRewardedVideoCompelete(); })},
      {"DoubleCoinLevelCompleteRewardedVideoComplete", 0,
       on<G>([](G& g, A) { g.DoubleCoinLevelCompleteRewardedVideoComplete(); })},
      {"checkTutorial", 1, on<G>([](G& g, A a) { g.checkTutorial(float(a[0])); })},
      {"checkTutorialSpring", 1, on<G>([](G& g, A a) { g.checkTutorialSpring(float(a[0])); })},
      {"TutorialComplete", 0, on<G>([](G& g, A) { g.TutorialComplete(); })},
      {"TutorialCompleteSpring", 0, on<G>([](G& g, A) { g.TutorialCompleteSpring(); })},
      {"CheckForChest", 1, on<G>([](G& g, A a) { g.CheckForChest(float(a[0])); })},
      {"AddToCoins", 1, on<GameCurrencyHandler>([](GameCurrencyHandler& w, A a) { w.AddToCoins(int(a[0])); })},
      {"AddToGems", 1, on<GameCurrencyHandler>([](GameCurrencyHandler& w, A a) { w.AddToGems(int(a[0])); })},
      {"SaveCoins", 0, on<GameCurrencyHandler>([](GameCurrencyHandler& w, A) { w.SaveCoins(); })},
      {"ShowNearMiss", 0, on<UIManager>([](UIManager& u, A) { u.ShowNearMiss(); })},
      {"LevelsArrayReshuffle", 0, on<LevelManager>([](LevelManager& l, A) { l.LevelsArrayReshuffle(); })},
      {"ShowRateUsDialogue", 0, on<RateUsManager>([](RateUsManager& r, A) { r.ShowRateUsDialogue(); })},
      {"UnlockRandomCharacters", 1, on<SkinManager>([](SkinManager& s, A a) { s.UnlockRandomCharacters(int(a[0])); })},
      {"CoinBurst", 0,
       on<CurrencyAnimationHandler>([](CurrencyAnimationHandler& c, A) { c.RunGemAnimation(pl::Vec3(0), pl::Vec3(0)); })},
  };
  return ops;
}

}  // namespace

// Checks run in order: name, count, range, then the manager. A malformed call is reported as
// unavailable, a well-formed one whose manager is absent as failed.
HostResult GameHost::call(std::string_view operation, const std::vector<double>& args) {
  for (const Operation& op : operations()) {
    if (operation != op.name) continue;
    if (static_cast<int>(args.size()) != op.args)
      return HostResult::unavailable("call " + std::string(operation) + ": takes " + std::to_string(op.args) +
                                     " number(s), got " + std::to_string(args.size()));
    // NaN needs the isfinite test, as it compares false with any limit. Negative numbers pass, and
    // the limit of 1000000000 keeps the int conversions within 32 bits.
    for (double a : args)
      if (!std::isfinite(a) || std::abs(a) > kLargestArgument)
        return HostResult::unavailable("call " + std::string(operation) + ": each number must be finite and within ±" +
                                       std::to_string(kLargestArgument));
    if (!op.run(engine().services(), args)) return HostResult::failed("call " + std::string(operation) + ": its manager is not in this scene");
    return HostResult::ok();
  }
  return HostResult::unavailable("call: the game has no operation '" + std::string(operation) + "'");
}

}  // namespace passline
