#include "session/tutorial_handler.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_system.h"
#include "session/game_manager.h"

namespace passline {

namespace {
constexpr float kBow = 0.18f;  // the path bows sideways by this share of its length, as a finger's does
constexpr float kCaptionDrop = 130;  // canvas units from the hand down to its caption's middle, clear of the player
}

void TutorialHandler::ShowSpringHint() {
  spring_ = true;
  to_ = engine().find(kSpringPlayer);
  for (auto& dot : Trail)
    if (dot) dot->setActive(false);
  if (SpringCaption) SpringCaption->setActive(true);
}

void TutorialHandler::restOnSpringPlayer() {
  pl::Vec2 at;
  if (!to_ || !canvasPoint(*to_, at)) return;
  // A beat once a clock round, as a tap hint pulses.
  const float t = Line ? Line->fillAmount() : 0.0f;
  const float beat = 1.0f + 0.12f * std::sin(t * 6.2831853f);
  if (Hand) {
    Hand->transform().setLocalPosition(pl::Vec3(at.x, at.y, 0));
    Hand->transform().setLocalScale(pl::Vec3(beat, beat, 1));
  }
  if (SpringCaption) SpringCaption->transform().setLocalPosition(pl::Vec3(at.x, at.y + kCaptionDrop, 0));
}

void TutorialHandler::DrawLine() {
  if (!Line) return;
  pl::tween::pause(*Line);  // the fill tweens run on the image itself
  pl::tween::fill(*Line, 0.0f, 0.0f);
  pl::tween::fill(*Line, 1.0f, 1.0f).setEase(pl::Ease::Linear).setLoops(-1, pl::LoopType::Restart);
}

// The point of the tutorial panel that shows a scene object's feet.
bool TutorialHandler::canvasPoint(const pl::GameObject& target, pl::Vec2& out) const {
  const GameManager* game = service<GameManager>();
  const pl::UiElement* panel = gameObject().getComponent<pl::UiElement>();
  pl::UiSystem* ui = engine().system<pl::UiSystem>();
  if (!game || !game->Cam || !panel || !ui || !panel->canvas()) return false;
  const pl::Vec3 screen = game->Cam->worldToScreenPoint(target.transform().position());
  if (screen.z <= 0) return false;
  out = ui->screenToCanvas(pl::Vec2(screen.x, screen.y), *panel->canvas()) - panel->canvasRect().center();
  return true;
}

void TutorialHandler::lateUpdate() {
  if (spring_) {
    restOnSpringPlayer();
    return;
  }
  if (!from_) from_ = engine().find("Ball");
  if (!to_) to_ = engine().find("Player 2");
  pl::Vec2 a, b;
  if (!Line || !from_ || !to_ || !canvasPoint(*from_, a) || !canvasPoint(*to_, b)) return;
  const float t = Line->fillAmount();
  const pl::Vec2 side = pl::Vec2(-(b - a).y, (b - a).x) * kBow;
  const auto along = [&](float s) { return a + (b - a) * s + side * (4 * s * (1 - s)); };
  if (Hand) {
    const pl::Vec2 p = along(t);
    Hand->transform().setLocalPosition(pl::Vec3(p.x, p.y, 0));
  }
  for (size_t i = 0; i < Trail.size(); ++i) {
    if (!Trail[i]) continue;
    const float s = (static_cast<float>(i) + 0.5f) / static_cast<float>(Trail.size());
    Trail[i]->setActive(s <= t);
    const pl::Vec2 p = along(s);
    Trail[i]->transform().setLocalPosition(pl::Vec3(p.x, p.y, 0));
  }
}

}  // namespace passline
