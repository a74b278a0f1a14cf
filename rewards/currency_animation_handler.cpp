/*
 * Moves coin pictures towards the counter and leaves the balances alone. Single flights take the
 * pool's coins in turn, while a burst sends the pool out in a staggered row; both end in land(),
 * which refreshes the wallet's display, pops the icon and plays the chime. The spread works apart
 * from the pool: it clones CoinImage, fans the copies out and draws them to Target, without
 * calling land().
 */
#include "rewards/currency_animation_handler.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "rewards/game_currency_handler.h"
#include "rewards/rewards_errors.h"
#include "session/game_manager.h"
#include "session/ui_manager.h"
#include "platform/ui/text.h"

namespace passline {

namespace {

// The canvas point, in the frame of the canvas object, that shows a world point on the pitch.
pl::Vec3 pitchToCanvas(const pl::Vec3& world, const pl::Canvas& canvas) {
  // The game's own camera is preferred and the main one is the fallback; with neither, the flight
  // starts from the zero point.
  pl::Camera* cam = pl::service<GameManager>() && pl::service<GameManager>()->Cam ? pl::service<GameManager>()->Cam.get()
                                                                         : pl::Camera::main();
  if (!cam) return pl::Vec3(0);
  pl::Vec3 s = cam->worldToScreenPoint(world);
  float k = canvas.scaleFactor();
  // Screen pixels are divided by the canvas scale to get canvas units: at a scale of 2, a point at
  // x = 960 becomes 480.
  pl::Vec3 local(s.x / k, s.y / k, 0);
  return canvas.transform().transformPoint(local);
}

}  // namespace

void CurrencyAnimationHandler::awake() {
  services().provide(*this);
  // Registered a second time under the interface, so a caller that knows only GemBurst can start
  // the burst. Both entries are withdrawn in onDestroy.
  services().provide<GemBurst>(*this);
  Coins.clear();
  if (!CoinTemplate || CoinTotalCreation < 1) {
    pl::log::error(err::NoCoinToFly, "CurrencyAnimationHandler: no coin to fly (template {}, pool size {}); set both in the scene",
                   CoinTemplate ? "set" : "missing", CoinTotalCreation);
    // The pool stays empty: single flights then return at once, while a burst moves nothing but
    // still lands after one second.
    return;
  }
  for (int i = 0; i < CoinTotalCreation; ++i) {
    pl::GameObject& c = engine().instantiate(*CoinTemplate, pl::Vec3(0), pl::kIdentity);
    Coins.push_back(&c);
    c.setActive(false);
    c.transform().setParent(nullptr);
  }
  // Every coin may be parented to the burst's start, its target or the coin counter in play.
  const auto stock = static_cast<size_t>(CoinTotalCreation);
  if (CoinInitialParent) CoinInitialParent->reserveChildren(stock);
  if (CoinTarget) CoinTarget->reserveChildren(stock);
  if (UIManager* ui = service<UIManager>(); ui && ui->CoinText) ui->CoinText->transform().reserveChildren(stock);
}

void CurrencyAnimationHandler::onDestroy() {
  services().withdraw(*this);
  services().withdraw<GemBurst>(*this);
}

void CurrencyAnimationHandler::RunGemAnimation(pl::Vec3 InitialPosition, pl::Vec3 InitialSize,
                                               pl::Transform* InitialParent, pl::Vec3 TargetPos, pl::Vec3 TargetSize,
                                               pl::Transform* TargetParent, float speed) {
  if (Coins.empty() || !Coins[index]) return;
  pl::GameObject& c = *Coins[index];
  c.setActive(true);
  // With a pool of four, a fifth flight takes the first coin again, perhaps in mid-air. Its old
  // tweens must stop, or two flights would pull on it.
  pl::tween::pause(c);
  c.transform().setLocalScale(InitialSize);
  const pl::Canvas* from = InitialParent ? InitialParent->gameObject().getComponentInParent<pl::Canvas>() : nullptr;
  const pl::Canvas* to = TargetParent ? TargetParent->gameObject().getComponentInParent<pl::Canvas>() : nullptr;
  if (InitialParent && !from && to) {
    // From the pitch into the interface: the coin starts where the pitch point shows.
    pl::Vec3 start = pitchToCanvas(InitialParent->transformPoint(InitialPosition), *to);
    c.transform().setParent(TargetParent, false);
    // Set after the change of parent, because the start is a world position and the flight then
    // runs in the target parent's space.
    c.transform().setPosition(start);
  } else {
    // The start is given in the first parent's space and the end in the target's, so the coin is
    // placed under one and then handed to the other.
    c.transform().setParent(InitialParent, false);
    c.transform().setLocalPosition(InitialPosition);
    c.transform().setParent(TargetParent, true);
  }
  // Despite its name, speed is a duration in seconds: a larger value makes a slower flight. The
  // hiding and the landing wait for the same time.
  pl::tween::scale(c, TargetSize, speed).setEase(pl::Ease::Linear);
  pl::tween::moveLocal(c, TargetPos, speed).setEase(pl::Ease::Linear);
  arc(c, speed, 0);
  startSequence(OnOffObj(&c, false, speed));
  startSequence(DelayUdateUI(speed));
  index += 1;
  // Wraps round to the first coin: a pool of four is used in the order 0, 1, 2, 3, 0.
  if (index > static_cast<int>(Coins.size()) - 1) index = 0;
}

void CurrencyAnimationHandler::CoinPickUp(pl::Transform* coin) {
  UIManager* ui = service<UIManager>();
  if (!coin || !ui || !ui->CoinText) return;
  // The zero start is the picked-up coin's own origin. For a coin outside any canvas, it is turned
  // into the matching point on the counter's canvas.
  RunGemAnimation(pl::Vec3(0), pl::Vec3(1), coin, PickUpTargetPos, PickUpTargetSize, &ui->CoinText->transform(), 0.25f);
}

void CurrencyAnimationHandler::RunGemAnimation(pl::Vec3 InitialPosition, pl::Vec3 TargetPos) {
  pl::Vec3 p = InitialPosition;
  float d = 0;
  pl::Random& rnd = engine().random();
  for (const auto& h : Coins) {
    if (!h) continue;
    pl::GameObject& c = *h;
    c.setActive(true);
    pl::tween::pause(c);
    c.transform().setParent(CoinInitialParent.get(), false);
    c.transform().setLocalScale(pl::Vec3(BurstStartScale));
    // The drift adds up from coin to coin, so the burst leaves as a loose trail.
    p.x += rnd.range(-BurstDrift.x, BurstDrift.x);
    p.y += rnd.range(-BurstDrift.y, BurstDrift.y);
    c.transform().setLocalPosition(p);
    // TargetPos is in CoinTarget's space, so the coin changes parent before its flight is set up.
    // The rotation is reset after that too, to be straight in the new parent.
    c.transform().setParent(CoinTarget.get(), true);
    pl::tween::moveLocal(c, TargetPos, 1).setDelay(d).setEase(pl::Ease::Linear);
    c.transform().setLocalRotation(pl::kIdentity);
    pl::tween::scale(c, pl::Vec3(BurstEndScale), 1).setDelay(d).setEase(pl::Ease::Linear);
    arc(c, 1, d);
    startSequence(OnOffObj(&c, false, d + 1));
    d += 0.1f;
  }
  // By now d is one step past the last coin's delay. Four coins leave at 0, 0.1, 0.2 and 0.3 s,
  // the last lands at 1.3 s, and the counter refreshes once at 1.4 s.
  startSequence(DelayUdateUI(d + 1));
}

// The coin's picture (its first child) bows up and comes back down while the coin flies, so
// the straight flight reads as a throw.
void CurrencyAnimationHandler::arc(pl::GameObject& coin, float duration, float delay) {
  if (ArcHeight == 0 || coin.transform().childCount() == 0) return;
  pl::GameObject& face = coin.transform().child(0)->gameObject();
  pl::tween::pause(face);
  // A bow cut short by reuse would leave the picture off centre, so it starts again from the
  // coin's middle.
  face.transform().setLocalPosition(pl::Vec3(0));
  // Two loops of half the duration, out and back, end together with the flight: a one-second
  // flight bows for 0.5 s and returns for 0.5 s.
  pl::tween::moveLocalY(face, -ArcHeight, duration / 2)
      .setDelay(delay)
      .setEase(pl::Ease::OutQuad)
      .setLoops(2, pl::LoopType::Yoyo);
}

pl::Sequence CurrencyAnimationHandler::OnOffObj(pl::Handle<pl::GameObject> obj, bool value, float time) {
  co_await pl::wait(time);
  // The object may be gone after the wait, so the handle is tested here and not when the sequence
  // starts.
  if (obj) obj->setActive(value);
}

pl::Sequence CurrencyAnimationHandler::DelayUdateUI(float time) {
  co_await pl::wait(time);
  land();
}

void CurrencyAnimationHandler::land() {
  if (service<GameCurrencyHandler>()) service<GameCurrencyHandler>()->Update_();
  if (CounterIcon) {
    pl::GameObject& icon = CounterIcon->gameObject();
    pl::tween::pause(icon);
    // Landings can follow each other closely; starting from 1 keeps a half-grown icon from
    // becoming the size the next pop returns to.
    icon.transform().setLocalScale(pl::Vec3(1));
    pl::tween::scale(icon, pl::Vec3(1.3f), 0.08f).setEase(pl::Ease::OutQuad).setLoops(2, pl::LoopType::Yoyo);
  }
  if (service<SoundManager>() && AS) service<SoundManager>()->PlayCoinSound(AS.get());
}

void CurrencyAnimationHandler::spreadcoin(pl::Button* next) {
  startSequence(spread());
  // Nothing here enables the button again; for the chest, OpenChest does so the next time.
  if (next) next->interactable = false;
}

pl::Sequence CurrencyAnimationHandler::spread() {
  if (!CoinImage) co_return;
  // Held as handles because the sequence waits between steps, and the image or its container may
  // be destroyed meanwhile. The loops test them again after each wait.
  pl::Handle<pl::GameObject> image = &CoinImage->gameObject();
  pl::Transform* parent = image->transform().parent();
  if (!parent) co_return;
  pl::Handle<pl::Transform> container = parent;
  const pl::Vec3 centre = image->transform().position();
  container->gameObject().setName("ss");
  struct Ring {
    int count;
    float radius;
  };
  // Makes 49 copies in four steps 0.1 s apart, each ring wider than the last.
  for (Ring ring : {Ring{10, 100}, Ring{10, 150}, Ring{10, 200}, Ring{19, 250}}) {
    for (int i = 0; i < ring.count && image && container; ++i) {
      pl::GameObject& copy = engine().instantiate(*image, image->transform().position(), image->transform().rotation(),
                                                  container.get());
      copy.transform().setRotation(image->transform().rotation());
      copy.setActive(true);
      pl::tween::move(copy, RandomCircle(centre, ring.radius), 0.5f);
    }
    co_await pl::wait(0.1f);
  }
  // Every child of the container goes, the image itself and copies of earlier spreads too.
  for (size_t i = 0; container && i < container->childCount(); ++i) {
    // Without a Target the copies stay where they fanned out, though the waits still run.
    if (Target) pl::tween::move(container->child(i)->gameObject(), Target->position(), 1);
    co_await pl::wait(0.005f);
  }
}

pl::Vec3 CurrencyAnimationHandler::RandomCircle(pl::Vec3 center, float radius) {
  float u = engine().random().value();
  // Gives a point on the rim, never inside it: u = 0.25 is 90 degrees, so radius 100 lands 100 to
  // the right of the centre at the same height.
  float a = u * 360.0f * 3.14159265f / 180.0f;
  return pl::Vec3(center.x + std::sin(a) * radius, center.y + std::cos(a) * radius, center.z);
}

}  // namespace passline
