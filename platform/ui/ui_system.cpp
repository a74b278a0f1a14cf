#include "platform/ui/ui_system.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"

namespace pl {

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
  canvases_.reserve(16);
  sortedCanvases_.reserve(16);
  drawOrder_.reserve(1024);
  for (auto& o : engine_.objects())
    if (Canvas* c = o->getComponent<Canvas>(); c && !o->isDestroyed() && c->isActiveAndEnabled()) add(*c);
}

void UiSystem::add(Canvas& c) {
  if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
  stale_ = true;
}

void UiSystem::remove(Canvas& c) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &c), canvases_.end());
  drawOrder_.clear();  // its items point at the canvas
  stale_ = true;
}

void UiSystem::elementHidden() {
  drawOrder_.clear();
  stale_ = true;
}

// --- layout and draw order -------------------------------------------------------------

void UiSystem::endOfFrame() { layout(); }

void UiSystem::layout() {
  stale_ = false;
  laidOutScreen_ = Vec2(engine_.screenWidth(), engine_.screenHeight());
  sortedCanvases_.assign(canvases_.begin(), canvases_.end());
  // Insertion sort: stable (canvases of equal order keep the order in which they were shown)
  // and, unlike std::stable_sort, it needs no buffer from the heap; there are only a few.
  for (size_t i = 1; i < sortedCanvases_.size(); ++i) {
    Canvas* c = sortedCanvases_[i];
    size_t j = i;
    for (; j > 0 && sortedCanvases_[j - 1]->sortOrder > c->sortOrder; --j) sortedCanvases_[j] = sortedCanvases_[j - 1];
    sortedCanvases_[j] = c;
  }
  drawOrder_.clear();
  const Rect screen{Vec2(0, 0), Vec2(engine_.screenWidth(), engine_.screenHeight())};
  for (Canvas* c : sortedCanvases_)
    collect(c->transform(), Rect{Vec2(0, 0), c->size()}, *c, screen, Mat4(1.0f), c->scaleFactor());
}

// Walks down from the canvas carrying each object's rectangle (in its own frame) and its frame
// in canvas units, so that an element's layout costs no walk back up the tree.
void UiSystem::collect(Transform& t, const Rect& rect, Canvas& canvas, const Rect& clip, const Mat4& frame,
                       float scale) {
  for (Transform* ch : t.children()) {
    GameObject& g = ch->gameObject();
    if (!g.activeInHierarchy() || g.isDestroyed()) continue;
    // A nested canvas draws its own tree in its own turn.
    if (Canvas* nested = g.getComponent<Canvas>(); nested && nested->enabled()) continue;
    UiElement* e = g.getComponent<UiElement>();
    Rect childRect{};  // under an object that is not UI, anchors do nothing
    if (e) {
      if (ScrollView* sv = g.getComponent<ScrollView>(); sv && sv->enabled()) sv->layoutPages();
      e->syncIn(rect);
      childRect = e->localRectIn(rect);
    }
    const Mat4 childFrame = frame * glm::translate(Mat4(1.0f), ch->localPosition()) *
                            glm::mat4_cast(ch->localRotation()) * glm::scale(Mat4(1.0f), ch->localScale());
    Rect childClip = clip;
    if (e) {
      Rect r = transformRect(childRect, childFrame);
      r = Rect{r.min * scale, r.size * scale};
      drawOrder_.push_back(UiDrawItem{e, &canvas, r, clip});
      if (e->clipChildren) childClip = clip.intersect(r);
    }
    collect(*ch, childRect, canvas, childClip, childFrame, scale);
  }
}

// --- queries ---------------------------------------------------------------------------

bool UiSystem::isShown(const GameObject& obj) const {
  if (!obj.activeInHierarchy() || obj.isDestroyed()) return false;
  const Canvas* c = obj.getComponentInParent<Canvas>();
  return c && c->isActiveAndEnabled();
}

bool UiSystem::isTarget(const UiElement& e) const {
  const GameObject& g = e.gameObject();
  if (const Button* b = g.getComponent<Button>(); b && b->enabled() && b->interactable) return true;
  if (const ScrollView* s = g.getComponent<ScrollView>(); s && s->enabled()) return true;
  if (const Image* i = g.getComponent<Image>(); i && i->enabled() && i->raycastTarget) return true;
  if (const Text* t = g.getComponent<Text>(); t && t->enabled() && t->raycastTarget) return true;
  return false;
}

UiElement* UiSystem::hitTest(Vec2 p) {
  if (stale_) layout();
  for (size_t i = drawOrder_.size(); i-- > 0;) {
    const UiDrawItem& item = drawOrder_[i];
    if (item.clip.contains(p) && item.rect.contains(p) && isTarget(*item.element)) return item.element;
  }
  return nullptr;
}

