/*
 * Ties a button of the skin screen to SkinManager, which handles both kinds of press, and draws
 * the count of rewarded-video presses. The skin is identified by the object's name, so renaming
 * the object changes the skin whose count is shown.
 */
#include "rewards/button_info.h"

#include <charconv>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene_call.h"
#include "platform/ui/text.h"
#include "rewards/skin_manager.h"
#include "session/game_keys.h"

namespace passline {

int ButtonInfo::skinNumber() const {
  const std::string& name = gameObject().name();
  int n = -1;
  auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), n);
  // The whole name must be a number: "12" gives 12, while "12a" stops early and an empty name
  // fails to parse, so both give -1.
  if (err != std::errc() || end != name.data() + name.size()) return -1;
  return n;
}

void ButtonInfo::RewardedVideoBtn() {
  if (service<SkinManager>()) service<SkinManager>()->RewardedVideoRewardBtn(*this);
}

void ButtonInfo::UpdateRewardedText() {
  if (!service<GameKeys>() || !RewardedVideoText) return;
  // With one press stored and RewardedLength at 3, the badge reads "1/3".
  int count = service<GameKeys>()->GetRewardedVideoCountCharacter(SkinManager::kRewardedPage, skinNumber());
  RewardedVideoText->setText(std::to_string(count) + "/" + std::to_string(RewardedLength));
}

void ButtonInfo::SelectBtn() {
  if (service<SkinManager>()) service<SkinManager>()->SelectSkinBtn(*this);
}

const pl::MethodTable* ButtonInfo::sceneMethods() const {
  static const pl::MethodTable table("ButtonInfo", {PL_SCENE_METHOD(ButtonInfo, SelectBtn),
                                                    PL_SCENE_METHOD(ButtonInfo, RewardedVideoBtn)});
  return &table;
}

}  // namespace passline
