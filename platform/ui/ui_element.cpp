/*
 * Turns anchors, pivot and size into a pivot position in the object's transform, and reads moves
 * of that transform back as changes of the anchored position. Sizes and matrices are worked out on
 * demand by recursing through the parents, ending at a canvas, a parent that is not UI, or the
 * root. syncIn() writes the transform and records what it wrote, and the anchoredPosition() reads
 * compare against that record. Setters that move the pivot therefore read the old position first,
 * then change the layout, then sync.
 */
#include "platform/ui/ui_element.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

namespace pl {

namespace {

Mat4 localMatrix(const Transform& t, Vec3 localPosition) {
  return glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(t.localRotation()) *
         glm::scale(Mat4(1.0f), t.localScale());
}

// The frame of an object's children, in canvas units.
Mat4 frameOf(const Transform* t) {
  // Recursion ends at the root or at a canvas; an object that is not UI adds its plain transform.
  if (!t) return Mat4(1.0f);
  const GameObject& g = t->gameObject();
  if (g.getComponent<Canvas>()) return Mat4(1.0f);
  if (const UiElement* e = g.getComponent<UiElement>()) return e->canvasMatrix();
  return frameOf(t->parent()) * localMatrix(*t, t->localPosition());
}

}  // namespace

UiElement::UiElement(Vec2 anchor, Vec2 anchoredPosition, Vec2 size)
    : anchorMin_(anchor), anchorMax_(anchor), pivot_(anchor), sizeDelta_(size),
      anchoredPosition_(anchoredPosition) {}

Rect UiElement::parentRect() const {
  const Transform* p = transform().parent();
  if (!p) return Rect{};
  const GameObject& g = p->gameObject();
  if (const Canvas* c = g.getComponent<Canvas>()) return Rect{Vec2(0, 0), c->size()};
  if (const UiElement* e = g.getComponent<UiElement>()) return e->localRect();
  return Rect{};
}

Vec2 UiElement::size() const {
  if (const Canvas* c = gameObject().getComponent<Canvas>()) return c->size();
  return (anchorMax_ - anchorMin_) * parentRect().size + sizeDelta_;
}

Rect UiElement::localRect() const {
  if (gameObject().getComponent<Canvas>()) return Rect{Vec2(0, 0), size()};
  return localRectIn(parentRect());
}

Rect UiElement::localRectIn(const Rect& parent) const {
  Vec2 s = (anchorMax_ - anchorMin_) * parent.size + sizeDelta_;
  // The pivot is the origin: size 100×40 with pivot (0.5, 0.5) gives min (-50, -20).
  return Rect{-pivot_ * s, s};
}

Vec2 UiElement::referenceIn(const Rect& parent) const {
  return parent.min + glm::mix(anchorMin_, anchorMax_, pivot_) * parent.size;
}

Vec2 UiElement::anchoredPosition() const {
  Vec3 lp = transform().localPosition();
  // Until a sync has recorded a write, the stored value wins over whatever the transform holds.
  if (!written_ || (lp.x == writtenLocal_.x && lp.y == writtenLocal_.y)) return anchoredPosition_;
  return anchoredPositionIn(parentRect());
}

Vec2 UiElement::anchoredPositionIn(const Rect& parent) const {
  Vec3 lp = transform().localPosition();
  if (written_ && (lp.x != writtenLocal_.x || lp.y != writtenLocal_.y)) {
    // Moved by someone else: relative to the layout it was moved in, unless it now sits
    // under another parent, whose layout then counts.
    bool sameParent = writtenParent_ == Handle<Transform>(transform().parent());
    // With an old reference of 540, a move to 600 reads as 60 even if the parent's resize has
    // since put the reference at 700; the next sync then writes 760.
    return Vec2(lp) - (sameParent ? writtenReference_ : referenceIn(parent));
  }
  return anchoredPosition_;
}

void UiElement::sync() {
  if (gameObject().getComponent<Canvas>()) return;  // the canvas object is the frame itself
  syncIn(parentRect());
}

void UiElement::syncIn(const Rect& parent) {
  Vec2 ap = anchoredPositionIn(parent);
  Vec2 ref = referenceIn(parent);
  anchoredPosition_ = ap;
  Vec3 lp = transform().localPosition();
  Vec2 want = ap + ref;
  // Depth is kept, and an unchanged position is not written again.
  if (lp.x != want.x || lp.y != want.y) transform().setLocalPosition(Vec3(want, lp.z));
  writtenLocal_ = want;
  writtenReference_ = ref;
  writtenParent_ = transform().parent();
  written_ = true;
}

void UiElement::setAnchorMin(Vec2 a) { setAnchors(a, anchorMax_); }
void UiElement::setAnchorMax(Vec2 a) { setAnchors(anchorMin_, a); }

void UiElement::setAnchors(Vec2 min, Vec2 max) {
  // Read before the anchors change, since after a change of parent the offset is measured from a
  // reference that depends on them.
  Vec2 ap = anchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  setAnchoredPosition(ap);
}

void UiElement::setPivot(Vec2 p) {
  Vec2 ap = anchoredPosition();
  pivot_ = p;
  setAnchoredPosition(ap);
}

// Needs no sync: the pivot's place does not depend on the element's own size.
void UiElement::setSizeDelta(Vec2 s) { sizeDelta_ = s; }

void UiElement::setAnchoredPosition(Vec2 p) {
  anchoredPosition_ = p;
  // Drops the record so that sync() takes p instead of reading the transform's current position as
  // an outside move.
  written_ = false;
  sync();
}

// Stretched over a parent 1080 wide, a width of 1000 stores -80, so the size still follows later
// parent changes.
void UiElement::setSize(Vec2 s) { sizeDelta_ = s - (anchorMax_ - anchorMin_) * parentRect().size; }

void UiElement::stretch(float left, float top, float right, float bottom) {
  anchorMin_ = Vec2(0, 0);
  anchorMax_ = Vec2(1, 1);
  // Margins 10 and 30 in a width of 100 with pivot 0.5 give size 60 and offset -10: the pivot
  // lands at 40, the left edge at 10.
  sizeDelta_ = Vec2(-(left + right), -(top + bottom));
  // The pivot's offset from the parent's matching point, so the margins land where asked.
  setAnchoredPosition(Vec2(glm::mix(left, -right, pivot_.x), glm::mix(top, -bottom, pivot_.y)));
}

Mat4 UiElement::canvasMatrix() const {
  const Transform& t = transform();
  if (gameObject().getComponent<Canvas>()) return Mat4(1.0f);
  Vec3 lp = t.localPosition();
  // Uses the position the current layout calls for, so the result is right even before sync() has
  // updated the transform.
  Vec3 local(anchoredPosition() + anchorReference(), lp.z);
  return frameOf(t.parent()) * localMatrix(t, local);
}

Rect UiElement::canvasRect() const { return transformRect(localRect(), canvasMatrix()); }

Rect UiElement::screenRect() const {
  Rect r = canvasRect();
  const Canvas* c = canvas();
  float s = c ? c->scaleFactor() : 1.0f;
  return Rect{r.min * s, r.size * s};
}

void UiElement::onEnable() {
  sync();
  if (auto* ui = engine().system<UiSystem>()) ui->elementShown();
}

void UiElement::onDisable() {
  if (auto* ui = engine().system<UiSystem>()) ui->elementHidden();
}

Canvas* UiElement::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

}  // namespace pl
