#pragma once
// The rectangle of a UI object: anchors, pivot, position and size relative to its parent
// element (or to the canvas), laid out in canvas units.
//
// Space: UI lives in canvas space: x right, y down, origin at the canvas's top-left corner,
// units of the reference canvas (see Canvas). A UI object's transform holds its pivot there:
// its world position (relative to the canvas object) is its pivot's canvas point, so tweens of
// position, local position and scale, and re-parenting that keeps the world pose, move UI
// pictures as they move other objects. Scale grows an element and its children about its
// pivot; rotation is not drawn (rectangles read as the box around the rotated corners).
//
// Layout, per element, in its parent's rectangle P (P is the whole canvas for a child of the
// canvas object):
//   anchor box = P.min + anchorMin·P.size … P.min + anchorMax·P.size
//   size       = (anchorMax − anchorMin)·P.size + sizeDelta
//   pivot      = P.min + lerp(anchorMin, anchorMax, pivot)·P.size + anchoredPosition
//   rectangle  = pivot − pivot·size, of that size
// So with equal anchors sizeDelta is the size and anchoredPosition the pivot's offset from the
// anchor point; with stretched anchors (0,0)–(1,1) sizeDelta (0,0) fills the parent.
// anchoredPosition is kept when the screen size changes; a write to the transform's local
// position (a tween, code, re-parenting) moves it.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/rect.h"

namespace pl {

class Canvas;

class UiElement final : public Component {
 public:
  UiElement() = default;
  // A fixed-size element at an anchor point: anchors and pivot at `anchor`.
  UiElement(Vec2 anchor, Vec2 anchoredPosition, Vec2 size);

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition() const;
  void setAnchorMin(Vec2 a);
  void setAnchorMax(Vec2 a);
  void setAnchors(Vec2 min, Vec2 max);
  void setPivot(Vec2 p);
  void setSizeDelta(Vec2 s);
  void setAnchoredPosition(Vec2 p);
  void setSize(Vec2 size);  // sets sizeDelta so that size() reads `size` in this parent
  // Fills the parent, inset by the given margins (left, top, right, bottom), in canvas units.
  void stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);

  Vec2 size() const;         // unscaled, in the element's own units
  Rect localRect() const;    // in the element's own frame: its pivot is the origin
  Rect canvasRect() const;   // in canvas units, scale included
  Rect screenRect() const;   // in screen pixels, origin top left, y down
  Canvas* canvas() const;    // the nearest canvas above (or on) this object; null if none
  // The parent's rectangle in the parent's own frame: the canvas for a child of the canvas
  // object; an empty rectangle at the origin under an object that is not UI (anchors then
  // do nothing and anchoredPosition is the local position).
  Rect parentRect() const;
  // Maps this element's frame into canvas units (the transforms up to the canvas object).
  Mat4 canvasMatrix() const;

  // Brings the transform in line with the layout (called by the UI system each frame; the
  // setters call it too).
  void sync();

  bool clipChildren = false;  // descendants are drawn and hit only inside this rectangle

  // Shown again, it takes its place at once, before any behaviour reads its transform.
  void onEnable() override;
  void onDisable() override;

 private:
  friend class UiSystem;
  // The same, given the parent's rectangle, for a walk down the tree that already has it.
  void syncIn(const Rect& parent);
  Rect localRectIn(const Rect& parent) const;
  Vec2 anchoredPositionIn(const Rect& parent) const;
  Vec2 anchorReference() const { return referenceIn(parentRect()); }  // the anchor point
  Vec2 referenceIn(const Rect& parent) const;
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  Vec2 anchoredPosition_{0, 0};
  // What sync() last wrote, to tell a move of the transform by someone else from a change
  // of the parent's size.
  Vec2 writtenLocal_{0, 0};
  Vec2 writtenReference_{0, 0};
  Handle<Transform> writtenParent_;
  void visitHandles(HandleVisitor& v) override { v(writtenParent_); }
  bool written_ = false;
};

}  // namespace pl