Vec2 UiSystem::screenToCanvas(Vec2 px, const Canvas& canvas) const { return px / canvas.scaleFactor(); }
Vec2 UiSystem::canvasToScreen(Vec2 pt, const Canvas& canvas) const { return pt * canvas.scaleFactor(); }

// --- the pointer -----------------------------------------------------------------------

// The end of the last frame laid out; only what happened since (a panel shown by a physics
// step's code, a resize) calls for laying out again before the pointer is matched.
void UiSystem::afterInput() {
  layoutIfOutdated();
  Input& in = engine_.input();
  const Vec2 pos = in.position();
  if (in.pressedThisFrame() && in.releasedThisFrame() && in.held()) {
    // Up and down again within one frame: the old press ends before the new one begins.
    handleRelease(pos);
    handlePress(pos);
    return;
  }
  if (in.pressedThisFrame()) handlePress(pos);
  if (in.releasedThisFrame()) {
    handleRelease(pos);
  } else if (in.held()) {
    handleHold(pos);
  }
}

void UiSystem::handlePress(Vec2 pos) {
  if (Button* b = pressedButton_.get()) b->pressed_ = false;
  pressedButton_.reset();
  pressedScroll_.reset();
  dragging_ = false;
  UiElement* hit = hitTest(pos);
  if (!hit) return;
  engine_.input().setConsumedByUi(true);
  // The press belongs to the nearest button and the nearest scroll view at or above the hit.
  bool buttonFound = false;
  for (GameObject* g = &hit->gameObject(); g; g = g->parentObject()) {
    if (!buttonFound)
      if (Button* b = g->getComponent<Button>(); b && b->enabled()) {
        buttonFound = true;  // a non-interactable button blocks those above it
        if (b->interactable) {
          pressedButton_ = b;
          b->pressed_ = true;
        }
      }
    if (!pressedScroll_)
      if (ScrollView* s = g->getComponent<ScrollView>(); s && s->enabled()) pressedScroll_ = s;
    if (g->getComponent<Canvas>()) break;
  }
  Canvas* c = hit->canvas();
  pressStart_ = c ? screenToCanvas(pos, *c) : pos;
}

void UiSystem::handleHold(Vec2 pos) {
  if (ScrollView* s = pressedScroll_.get()) {
    Canvas* c = s->gameObject().getComponentInParent<Canvas>();
    if (!c || !isShown(s->gameObject()) || !s->enabled()) {
      // The view went away under the finger: drop the drag where it stands.
      if (dragging_) s->turnTo(s->currentPage());
      pressedScroll_.reset();
      dragging_ = false;
    } else {
      const Vec2 now = screenToCanvas(pos, *c);
      if (!dragging_ && std::abs(now.x - pressStart_.x) > dragThreshold) {
        dragging_ = true;
        if (Button* b = pressedButton_.get()) b->pressed_ = false;
        pressedButton_.reset();  // a drag is never a click
        s->beginDrag();
      }
      if (dragging_) s->drag(s->ownUnitsX(pressStart_, now));
    }
  }
  if (Button* b = pressedButton_.get()) {
    const UiElement* e = b->gameObject().getComponent<UiElement>();
    b->pressed_ = e && b->enabled() && b->interactable && isShown(b->gameObject()) && e->screenRect().contains(pos);
  }
}

void UiSystem::handleRelease(Vec2 pos) {
  handleHold(pos);
  if (ScrollView* s = pressedScroll_.get(); s && dragging_) {
    Canvas* c = s->gameObject().getComponentInParent<Canvas>();
    s->endDrag(c ? s->ownUnitsX(pressStart_, screenToCanvas(pos, *c)) : 0.0f);
  }
  Button* b = pressedButton_.get();
  bool click = b && b->pressed_;
  if (b) b->pressed_ = false;
  pressedButton_.reset();
  pressedScroll_.reset();
  dragging_ = false;
  if (click) b->invoke();
}

// --- automation ------------------------------------------------------------------------

bool UiSystem::click(GameObject& obj) {
  Button* b = obj.getComponent<Button>();
  if (!b) {
    log::error(Err::ClickNoButton, "click '{}': the object has no button", obj.name());
    return false;
  }
  if (!isShown(obj) || !b->enabled()) {
    log::error(Err::ClickNotShown, "click '{}': the button is not shown", obj.name());
    return false;
  }
  if (!b->interactable) {
    log::error(Err::ClickNotInteractable, "click '{}': the button is not interactable", obj.name());
    return false;
  }
  b->invoke();
  return true;
}

}  // namespace pl
