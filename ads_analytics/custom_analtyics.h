#pragma once
// Turns game moments into named analytics events with ordered parameters, sent to the
// analytics service and to the social service's app-event log.
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/sdk/event.h"

namespace passline {

class CustomAnaltyics : public pl::Behaviour {
 public:
  static CustomAnaltyics* instance;

  void onEnable() override { instance = this; }
  void onDestroy() override;

  void GameStart(int level);
  void LevelComplete(int level);
  void GameOver(int level);
  void Retry(int level);
  void VideoAdAvailible(int value, bool success, std::string_view placement);
  void video_ads_started(int value, bool success, std::string_view placement);
  void video_ads_watch(int value, bool success, std::string_view placement);
  void RateUs(int value, std::string_view placement);
  void Tutorial(int step, std::string_view name);

 private:
  void levelParams(pl::sdk::Params& p, int level) const;
  void levelFinish(int level, const char* result, int progress);
  void adEvent(const char* event, int value, std::string_view placement, const char* result);
  void send(const char* name, const pl::sdk::Params& params);
};

}  // namespace passline
