#include "passing/foot_calculator.h"

#include <cstdio>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/ui/text.h"
#include "session/game_constraints.h"
#include "session/game_keys.h"
#include "session/ui_manager.h"

namespace passline {

void FootCalculator::onTriggerStay(pl::Collider& other) {
  if (!other.gameObject().compareTag(Tags::FootBall)) return;
  UIManager* ui = service<UIManager>();
  if (ui && ui->LevelComplete && ui->LevelComplete->activeInHierarchy()) return;
  measure(other.transform().position());
}

// The markers are unparented so that the stretch stays where it lies whatever then happens
// to the back area.
void FootCalculator::setpositions() {
  if (lock) return;
  lock = true;
  if (StartPoint) {
    StartPoint->setParent(nullptr, true);
    Start = StartPoint->position();
  }
  if (EndPoint) {
    EndPoint->setParent(nullptr, true);
    End = EndPoint->position();
  }
  totaldistance = pl::distance(Start, End);
}

// With the end point moved level with the ball, what is left is the distance along the pitch.
void FootCalculator::measure(const pl::Vec3& ball) {
  setpositions();
  End.x = ball.x;
  End.y = ball.y;
  distance = pl::lerp(number, number + kFeetPerStretch, pl::inverseLerp(totaldistance, 0, pl::distance(ball, End)));
  const int feet = static_cast<int>(distance);
  UIManager* ui = service<UIManager>();
  if (ui && ui->GamePlayDistanceDataText) {
    char text[32];
    std::snprintf(text, sizeof text, "%d ft", feet);
    ui->GamePlayDistanceDataText->gameObject().setActive(true);
    ui->GamePlayDistanceDataText->setText(text);
  }
  GameKeys* keys = service<GameKeys>();
  if (keys && keys->GetHighestScore() < feet) {
    keys->SetHighestScore(feet);
    keys->SetDistancePatchIndex(index);
    if (ui && ui->GamePlayNewRecordText) ui->GamePlayNewRecordText->gameObject().setActive(true);
  }
}

}  // namespace passline
