#include "session/hud_handler.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "platform/render/mesh_renderer.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "session/game_constraints.h"
#include "session/game_manager.h"
#include "session/match_parties.h"
#include "session/ui_manager.h"

namespace passline {

namespace {
constexpr pl::Color kStarLit = pl::rgba255(255, 204, 42);
constexpr pl::Color kStarDark = pl::rgba255(54, 66, 96);
constexpr float kSparkleSeconds = 0.45f;
constexpr pl::Color kBonusGrass = pl::rgba255(150, 176, 52);
constexpr pl::Color kBonusGrassStripe = pl::rgba255(128, 156, 40);
}  // namespace

// Ranges from 1 to 3: a plain win after a retry gives 1, a first try with a power shot gives 3.
int HudHandler::starsFor(bool firstTry, bool powerShot) { return 1 + (firstTry ? 1 : 0) + (powerShot ? 1 : 0); }

void HudHandler::awake() {
  services().provide(*this);
  // Read on creation: the level's start clears the retry mark.
  if (pl::Store* s = engine().system<pl::Store>()) firstTry_ = s->getInt(GameConstraints::RetryStatus, 0) == 0;
}

void HudHandler::onDestroy() { services().withdraw(*this); }

void HudHandler::start() {
  const LevelInPlay* level = service<LevelInPlay>();
  const bool bonus = level && level->currentLevelIsBonus();
  if (BonusBanner) BonusBanner->setActive(bonus);
  if (bonus) tintBonusPitch();
}

// A bonus level's grass is a warmer, golden green. The pitch pieces share their template's
// material, which every load of the scene makes afresh, so the tint ends with this level.
void HudHandler::tintBonusPitch() {
  const PitchInPlay* pitch = service<PitchInPlay>();
  pl::Transform* playArea = pitch ? pitch->playArea() : nullptr;
  if (!playArea) return;
  std::vector<pl::MeshRenderer*> renderers;
  playArea->gameObject().getComponentsInChildren(renderers, true);
  for (pl::MeshRenderer* r : renderers) {
    if (!r->material || r->material->name != "Pitch") continue;
    r->material->color = kBonusGrass;
    r->material->secondaryColor = kBonusGrassStripe;
  }
}

void HudHandler::update() {
  const GameManager* game = service<GameManager>();
  if (!game) return;
  if (ProgressFill && service<LevelInPlay>())
    ProgressFill->setFillAmount(static_cast<float>(service<LevelInPlay>()->getLevelProgress()) / 100.0f);
  // The hint waits for the menu to close and goes with the end of the level.
  if (TutorialHint) TutorialHint->setActive(game->IsGamePlayState());
  labelVideoButtons();
  // The shot and the end of a level leave no near miss on the screen, whoever showed it.
  if (UIManager* ui = service<UIManager>(); ui && ui->GamePlayNearMissText && !ui->NearMissMayShow())
    ui->GamePlayNearMissText->gameObject().setActive(false);
  if (ended_) return;
  if (game->IsLevelCompleteState()) StampGoal();
  if (game->IsLevelCompleteState() && service<UIManager>() && service<UIManager>()->LevelComplete &&
      service<UIManager>()->LevelComplete->activeInHierarchy()) {
    ended_ = true;
    if (GoalStamp) GoalStamp->setActive(false);  // the card takes over
    onLevelComplete();
  } else if (game->IsGameOverState()) {
    ended_ = true;
    onGameOver();
  }
}

// The goal is won before the card comes: the stamp slams down over the play and stays until then.
void HudHandler::StampGoal() {
  if (stamped_ || ended_) return;
  stamped_ = true;
  if (!GoalStamp) return;
  pl::GameObject& stamp = *GoalStamp;
  stamp.setActive(true);
  stamp.transform().setLocalScale(pl::Vec3(2.2f, 2.2f, 1));
  pl::tween::scale(stamp, pl::Vec3(1), 0.3f).setEase(pl::Ease::OutBack);
}

void HudHandler::labelVideoButtons() {
  const bool ready = service<AdRequests>() && service<AdRequests>()->IsRewardedeAvailable();
  if (DoubleCoinLabel) DoubleCoinLabel->setText(ready ? "x2 COINS" : "VIDEO LOADING");
  if (SkipLevelLabel) SkipLevelLabel->setText(ready ? "SKIP LEVEL" : "VIDEO LOADING");
}

void HudHandler::onLevelComplete() {
  const PlayersInPlay* players = service<PlayersInPlay>();
  const bool power = players && players->powerShot();
  const int lit = starsFor(firstTry_, power);
  for (size_t i = 0; i < Stars.size(); ++i) {
    if (!Stars[i]) continue;
    Stars[i]->color = static_cast<int>(i) < lit ? kStarLit : kStarDark;
    pl::GameObject& star = Stars[i]->gameObject();
    star.transform().setLocalScale(pl::Vec3(0.2f, 0.2f, 1));
    pl::TweenRef pop = pl::tween::scale(star, pl::Vec3(1), 0.35f).setEase(pl::Ease::OutBack).setDelay(0.15f * static_cast<float>(i));
    if (static_cast<int>(i) < lit)
      pop.setOnComplete([this, i] {
        if (service<SoundManager>()) service<SoundManager>()->PlayStarSound(static_cast<int>(i));
        sparkle(i);
      });
  }
  // A burst from the top of the card that falls away: spread by the golden angle, no dice.
  for (size_t i = 0; i < Confetti.size(); ++i) {
    if (!Confetti[i]) continue;
    pl::GameObject& piece = *Confetti[i];
    const float a = static_cast<float>(i) * 2.39996f;
    const float r = 220.0f + 30.0f * static_cast<float>(i % 7);
    const pl::Vec3 from(0, -380, 0), peak(std::cos(a) * r * 1.6f, -380 + std::sin(a) * r - 120, 0);
    piece.setActive(true);
    piece.transform().setLocalPosition(from);
    pl::tween::moveLocal(piece, peak, 0.5f).setEase(pl::Ease::OutQuad).setOnComplete([&piece, peak] {
      pl::tween::moveLocal(piece, peak + pl::Vec3(0, 1400, 0), 1.6f).setEase(pl::Ease::InQuad).setOnComplete([&piece] {
        piece.setActive(false);
      });
    });
  }
}

// The glints round a star that lights: out from it and gone in under half a second.
void HudHandler::sparkle(size_t star) {
  if (star >= StarSparkles.size() || !StarSparkles[star]) return;
  pl::GameObject& glints = *StarSparkles[star];
  pl::tween::pause(glints);
  glints.setActive(true);
  glints.transform().setLocalScale(pl::Vec3(0.5f, 0.5f, 1));
  pl::tween::scale(glints, pl::Vec3(1.4f, 1.4f, 1), kSparkleSeconds).setEase(pl::Ease::OutQuad);
  pl::Handle<pl::GameObject> held = &glints;
  pl::tween::value(glints, 1.0f, 0.0f, kSparkleSeconds, [held](float a) {
    if (!held) return;
    pl::Transform& t = held->transform();
    for (size_t k = 0; k < t.childCount(); ++k)
      if (pl::Image* img = t.child(k)->gameObject().getComponent<pl::Image>()) img->color.w = a;
  }).setEase(pl::Ease::InQuad).setOnComplete([held] {
    if (held) held->setActive(false);
  });
}

void HudHandler::onGameOver() {
  const LossMessage& m = lossMessage(service<GameManager>() ? service<GameManager>()->lossCause : LossCause::Unknown);
  if (GameOverReasonText) GameOverReasonText->setText(m.title);
  if (GameOverHintText) GameOverHintText->setText(m.tip);
  if (GameOverIcon) {
    GameOverIcon->sprite = m.icon;
    GameOverIcon->color = m.colour;
  }
}

}  // namespace passline
