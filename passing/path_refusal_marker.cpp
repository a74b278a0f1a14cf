/*
 * Pins a screen-space mark to a spot on the pitch for a short time. Show stores the spot, places
 * the mark at once and starts the timer that hides it; lateUpdate then projects the spot through
 * the game camera each frame while the mark is active. The mark's active flag is the shared state,
 * so hiding it also ends the tracking.
 */
#include "passing/path_refusal_marker.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_system.h"
#include "session/game_manager.h"

namespace passline {

void PathRefusalMarker::awake() {
  if (Mark) Mark->setActive(false);
}

bool PathRefusalMarker::Showing() const { return Mark && Mark->activeSelf(); }

void PathRefusalMarker::Show(pl::Vec3 spot, const char* reason) {
  if (!Mark) return;
  spot_ = spot;
  if (Reason) Reason->setText(reason);
  Mark->setActive(true);
  // Placed before it is first drawn, so it does not appear where the last refusal left it.
  lateUpdate();
  pl::tween::pause(*Mark);
  Mark->transform().setLocalScale(pl::Vec3(0.4f, 0.4f, 1));
  pl::tween::scale(*Mark, pl::Vec3(1), 0.2f).setEase(pl::Ease::OutBack);
  // A second refusal within the show time gets its full duration, as the earlier timer can no
  // longer hide it.
  stopSequence(HideCor);
  HideCor = startSequence(DelayHide(kShowSeconds));
}

pl::Sequence PathRefusalMarker::DelayHide(float seconds) {
  co_await pl::wait(seconds);
  if (Mark) Mark->setActive(false);
}

void PathRefusalMarker::lateUpdate() {
  if (!Showing()) return;
  const GameManager* game = service<GameManager>();
  const pl::UiElement* panel = gameObject().getComponent<pl::UiElement>();
  pl::UiSystem* ui = engine().system<pl::UiSystem>();
  if (!game || !game->Cam || !panel || !ui || !panel->canvas()) return;
  const pl::Vec3 screen = game->Cam->worldToScreenPoint(spot_);
  // A spot behind the camera has no usable projection, so the mark keeps its last place.
  if (screen.z <= 0) return;
  pl::Vec2 p = ui->screenToCanvas(pl::Vec2(screen.x, screen.y), *panel->canvas()) - panel->canvasRect().center();
  // The word is wider than the cross: near a side of the screen it stays whole.
  const float room = std::max(0.0f, panel->canvasRect().size.x / 2 - kHalfWidth);
  Mark->transform().setLocalPosition(pl::Vec3(p.x, p.y, 0));
  if (pl::Transform* plate = Reason ? Reason->transform().parent() : nullptr) {
    const pl::Vec3 at = plate->localPosition();
    // Only the plate is shifted back, the cross stays on the spot: on a panel 1080 wide, room is
    // 320, so a cross at 400 gets a plate offset of -80.
    plate->setLocalPosition(pl::Vec3(std::clamp(p.x, -room, room) - p.x, at.y, at.z));
  }
}

}  // namespace passline
