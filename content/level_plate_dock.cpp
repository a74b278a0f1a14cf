/*
 * Each frame works out whether the plate belongs at the side or in the middle, and only when that
 * differs from docked_ copies the chosen spot's layout onto the plate and the progress bar.
 */
#include "content/level_plate_dock.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui_element.h"
#include "session/game_manager.h"

namespace passline::content {

namespace {

void placeAt(pl::UiElement* element, const pl::UiElement* spot) {
  if (!element || !spot) return;
  element->setAnchors(spot->anchorMin(), spot->anchorMax());
  element->setPivot(spot->pivot());
  element->setSizeDelta(spot->sizeDelta());
  element->setAnchoredPosition(spot->anchoredPosition());
}

}  // namespace

void LevelPlateDock::lateUpdate() {
  const passline::GameManager* game = service<passline::GameManager>();
  const int side = PlayPanel && PlayPanel->activeInHierarchy() && game && game->IsGamePlayState() ? 1 : 0;
  if (side == docked_ || !Plate) return;
  const pl::UiElement* spot = side ? PlaySpot.get() : MenuSpot.get();
  // Leaves before docked_ changes, so a missing spot is looked for again on the next frame.
  if (!spot) return;
  docked_ = side;
  placeAt(Plate.get(), spot);
  placeAt(Progress.get(), side ? ProgressPlaySpot.get() : ProgressMenuSpot.get());
}

}  // namespace passline::content
