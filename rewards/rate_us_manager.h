#pragma once
// The rate-us prompt after a bonus level, during the first pass through the level list and
// until the player has gone to the store page: a row of stars and three choices, each
// reported to analytics.
#include "platform/core/behaviour.h"
#include "session/match_parties.h"

namespace passline {

class RateUsManager : public pl::Behaviour, public RateUsPrompt {
 public:
  const pl::MethodTable* sceneMethods() const override;  // what the scene's bindings call

  void awake() override;
  void onDestroy() override;

  void ShowRateUsDialogue() override;
  void RateUsStarClicked(int value);  // lights the first `value` stars
  void RateUsBtnClicked();            // to the store page; never asks again
  void RateLaterClicked();
  void IDoNotRateClicked();

 private:
  void close(int reported);
};

}  // namespace passline
