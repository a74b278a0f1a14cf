#pragma once
// A paged scroll view: the direct children of its object are pages laid side by side, one
// view width apart; one page shows at a time. A horizontal drag moves the pages with the
// finger and, when released past a fraction of the view width, turns one page.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_call.h"

namespace pl {

class ScrollView final : public Component {
 public:
  float turnFraction = 0.2f;  // a drag this far (in view widths) turns the page
  CallList onPageChanged;  // run in order after each change of page (currentPage() is the new one)

  int currentPage() const { return currentPage_; }
  int pageCount() const;
  // Shows page i at once (pages snap into place). Out-of-range pages are logged and clamped.
  void setPage(int page);
  void nextPage();      // stays on the last page
  void previousPage();  // stays on the first page
  bool dragging() const { return dragging_; }
  float dragOffset() const { return dragOffset_; }  // the view's own units, positive to the right

  void awake() override;
  void visitHandles(HandleVisitor& v) override { v(onPageChanged); }
  const MethodTable* sceneMethods() const override;  // nextPage, previousPage

 private:
  friend class UiSystem;
  // Offsets are in the view's own units, the ones its pages are laid out in: a scaled view
  // (or one under a scaled parent) moves its pages by the finger's canvas travel divided by
  // that scale, so that they stay under the finger.
  float ownUnitsX(Vec2 canvasFrom, Vec2 canvasTo) const;
  void beginDrag();
  void drag(float offset);
  void endDrag(float offset);
  void layoutPages();  // places each page at its slot, shifted by the drag
  void turnTo(int page);
  int currentPage_ = 0;
  float dragOffset_ = 0;
  bool dragging_ = false;
};

}  // namespace pl
