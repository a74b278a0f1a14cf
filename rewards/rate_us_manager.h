#pragma once
// The rate-us prompt after a bonus level. The prompt's rules arrive with the rewards; until
// then completing a bonus level asks for it and nothing is shown.
#include "platform/core/behaviour.h"

namespace passline {

class RateUsManager : public pl::Behaviour {
 public:
  static inline RateUsManager* instance = nullptr;
  void awake() override { instance = this; }
  void onDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void ShowRateUsDialogue() {}
};

}  // namespace passline
