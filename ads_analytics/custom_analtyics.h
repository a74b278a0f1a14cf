#pragma once
// Turns game moments into named analytics events with ordered parameters, sent to the
// analytics service and to the social service's app-event log.
#include <array>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/sdk/event.h"
#include "session/match_parties.h"

namespace passline {

// The tutorial's steps, as their events name them.

class CustomAnaltyics : public pl::Behaviour, public LevelReports {
 public:
  void onEnable() override;
  void onDestroy() override;

  // "level_start" as an attempt begins and "level_finish" as it ends, its "result" saying how:
  // "win" (progress 100), "lose" (game over), "restart" (a retry) or "quit" (the player left
  // for the main menu from the pause panel); the last three send the level's progress.
  void GameStart(int level);
  void LevelComplete(int level) override;
  void GameOver(int level) override;
  void Retry(int level) override;
  void Quit(int level) override;
  void VideoAdAvailible(int value, bool success, std::string_view placement);
  void video_ads_started(int value, bool success, std::string_view placement);
  void video_ads_watch(int value, bool success, std::string_view placement);
  void RateUs(int value, std::string_view placement);
  void Tutorial(int step, std::string_view name) override;

 private:
  // An event's parameters, a copy for each service, so that sending hands each its own.
  struct ServiceCopies {
    pl::sdk::Params analytics, social;
  };
  // A tutorial step's event, made as the level loads: the steps are done in play, where the
  // frame must not allocate. Sent once, it is made again with the next level.
  struct TutorialEvent {
    int step;
    std::string_view name;
    ServiceCopies params{};
    bool ready = false;
  };

  void levelParams(pl::sdk::Params& p, int level) const;
  void levelFinish(int level, const char* result, int progress);
  int progress() const;  // of the level being played, 0 to 100
  void adEvent(const char* event, int value, std::string_view placement, const char* result);
  static pl::sdk::Params tutorialParams(int step, std::string_view name);
  static ServiceCopies forEachService(pl::sdk::Params params);
  void send(const char* name, pl::sdk::Params params);
  void send(const char* name, ServiceCopies params);

  std::array<TutorialEvent, 2> tutorials_{{{1, kTutorialDrawLine}, {2, kTutorialSpringBoard}}};
};

}  // namespace passline
