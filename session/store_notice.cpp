#include "session/store_notice.h"

#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "session/game_manager.h"

namespace passline {

std::string StoreNotice::textFor(pl::Store::Status status, const std::string& problem) {
  using S = pl::Store::Status;
  if (status == S::Saving || status == S::Memory) return {};
  return kLead + (problem.empty() ? std::string("the store cannot be used") : problem);
}

void StoreNotice::start() {
  store_ = engine().system<pl::Store>();
  show();
}

// Checked every frame, since a save can fail at any moment; the text is only rebuilt when the
// state changes, so a level in play does not allocate for it.
void StoreNotice::update() {
  if (store_ && (store_->status() != shownStatus_ || store_->problem() != shownProblem_)) show();
  place();
}

void StoreNotice::place() {
  const int onMenu = !service<GameManager>() || service<GameManager>()->gamestate == GameState::MainMenu ? 1 : 0;
  if (onMenu == placedFor_ || !Notice) return;
  placedFor_ = onMenu;
  if (pl::UiElement* e = Notice->getComponent<pl::UiElement>()) {
    e->setAnchoredPosition(onMenu ? MenuSpot : PlaySpot);
    e->setSize(onMenu ? MenuSize : PlaySize);
  }
  if (NoticeText) NoticeText->fontSize = onMenu ? MenuFont : PlayFont;
}

void StoreNotice::show() {
  shownStatus_ = store_ ? store_->status() : pl::Store::Status::Memory;
  shownProblem_ = store_ ? store_->problem() : std::string();
  const std::string text = textFor(shownStatus_, shownProblem_);
  if (NoticeText) NoticeText->setText(text);
  if (Notice) Notice->setActive(!text.empty());
}

}  // namespace passline
