/*
 * Fits and animates UI elements by writing to components on the same object. Entry and exit
 * effects tween a value from onEnable or start, while fitting is reapplied in lateUpdate. The
 * alpha and font size read in awake are the baselines for later steps, so they must be set before
 * then.
 */
#include "content/ui_motion.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"

namespace passline::content {

namespace {
// Bold DejaVu Sans: the widest glyphs a label holds (capitals, digits) average about this
// many font heights across.
constexpr float kAdvance = 0.7f;
}  // namespace

float CardFit::fitScale() const {
  const pl::UiElement* e = gameObject().getComponent<pl::UiElement>();
  if (!e) return 1.0f;
  // A 900×1200 card in a 1080×1000 parent with margin 12 has 1056×976 of room, so height decides
  // and the scale is about 0.81.
  const pl::Vec2 room = e->parentRect().size - pl::Vec2(2 * margin);
  const pl::Vec2 size = e->size();
  if (size.x <= 0 || size.y <= 0 || room.x <= 0 || room.y <= 0) return 1.0f;
  return std::min({1.0f, room.x / size.x, room.y / size.y});
}

void CardFit::onEnable() {
  // The pop runs on game time, so a paused game (time scale 0) shows its card at once.
  pop_ = 1.0f;
  if (engine().time().timeScale > 0) {
    pop_ = 0.0f;
    pl::tween::value(*this, 0.0f, 1.0f, 0.22f, [this](float v) { pop_ = v; }).setEase(pl::Ease::OutBack);
  }
  // Applied at once, so a card shown again does not keep its old scale until the next lateUpdate.
  lateUpdate();
}

void CardFit::lateUpdate() {
  const float s = fitScale() * (0.85f + 0.15f * pop_);
  gameObject().transform().setLocalScale(pl::Vec3(s, s, 1));
}

void FadeIn::awake() {
  // Read once here, because onEnable zeroes the image's alpha and a later read could catch a
  // half-finished fade.
  if (auto* img = gameObject().getComponent<pl::Image>()) alpha_ = img->color.w;
}

void FadeIn::onEnable() {
  pl::Image* img = gameObject().getComponent<pl::Image>();
  if (!img || engine().time().timeScale <= 0) return;
  img->color.w = 0;
  pl::tween::value(*this, 0.0f, alpha_, seconds, [img](float a) { img->color.w = a; }).setEase(pl::Ease::Linear);
}

void FadeOut::start() {
  pl::Image* img = gameObject().getComponent<pl::Image>();
  if (!img) return;
  pl::GameObject* self = &gameObject();
  pl::tween::value(*this, img->color.w, 0.0f, seconds, [img](float a) { img->color.w = a; })
      .setEase(pl::Ease::InQuad)
      .setOnComplete([self] { self->setActive(false); });
}

void FitText::awake() {
  if (auto* t = gameObject().getComponent<pl::Text>()) base_ = t->fontSize;
}

void FitText::lateUpdate() {
  pl::Text* t = gameObject().getComponent<pl::Text>();
  const pl::UiElement* e = gameObject().getComponent<pl::UiElement>();
  if (!t || !e) return;
  const float width = e->size().x;
  const std::size_t length = t->text().size();
  if (length == fittedLength_ && width == fittedWidth_) return;  // refit when the line or its room changes
  fittedLength_ = length;
  fittedWidth_ = width;
  const float wanted = static_cast<float>(length) * kAdvance * base_;
  // Worked from base_, not the current size, so a shortened line grows back. Twenty characters at
  // size 40 want 560 units; a width of 420 gives size 30.
  t->fontSize = wanted > width && wanted > 0 ? base_ * width / wanted : base_;
}

void PlateLink::lateUpdate() {
  pl::Image* plate = gameObject().getComponent<pl::Image>();
  // Only the image is switched off; deactivating the whole object would stop this update and the
  // plate could not return.
  if (plate && Label) plate->setEnabled(Label->activeSelf());
}

}  // namespace passline::content
