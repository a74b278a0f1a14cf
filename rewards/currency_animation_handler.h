#pragma once
// Coins flying into the counter. The fly-in arrives with the rewards; until then the wallet's
// counters show the new balance without it.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace passline {

class CurrencyAnimationHandler : public pl::Behaviour {
 public:
  static inline CurrencyAnimationHandler* instance = nullptr;
  void awake() override { instance = this; }
  void onDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void RunGemAnimation(pl::Vec3 /*start*/, pl::Vec3 /*target*/) {}
};

}  // namespace passline
