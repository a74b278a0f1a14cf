/*
 * Mirrors the meter's pointer on the screen bar. It gets no calls from the meter: each frame
 * lateUpdate reads the meter's state and takes the stop button going inactive, which is what
 * StopSlider does first, as the stop.
 */
#include "shot/shot_meter_display.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/store/store.h"
#include "session/game_constraints.h"
#include "session/game_manager.h"
#include "shot/hit_point_meter_handler.h"

namespace passline {

void ShotMeterDisplay::start() {
  if (Panel) Panel->setActive(false);
}

void ShotMeterDisplay::lateUpdate() {
  const HitPointMeterHandler* meter = service<HitPointMeterHandler>();
  const GameManager* game = service<GameManager>();
  // Up from the meter's start until a little after the stop (see ShownAfterStop), within play.
  const bool meterUp = meter && meter->HitPointParent && meter->HitPointParent->activeSelf() && game &&
                       game->IsGamePlayState();
  const bool sweeping = meterUp && meter->SliderStopBtn && meter->SliderStopBtn->activeSelf();
  sinceStop_ = sweeping || !meterUp ? 0 : sinceStop_ + engine().time().unscaledDeltaTime;
  const bool up = meterUp && (sweeping || sinceStop_ < ShownAfterStop);
  if (Panel && Panel->activeSelf() != up) Panel->setActive(up);
  if (!up) {
    if (Hint && Hint->activeSelf()) Hint->setActive(false);
    // A sweep implies that the bar is up, so this clears the flag: leaving play in mid-sweep does
    // not count as the first shot.
    sweeping_ = sweeping;
    return;
  }
  pl::Store* store = engine().system<pl::Store>();
  if (sweeping_ && !sweeping && store) store->setInt(GameConstraints::ShotMeterHint, 1);  // the first shot is taken
  sweeping_ = sweeping;
  if (Hint) Hint->setActive(sweeping && store && store->getInt(GameConstraints::ShotMeterHint, 0) == 0);
  if (Needle && meter->Slider && meter->CenterPoint && ArcHalfWidth > 0) {
    // A pointer 0.08 to the right of the centre is half of 0.16, so the needle goes to 215 of 430;
    // beyond 0.16 it stays at the bar's end.
    const float dx = meter->Slider->localPosition().x - meter->CenterPoint->localPosition().x;
    const float x = std::clamp(dx / ArcHalfWidth, -1.0f, 1.0f) * BarHalfWidth;
    const pl::Vec3 at = Needle->transform().localPosition();
    Needle->transform().setLocalPosition(pl::Vec3(x, at.y, at.z));
  }
}

}  // namespace passline
