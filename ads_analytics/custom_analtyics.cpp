/*
 * Builds the parameter list of each game event and hands it to the analytics and social services.
 * Level and ad events gather their values from other services at the moment of sending, with
 * fallback values where one is absent. Tutorial events are built ahead in onEnable and only moved
 * out when their step is done. All events end in the last send overload, which gives each service
 * its own copy.
 */
#include "ads_analytics/custom_analtyics.h"

#include "platform/app/app_services.h"
#include "platform/core/engine.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/social.h"
#include "session/game_keys.h"
#include "session/game_manager.h"
#include "session/match_parties.h"

namespace passline {

void CustomAnaltyics::onEnable() {
  services().provide(*this);
  services().provide<LevelReports>(*this);
  // Only events already spent are built again, so enabling the component twice does not redo the
  // ones still waiting.
  for (TutorialEvent& t : tutorials_)
    if (!t.ready) {
      t.params = forEachService(tutorialParams(t.step, t.name));
      t.ready = true;
    }
}

void CustomAnaltyics::onDestroy() {
  services().withdraw(*this);
  services().withdraw<LevelReports>(*this);
}

// Appends the parameters that level_start and level_finish share, in the order they are sent.
// level_random turns 1 once the level number reaches the template count: with 10 templates, level
// 9 gives 0 and level 10 gives 1. Without a level service the count is 0, so any level from 0 up
// gives 1.
void CustomAnaltyics::levelParams(pl::sdk::Params& p, int level) const {
  GameKeys* keys = service<GameKeys>();
  LevelInPlay* levels = service<LevelInPlay>();
  int templates = levels ? levels->levelTemplateCount() : 0;
  bool bonus = levels && levels->currentLevelIsBonus();
  p.push_back({"level_number", level});
  p.push_back({"level_name", std::to_string(level) + "_level"});
  p.push_back({"level_count", keys ? keys->GetAllLevelCount() : 0});
  p.push_back({"level_loop", keys ? keys->GetAllLevelPessage() : 1});
  p.push_back({"level_diff", "easy"});
  p.push_back({"level_random", level > templates - 1 ? 1 : 0});
  p.push_back({"level_type", bonus ? "bonus" : "normal"});
}

void CustomAnaltyics::GameStart(int level) {
  pl::sdk::Params p;
  levelParams(p, level);
  send("level_start", std::move(p));
}

void CustomAnaltyics::levelFinish(int level, const char* result, int progress) {
  pl::sdk::Params p;
  levelParams(p, level);
  GameManager* gm = service<GameManager>();
  // The cast drops any fraction, so 42.9 is sent as 42; without a game manager the time is 0.
  p.push_back({"time", gm ? static_cast<int>(gm->timeT) : 0});
  p.push_back({"result", result});
  p.push_back({"progress", progress});
  send("level_finish", std::move(p));
}

int CustomAnaltyics::progress() const {
  LevelInPlay* levels = service<LevelInPlay>();
  return levels ? levels->getLevelProgress() : 0;
}

// A win sends 100 outright, whereas the other endings ask the level service how far the player
// got.
void CustomAnaltyics::LevelComplete(int level) { levelFinish(level, "win", 100); }
void CustomAnaltyics::GameOver(int level) {
  levelFinish(level, "lose", progress());
}
void CustomAnaltyics::Retry(int level) {
  levelFinish(level, "restart", progress());
}
void CustomAnaltyics::Quit(int level) {
  levelFinish(level, "quit", progress());
}

// Only value 0 is named interstitial; any other value is sent as rewarded. The connection is read
// now, as the event is sent, not when the ad was requested.
void CustomAnaltyics::adEvent(const char* event, int value, std::string_view placement, const char* result) {
  pl::AppServices* app = engine().system<pl::AppServices>();
  pl::sdk::Params p;
  p.push_back({"ad_type", value == 0 ? "interstitial" : "rewarded"});
  p.push_back({"placement", std::string(placement)});
  p.push_back({"result", result});
  p.push_back({"connection", app && app->networkReachable() ? 1 : 0});
  send(event, std::move(p));
}

void CustomAnaltyics::VideoAdAvailible(int value, bool success, std::string_view placement) {
  adEvent("video_ads_available", value, placement, success ? "success" : "not_available");
}
void CustomAnaltyics::video_ads_started(int value, bool success, std::string_view placement) {
  adEvent("video_ads_started", value, placement, success ? "start" : "cancel");
}
void CustomAnaltyics::video_ads_watch(int value, bool success, std::string_view placement) {
  adEvent("video_ads_watch", value, placement, success ? "watched" : "canceled");
}

void CustomAnaltyics::RateUs(int value, std::string_view) {
  pl::sdk::Params p;
  p.push_back({"show_reason", "new_player"});
  p.push_back({"rate_result", value});
  send("rate_us", std::move(p));
}

pl::sdk::Params CustomAnaltyics::tutorialParams(int step, std::string_view name) {
  pl::sdk::Params p;
  p.push_back({"step_name", std::to_string(step) + " " + std::string(name)});
  return p;
}

// Looks for a prepared event matching both step and name, and marks it spent before its parameters
// are moved away. A repeat of the same step, or a step not in the table, falls through to the last
// line and is built on the spot, which allocates.
void CustomAnaltyics::Tutorial(int step, std::string_view name) {
  for (TutorialEvent& t : tutorials_)
    if (t.ready && t.step == step && t.name == name) {
      t.ready = false;
      send("tutorial", std::move(t.params));
      return;
    }
  send("tutorial", tutorialParams(step, name));
}

CustomAnaltyics::ServiceCopies CustomAnaltyics::forEachService(pl::sdk::Params params) {
  ServiceCopies copies;
  // The first service gets a copy and the second takes the original, so the list is copied once
  // and not twice.
  copies.analytics = params;
  copies.social = std::move(params);
  return copies;
}

void CustomAnaltyics::send(const char* name, pl::sdk::Params params) { send(name, forEachService(std::move(params))); }

// Each service is looked up separately, so when one is absent the other still receives the event.
void CustomAnaltyics::send(const char* name, ServiceCopies params) {
  // Analytics first, then the social app-event log, with the same parameters.
  if (auto* a = engine().system<pl::sdk::Analytics>()) a->logEvent(name, std::move(params.analytics));
  if (auto* s = engine().system<pl::sdk::Social>()) s->logAppEvent(name, std::move(params.social));
}

}  // namespace passline
