#pragma once
// The UI's part of the frame loop: layout, pointer presses on buttons and scroll views,
// automation clicks, and the draw order the front end follows.
//
// Hit testing, on the frame a press begins: walking the draw order from the top (later
// canvas sort order, then later in the hierarchy: later siblings and deeper children over
// earlier ones), the first shown element under the pointer that is a target takes the press.
// Targets are enabled interactable buttons, enabled scroll views, and enabled images (and
// texts) marked raycastTarget. The press then belongs to the nearest button at or above that
// element, if it is interactable (a non-interactable button blocks without acting), and to the
// nearest scroll view at or above it for dragging. Any target taking the press marks it used
// by the UI (Input::setConsumedByUi), so the pitch ignores it. A button runs its actions when
// the press is released on it; a drag past a small distance hands the press to the scroll
// view and cancels the button.
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/rect.h"

namespace pl {

class Canvas;
class UiElement;
class Button;
class ScrollView;

// One element to draw, in order, with the clipping its ancestors impose.
struct UiDrawItem {
  UiElement* element = nullptr;
  Canvas* canvas = nullptr;
  Rect rect;  // the element's screen rectangle at layout, in pixels
  Rect clip;  // screen pixels; the whole screen when nothing clips
};

class UiSystem final : public EngineSystem {
 public:
  // Adopts the canvases already live in the engine.
  explicit UiSystem(Engine& engine);

  void afterInput() override;  // handles this frame's pointer (laying out first only if outdated)
  void endOfFrame() override;  // lays out: once a frame, so the list drawn after the frame is current

  // Lays out every shown element and rebuilds the draw order; idempotent.
  void layout();
  // Lays out only when an element was shown or hidden, or the screen changed size, since the
  // last layout: what a front end calls before drawing (after a resize, say).
  void layoutIfOutdated() {
    if (outdated()) layout();
  }
  // The elements to draw, back to front. The list never holds an element that has since been
  // hidden or destroyed: such a change empties it, and the next call lays out afresh.
  const std::vector<UiDrawItem>& drawOrder() {
    if (outdated()) layout();
    return drawOrder_;
  }

  // Presses a button as a finger would, for automation: runs its actions and returns true;
  // false with a logged error when the object has no button, or it is not shown, or not
  // interactable.
  bool click(GameObject& button);
  // Whether an element's object is on screen: active in the hierarchy, under an enabled canvas.
  bool isShown(const GameObject& obj) const;

  // The top-most element under a screen point that is a target (see above); null if none.
  UiElement* hitTest(Vec2 screenPx);

  Vec2 screenToCanvas(Vec2 screenPx, const Canvas& canvas) const;
  Vec2 canvasToScreen(Vec2 canvasPt, const Canvas& canvas) const;

  // Called by canvases as they become live or stop being live.
  void add(Canvas& c);
  void remove(Canvas& c);
  // Called by elements: one became live (the draw order is out of date), or stopped being
  // live (the draw order may point at it, so it is dropped).
  void elementShown() { stale_ = true; }
  void elementHidden();
  const std::vector<Canvas*>& canvases() const { return canvases_; }

  float dragThreshold = 20.0f;  // canvas units a press moves before it becomes a drag

 private:
  void collect(Transform& t, const Rect& rect, Canvas& canvas, const Rect& clip, const Mat4& frame, float scale);
  void handlePress(Vec2 pos);
  void handleHold(Vec2 pos);
  void handleRelease(Vec2 pos);
  bool isTarget(const UiElement& e) const;
  bool outdated() const {
    return stale_ || laidOutScreen_ != Vec2(engine_.screenWidth(), engine_.screenHeight());
  }

  Engine& engine_;
  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> sortedCanvases_;
  std::vector<UiDrawItem> drawOrder_;
  Handle<Button> pressedButton_;
  Handle<ScrollView> pressedScroll_;
  Vec2 pressStart_{0, 0};  // canvas units of the scroll view's canvas
  bool dragging_ = false;
  bool stale_ = true;
  Vec2 laidOutScreen_{-1, -1};  // the screen size of the last layout
};

}  // namespace pl
