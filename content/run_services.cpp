// The objects that live for the whole run, made by whichever scene starts first.
#include "ads_analytics/ads_manager.h"
#include "ads_analytics/attribution_init.h"
#include "content/scenes.h"
#include "platform/core/engine.h"

namespace passline::content {

void ensureRunServices(pl::Engine& e) {
  if (!pl::service<AdsManager>()) {
    pl::GameObject& ads = e.createObject("AdsManager");
    e.dontDestroyOnLoad(ads);
    ads.addComponent<AdsManager>();
  }
  if (!e.findIncludingInactive("AttributionInit"))
    e.createObject("AttributionInit").addComponent<AttributionInit>();
}

}  // namespace passline::content
