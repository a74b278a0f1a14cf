#include "content/store_notice_ui.h"

#include <vector>

#include "content/ui_motion.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "session/store_notice.h"

namespace passline::content {

void buildStoreNotice(pl::Engine& e, UiKit& kit, pl::GameObject& safe) {
  StoreNotice& notice = e.createObject("StoreNotice").addComponent<StoreNotice>();
  // It takes no presses: the pitch and the buttons under it stay the player's.
  // Placed by the notice itself, which knows whether the menu or play is on screen.
  pl::Text& text = kit.plated(safe, "StoreNoticeText", "", 38, anchor::top, notice.MenuSpot, notice.MenuSize,
                              palette::amber);
  // Two lines where one would not fit, rather than a font too small to read.
  if (FitText* fit = text.gameObject().getComponent<FitText>()) fit->setEnabled(false);
  pl::GameObject& plate = text.gameObject().transform().parent()->gameObject();
  std::vector<pl::Image*> images;
  plate.getComponentsInChildren(images, true);
  for (pl::Image* i : images) i->raycastTarget = false;
  plate.setActive(false);
  notice.Notice = &plate;
  notice.NoticeText = &text;
}

}  // namespace passline::content
