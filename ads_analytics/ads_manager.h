#pragma once
// The ad formats and their pacing. The mediation service and its pacing arrive with the ads;
// today the manager carries the current placement name and the banner calls the level flow
// makes, which do nothing until an ad service is attached.
#include <string>

#include "platform/core/behaviour.h"

namespace passline {

class AdsManager : public pl::Behaviour {
 public:
  static inline AdsManager* instance = nullptr;
  std::string Placement_;

  void awake() override { instance = this; }
  void onDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void ShowBanner() {}
  void HideBanner() {}
};

}  // namespace passline
