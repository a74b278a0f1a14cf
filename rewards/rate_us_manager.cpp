/*
 * Opens the rate-us dialogue when the player's progress allows it, lights its stars and carries
 * out the choice made there. Scene bindings reach the handlers through the method table, while
 * RateUsPrompt is the service through which other code asks for the dialogue. The object holds no
 * state: dialogue and stars belong to UIManager and the answered flag to GameKeys, each looked up
 * anew on every call.
 */
#include "rewards/rate_us_manager.h"

#include <algorithm>

#include "ads_analytics/ads_manager.h"
#include "ads_analytics/custom_analtyics.h"
#include "platform/app/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_call.h"
#include "platform/ui/image.h"
#include "session/game_keys.h"
#include "session/match_parties.h"
#include "session/ui_manager.h"

namespace passline {

namespace {
constexpr const char* kPlacement = "User_Completed_Bonus_Level";
}

void RateUsManager::awake() {
  services().provide(*this);
  services().provide<RateUsPrompt>(*this);
}

void RateUsManager::onDestroy() {
  services().withdraw(*this);
  services().withdraw<RateUsPrompt>(*this);
}

// With 20 templates, level numbers up to 19 can open the dialogue and 20 no longer does. A rate-us
// status other than 0 also keeps it shut.
void RateUsManager::ShowRateUsDialogue() {
  GameKeys* keys = service<GameKeys>();
  LevelInPlay* levels = service<LevelInPlay>();
  UIManager* ui = service<UIManager>();
  if (!keys || !levels || !ui || !ui->RateUsDialogue) return;
  const int templates = levels->levelTemplateCount();
  if (keys->GetLevelNumber() <= templates - 1 && keys->GetRateUsStatus() == 0) ui->RateUsDialogue->setActive(true);
}

void RateUsManager::RateUsStarClicked(int value) {
  UIManager* ui = service<UIManager>();
  if (!ui) return;
  const int stars = static_cast<int>(ui->RateUsStars.size());
  // Clamped to the row's size: with five stars, 9 lights them all and -1 none.
  value = std::clamp(value, 0, stars);
  for (int i = 0; i < stars; ++i)
    if (ui->RateUsStars[i]) ui->RateUsStars[i]->setEnabled(i < value);
}

void RateUsManager::RateUsBtnClicked() {
  if (pl::AppServices* app = engine().system<pl::AppServices>()) app->openUrl(app->storeAddress());
  if (service<AdsManager>()) service<AdsManager>()->Placement_ = kPlacement;
  if (service<CustomAnaltyics>()) service<CustomAnaltyics>()->RateUs(5, kPlacement);
  if (UIManager* ui = service<UIManager>(); ui && ui->RateUsDialogue) ui->RateUsDialogue->setActive(false);
  // This status stops ShowRateUsDialogue from opening again. The other two choices go through
  // close, which leaves it alone, so the prompt can return.
  if (service<GameKeys>()) service<GameKeys>()->SetRateUsStatus(1);
}

void RateUsManager::RateLaterClicked() { close(0); }
void RateUsManager::IDoNotRateClicked() { close(1); }

// The argument only reaches analytics: 0 for later, 1 for a refusal.
void RateUsManager::close(int reported) {
  if (service<AdsManager>()) service<AdsManager>()->Placement_ = kPlacement;
  if (UIManager* ui = service<UIManager>(); ui && ui->RateUsDialogue) ui->RateUsDialogue->setActive(false);
  if (service<CustomAnaltyics>()) service<CustomAnaltyics>()->RateUs(reported, kPlacement);
}

const pl::MethodTable* RateUsManager::sceneMethods() const {
  static const pl::MethodTable table("RateUsManager", {PL_SCENE_METHOD(RateUsManager, RateUsStarClicked),
                                                       PL_SCENE_METHOD(RateUsManager, RateUsBtnClicked),
                                                       PL_SCENE_METHOD(RateUsManager, RateLaterClicked),
                                                       PL_SCENE_METHOD(RateUsManager, IDoNotRateClicked)});
  return &table;
}

}  // namespace passline
