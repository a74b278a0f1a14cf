#include "content/level_plate_dock.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui_element.h"
#include "session/game_manager.h"

namespace passline::content {

void LevelPlateDock::lateUpdate() {
  const passline::GameManager* game = service<passline::GameManager>();
  const int side = PlayPanel && PlayPanel->activeInHierarchy() && game && game->IsGamePlayState() ? 1 : 0;
  if (side == docked_ || !Plate) return;
  const pl::UiElement* spot = side ? PlaySpot.get() : MenuSpot.get();
  if (!spot) return;
  docked_ = side;
  pl::UiElement& plate = *Plate;
  plate.setAnchors(spot->anchorMin(), spot->anchorMax());
  plate.setPivot(spot->pivot());
  plate.setSizeDelta(spot->sizeDelta());
  plate.setAnchoredPosition(spot->anchoredPosition());
}

}  // namespace passline::content
