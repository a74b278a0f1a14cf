#include "session/tutorial_handler.h"

#include "platform/tween/tween.h"
#include "platform/ui/image.h"

namespace passline {

void TutorialHandler::DrawLine() {
  if (!Line) return;
  pl::tween::pause(*Line);  // the fill tweens run on the image itself
  pl::tween::fill(*Line, 0.0f, 0.0f);
  pl::tween::fill(*Line, 1.0f, 1.0f).setEase(pl::Ease::Linear).setLoops(-1, pl::LoopType::Restart);
}

}  // namespace passline
