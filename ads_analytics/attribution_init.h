#pragma once
// Starts the attribution service at launch and asks for the conversion data. Lives for the
// whole run.
#include <string_view>

#include "platform/core/behaviour.h"

namespace passline {

class AttributionInit : public pl::Behaviour {
 public:
  void awake() override;
  void start() override;

  // The attribution service's answers; the game has no use for them yet.
  void onConversionDataSuccess(std::string_view) {}
  void onConversionDataFail(std::string_view) {}
  void onAppOpenAttribution(std::string_view) {}
  void onAppOpenAttributionFailure(std::string_view) {}
};

}  // namespace passline
