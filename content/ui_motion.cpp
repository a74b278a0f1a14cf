/*
 * Animates and fits screen elements by writing their scale, alpha, font size or enabled flag. What
 * happens on being shown starts in onEnable or start, and lateUpdate then reapplies sizes from
 * kept state. The card's pop and the fades run as tweens, while the squash and the rolling count
 * step on unscaled time, so they go on in a paused game. The card, the squash and the counter's
 * pop each write the whole local scale, so on one object they would overwrite each other.
 */
#include "content/ui_motion.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"

namespace passline::content {

namespace {
// Bold DejaVu Sans: the widest glyphs a label holds (capitals, digits) average about this
// many font heights across.
constexpr float kAdvance = 0.7f;
}  // namespace

// A 900×1400 card in a 1080×1300 parent with margin 12 has 1056×1276 of room and gets min(1, 1.17,
// 0.91) = 0.91. A missing element or an empty size gives 1, which also keeps the divisions off
// zero.
float CardFit::fitScale() const {
  const pl::UiElement* e = gameObject().getComponent<pl::UiElement>();
  if (!e) return 1.0f;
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
  // Applied at once, so the card does not show at the scale left from its last showing.
  lateUpdate();
}

void CardFit::lateUpdate() {
  const float s = fitScale() * (0.85f + 0.15f * pop_);
  gameObject().transform().setLocalScale(pl::Vec3(s, s, 1));
}

void FadeIn::awake() {
  if (auto* img = gameObject().getComponent<pl::Image>()) alpha_ = img->color.w;
}

void FadeIn::onEnable() {
  pl::Image* img = gameObject().getComponent<pl::Image>();
  // With time stopped the fade could not advance and the image would stay at alpha 0, so it keeps
  // its colour.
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

void PressSquash::lateUpdate() {
  const pl::Button* b = gameObject().getComponent<pl::Button>();
  const bool down = b && b->pressed() && b->interactable;
  pl::Transform& t = transform();
  // The rest scale is taken only when a press starts from rest: pressed again while springing
  // back, the button would otherwise take a squashed scale for it.
  if (down && !held_) {
    rest_ = t.localScale();
    held_ = true;
  }
  if (!held_) return;
  const float step = kSpeed * engine().time().unscaledDeltaTime;
  squash_ = down ? std::min(1.0f, squash_ + step) : std::max(0.0f, squash_ - step);
  t.setLocalScale(rest_ * pl::Vec3(1 + kWider * squash_, 1 - kFlatter * squash_, 1));
  if (!down && squash_ <= 0) held_ = false;
}

void RollingNumber::show(int value) {
  shown_ = value;
  if (pl::Text* t = gameObject().getComponent<pl::Text>()) t->setText(std::to_string(value));
}

void RollingNumber::onEnable() {
  to_ = from_ = Source ? Source() : 0;
  t_ = 1;
  show(to_);
}

void RollingNumber::lateUpdate() {
  const int target = Source ? Source() : to_;
  // A value that changes mid-roll starts a new roll from the number on screen, so the count does
  // not jump.
  if (target != to_) {
    from_ = shown_;
    to_ = target;
    t_ = 0;
  }
  if (t_ >= 1) return;
  t_ = std::min(1.0f, t_ + engine().time().unscaledDeltaTime / std::max(seconds, 1e-3f));
  const float eased = 1 - (1 - t_) * (1 - t_);  // fast at first, settling on the value
  // From 100 to 200, halfway in time: eased is 0.75 and 175 is shown.
  const int value = from_ + static_cast<int>(std::lround(static_cast<float>(to_ - from_) * eased));
  if (value != shown_) show(value);
  if (t_ >= 1) {
    pl::tween::pause(gameObject());
    transform().setLocalScale(pl::Vec3(1.25f, 1.25f, 1));
    pl::tween::scale(gameObject(), pl::Vec3(1), 0.25f).setEase(pl::Ease::OutBack);
  }
}

void PressSquash::onDisable() {
  if (!held_) return;
  transform().setLocalScale(rest_);
  squash_ = 0;
  held_ = false;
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
  // Worked from base_, not the current size, so refits do not compound: 20 characters at 60 want
  // 840, and a width of 600 gives about 43.
  const float wanted = static_cast<float>(length) * kAdvance * base_;
  t->fontSize = wanted > width && wanted > 0 ? base_ * width / wanted : base_;
}

void PlateLink::lateUpdate() {
  pl::Image* plate = gameObject().getComponent<pl::Image>();
  if (plate && Label) plate->setEnabled(Label->activeSelf());
}

}  // namespace passline::content
