#include "apps/game_host/menu_bot.h"

#include "platform/core/engine.h"
#include "platform/ui/ui_system.h"

namespace passline {

namespace {

class MenuBot final : public pl::automation::Bot {
 public:
  void beforeFrame(pl::Engine& engine) override {
    // A pause between presses, so the screens are seen as a player would see them.
    if (++frames_ % 30 != 0) return;
    pl::UiSystem* ui = engine.system<pl::UiSystem>();
    if (!ui) return;
    for (const char* name : {"PlayBtn", "NextBtn", "RetryBtn"}) {
      pl::GameObject* button = engine.find(name);
      if (button && ui->isShown(*button)) {
        ui->click(*button);
        return;
      }
    }
  }

 private:
  long frames_ = 0;
};

}  // namespace

std::unique_ptr<pl::automation::Bot> makeMenuBot() { return std::make_unique<MenuBot>(); }

}  // namespace passline
