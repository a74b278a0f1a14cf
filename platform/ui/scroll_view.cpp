#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_element.h"

namespace pl {

void ScrollView::awake() {
  // Pages beside the current one lie inside the view's row; only the view's window shows.
  if (auto* e = gameObject().getComponent<UiElement>()) e->clipChildren = true;
  layoutPages();
}

int ScrollView::pageCount() const {
  int n = 0;
  for (Transform* ch : transform().children())
    if (ch->gameObject().getComponent<UiElement>()) ++n;
  return n;
}

void ScrollView::layoutPages() {
  const UiElement* view = gameObject().getComponent<UiElement>();
  float width = view ? view->size().x : 0.0f;
  int i = 0;
  for (Transform* ch : transform().children()) {
    UiElement* page = ch->gameObject().getComponent<UiElement>();
    if (!page) continue;
    Vec2 want(static_cast<float>(i - currentPage_) * width + dragOffset_, page->anchoredPosition().y);
    if (page->anchoredPosition() != want) page->setAnchoredPosition(want);
    ++i;
  }
}

void ScrollView::setPage(int page) {
  int count = pageCount();
  if (count == 0) {
    log::warn(Err::ScrollBadPage, "ScrollView '{}': setPage({}) on a view without pages", gameObject().name(), page);
    return;
  }
  if (page < 0 || page >= count) {
    log::warn(Err::ScrollBadPage, "ScrollView '{}': page {} is outside 0..{}; clamped", gameObject().name(), page, count - 1);
    page = std::clamp(page, 0, count - 1);
  }
  turnTo(page);
}

void ScrollView::nextPage() { turnTo(std::min(currentPage_ + 1, std::max(pageCount() - 1, 0))); }
void ScrollView::previousPage() { turnTo(std::max(currentPage_ - 1, 0)); }

void ScrollView::turnTo(int page) {
  bool changed = page != currentPage_;
  currentPage_ = page;
  dragging_ = false;
  dragOffset_ = 0;
  layoutPages();
  if (!changed) return;
  onPageChanged.invoke();
}

const MethodTable* ScrollView::sceneMethods() const {
  static const MethodTable table("ScrollView",
                                 {PL_SCENE_METHOD(ScrollView, nextPage), PL_SCENE_METHOD(ScrollView, previousPage)});
  return &table;
}

float ScrollView::ownUnitsX(Vec2 canvasFrom, Vec2 canvasTo) const {
  const UiElement* view = gameObject().getComponent<UiElement>();
  if (!view) return canvasTo.x - canvasFrom.x;
  // Only the view's scale and turn act on a difference of points, not where it stands.
  const Mat4 m = view->canvasMatrix();
  const glm::mat2 toCanvas{Vec2(m[0]), Vec2(m[1])};
  // A view shrunk to nothing (a card tweened away under the finger) shows no pages to move.
  if (!(std::abs(glm::determinant(toCanvas)) > 1e-6f)) return 0.0f;
  return (glm::inverse(toCanvas) * (canvasTo - canvasFrom)).x;
}

void ScrollView::beginDrag() {
  dragging_ = true;
  dragOffset_ = 0;
}

void ScrollView::drag(float offset) {
  dragOffset_ = offset;
  layoutPages();
}

void ScrollView::endDrag(float offset) {
  const UiElement* view = gameObject().getComponent<UiElement>();
  float width = view ? view->size().x : 0.0f;
  int target = currentPage_;
  float turn = turnFraction * width;
  // Dragging the pages to the left brings in the next one.
  if (offset <= -turn && offset < 0) ++target;
  if (offset >= turn && offset > 0) --target;
  target = std::clamp(target, 0, std::max(pageCount() - 1, 0));
  turnTo(target);
}

}  // namespace pl
