#include "content/card_layout.h"

#include "content/content_errors.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"

namespace passline::content {

namespace {

UiPlace placeOf(const pl::UiElement& e, const pl::Text* t) {
  UiPlace p;
  p.at = e.anchorMin();
  p.pos = e.anchoredPosition();
  p.size = e.sizeDelta();
  p.scale = e.gameObject().transform().localScale().x;
  p.fontSize = t ? t->fontSize : 0;
  return p;
}

}  // namespace

void CardLayout::setCard(pl::GameObject& card, pl::Vec2 wideSize) {
  pl::UiElement* e = card.getComponent<pl::UiElement>();
  if (!e) return;
  card_ = e;
  tallSize_ = e->sizeDelta();
  UiPlace w = placeOf(*e, nullptr);
  w.size = wideSize;
  entries_.push_back({e, nullptr, placeOf(*e, nullptr), w, true});
  layout_ = Layout::None;  // everything is put in place again at the next look
}

void CardLayout::wide(pl::GameObject& element, UiPlace wide) {
  pl::UiElement* e = element.getComponent<pl::UiElement>();
  if (!e || e->anchorMin() != e->anchorMax() || e->pivot() != e->anchorMin()) {
    // Only fixed-size elements pinned at one anchor point have a place to swap.
    pl::log::error(err::CardNotAnchored, "CardLayout: '{}' is not a fixed-size element at an anchor point; it keeps its place",
                   element.name());
    return;
  }
  pl::Text* t = element.getComponent<pl::Text>();
  entries_.push_back({e, t, placeOf(*e, t), wide, false});
  layout_ = Layout::None;
}

void CardLayout::put(Entry& entry, const UiPlace& p) {
  pl::UiElement* e = entry.element.get();
  if (!e) return;
  e->setAnchors(p.at, p.at);
  e->setPivot(p.at);
  e->setSizeDelta(p.size);
  e->setAnchoredPosition(p.pos);
  if (!entry.card) e->gameObject().transform().setLocalScale(pl::Vec3(p.scale, p.scale, 1));
  if (pl::Text* t = entry.text.get(); t && p.fontSize > 0) t->fontSize = p.fontSize;
}

void CardLayout::apply() {
  if (!card_) return;
  // Wide when the tall card would have to shrink to fit the room its panel leaves.
  const float room = card_->parentRect().size.y - 2 * margin;
  const Layout want = room < tallSize_.y ? Layout::Wide : Layout::Tall;
  if (want == layout_) return;
  layout_ = want;
  for (Entry& e : entries_) put(e, want == Layout::Wide ? e.wide : e.tall);
}

}  // namespace passline::content
