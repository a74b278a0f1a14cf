#include "session/ui_manager.h"

#include <algorithm>
#include <string>

#include "audio/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "session/game_manager.h"
#include "session/match_parties.h"
#include "session/session_errors.h"

namespace passline {

void UIManager::awake() { services().provide(*this); }

void UIManager::onDestroy() {
  services().withdraw(*this);
}

void UIManager::SetLevelNumberText(int n) {
  if (GamePlayLevelNumberText) GamePlayLevelNumberText->setText("Level " + std::to_string(n));
}

void UIManager::ShowNearMiss() {
  LevelInPlay* level = service<LevelInPlay>();
  if (level && level->superPass()) return;
  StopNearMissText();
  if (level) level->setSuperPass(true);
  stopSequence(NearMissNewsCor);
  NearMissNewsCor = startSequence(DelayNearMissNews(kNearMissNewsDelay));
}

// A ball that grazes an opponent's zone is often taken an instant later: the news waits until
// the ball has got away, and a loss or the shot in the meantime drops it.
pl::Sequence UIManager::DelayNearMissNews(float delay) {
  co_await pl::wait(delay);
  if (!NearMissMayShow()) co_return;
  if (GamePlayNearMissText) {
    pl::GameObject& text = GamePlayNearMissText->gameObject();
    text.setActive(true);
    pl::tween::pause(text);
    pl::tween::scale(text, pl::Vec3(1.1f), 0.25f)
        .setEase(pl::Ease::Linear)
        .setLoops(-1, pl::LoopType::Yoyo);
  }
  PlayersInPlay* players = service<PlayersInPlay>();
  if (service<SoundManager>() && players && players->hasBall())
    service<SoundManager>()->PlayPowerUpSound(players->ballSound());
}

bool UIManager::NearMissMayShow() const {
  const GameManager* game = service<GameManager>();
  const LevelInPlay* level = service<LevelInPlay>();
  return game && game->IsGamePlayState() && !(level && level->penaltyKickTime());
}

void UIManager::StopNearMissText() {
  if (GamePlayNearMissText) pl::tween::pause(GamePlayNearMissText->gameObject());
  if (service<LevelInPlay>()) service<LevelInPlay>()->setSuperPass(false);
}

void UIManager::ChestKeysOnOff(int length, bool value) {
  length = std::min(length, static_cast<int>(ChestKeys.size()));
  for (int i = 0; i < length; ++i) {
    // Each row is checked as it is reached, so icons already set stay set when a row runs short.
    if (!ChestKeys[i]) {
      pl::log::error(err::HudKeyIconMissing, "ChestKeysOnOff: key icon {} of the HUD row is missing", i);
      return;
    }
    ChestKeys[i]->setActive(value);
    if (i >= static_cast<int>(SkinSelectionChestKeys.size()) || !SkinSelectionChestKeys[i]) {
      pl::log::error(err::SkinKeyRowShort, "ChestKeysOnOff: index {} is outside the skin screen's key row of {} icons", i,
                     SkinSelectionChestKeys.size());
      return;
    }
    SkinSelectionChestKeys[i]->setActive(value);
  }
}

}  // namespace passline
