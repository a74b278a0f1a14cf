/*
 * Sets the app to run in the background and in portrait, then starts attribution with the
 * configured key and routes the conversion answer to the success or the failure handler.
 */
#include "ads_analytics/attribution_init.h"

#include "platform/app/app_services.h"
#include "platform/core/engine.h"
#include "platform/sdk/attribution.h"

namespace passline {

void AttributionInit::awake() { engine().dontDestroyOnLoad(gameObject()); }

void AttributionInit::start() {
  pl::AppServices* app = engine().system<pl::AppServices>();
  if (app) {
    app->setRunInBackground(true);
    app->setOrientation(pl::ScreenOrientation::Portrait);
  }
  engine().dontDestroyOnLoad(gameObject());
  pl::sdk::Attribution* attribution = engine().system<pl::sdk::Attribution>();
  // The key comes from the settings, so without the app services attribution is not started
  // either.
  if (!attribution || !app) return;
  attribution->start(app->settings().attributionDevKey);
  pl::Handle<AttributionInit> self = this;
  attribution->requestConversionData([self](const pl::sdk::ConversionResult& r) {
    if (!self) return;  // the receiver is gone
    if (r.ok)
      self->onConversionDataSuccess(r.data);
    else
      self->onConversionDataFail(r.data);
  });
}

}  // namespace passline
