#include "content/intro_cards.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/card_layout.h"
#include "content/screen_fit.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "level/mechanic_intro_handler.h"

namespace passline::content {

namespace {

using pl::Vec2;

constexpr Vec2 kPictureSize(720, 400);
// The figures as the pitch tells them apart, by shape as well as colour: the team in blue
// discs, a runner a red triangle, a guard a purple square.
constexpr pl::Color kTeam = pl::rgba255(40, 110, 220);
constexpr pl::Color kRunner = pl::rgba255(206, 52, 48);
constexpr pl::Color kGuard = pl::rgba255(128, 64, 200);
constexpr pl::Color kPath = pl::rgba255(255, 255, 255, 235);
constexpr pl::Color kWrongPath = pl::rgba255(255, 255, 255, 90);

// Picture coordinates: (0, 0) is the picture's middle, y down.
void teamMate(UiKit& kit, pl::GameObject& p, Vec2 at) {
  pl::Image& disc = kit.image(p, "TeamMate", "circle", pl::rgba255(255, 255, 255), anchor::centre, at, Vec2(70, 70));
  kit.image(disc.gameObject(), "Shirt", "circle", kTeam, anchor::centre, Vec2(0), Vec2(56, 56));
}

void runner(UiKit& kit, pl::GameObject& p, Vec2 at) {
  kit.image(p, "Runner", "triangle", kRunner, anchor::centre, at, Vec2(76, 76));
}

void guard(UiKit& kit, pl::GameObject& p, Vec2 at) {
  pl::Image& body = kit.image(p, "Guard", "rounded", kGuard, anchor::centre, at, Vec2(66, 66));
  kit.image(body.gameObject(), "Hoop", "rect", pl::rgba255(255, 255, 255, 200), anchor::centre, Vec2(0), Vec2(66, 12));
}

// Where a figure moves, as faint dots from `a` to `b` (the interface draws no turned sprites).
void track(UiKit& kit, pl::GameObject& p, Vec2 a, Vec2 b, pl::Color c, int dots = 4) {
  for (int i = 1; i <= dots; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(dots);
    kit.image(p, "TrackDot", "circle", pl::Color(c.x, c.y, c.z, 0.55f), anchor::centre, a + (b - a) * t, Vec2(16, 16));
  }
}

// The i-th of `dots` points along a quadratic curve from `a` through the pull of `via` to `b`.
Vec2 onCurve(Vec2 a, Vec2 via, Vec2 b, int i, int dots) {
  const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(dots);
  return a * ((1 - t) * (1 - t)) + via * (2 * t * (1 - t)) + b * (t * t);
}

// A drawn path as dots along that curve.
void path(UiKit& kit, pl::GameObject& p, Vec2 a, Vec2 via, Vec2 b, pl::Color c = kPath, int dots = 11) {
  for (int i = 0; i < dots; ++i) kit.image(p, "PathDot", "circle", c, anchor::centre, onCurve(a, via, b, i, dots), Vec2(20, 20));
}

// The finger drawing the move, again and again: it runs along the path's dots, each showing as
// it passes, rests a moment at the end, and starts over (unscaled time: the card stands over
// a level that may be paused).
class PathHint : public pl::Behaviour {
 public:
  static constexpr float kDraw = 1.2f, kRest = 0.6f;  // seconds
  std::vector<Vec2> Points;  // the path, dot by dot
  pl::Handle<pl::GameObject> Hand;
  std::vector<pl::Handle<pl::GameObject>> Dots;
  void visitHandles(pl::HandleVisitor& v) override { v(Hand, Dots); }
  void onEnable() override { clock_ = 0; }
  void lateUpdate() override {
    if (Points.empty()) return;
    clock_ = std::fmod(clock_ + engine().time().unscaledDeltaTime, kDraw + kRest);
    const float t = std::min(1.0f, clock_ / kDraw);
    const float at = t * static_cast<float>(Points.size() - 1);
    const size_t i = std::min(static_cast<size_t>(at), Points.size() - 1);
    const Vec2 p = i + 1 < Points.size() ? Points[i] + (Points[i + 1] - Points[i]) * (at - static_cast<float>(i)) : Points[i];
    if (Hand) Hand->transform().setLocalPosition(pl::Vec3(p.x, p.y, 0));
    for (size_t k = 0; k < Dots.size(); ++k)
      if (Dots[k]) Dots[k]->setActive(static_cast<float>(k) <= at);
  }

 private:
  float clock_ = 0;
};

// The move the card teaches: the path from `a` through the pull of `via` to `b`, drawn by the finger.
void move(UiKit& kit, pl::GameObject& p, Vec2 a, Vec2 via, Vec2 b, int dots = 11) {
  PathHint& hint = p.addComponent<PathHint>();
  for (int i = 0; i < dots; ++i) {
    const Vec2 at = onCurve(a, via, b, i, dots);
    hint.Points.push_back(at);
    hint.Dots.push_back(&kit.image(p, "PathDot", "circle", kPath, anchor::centre, at, Vec2(20, 20)).gameObject());
  }
  pl::Image& ring = kit.image(p, "Hand", "ring", pl::rgba255(255, 255, 255), anchor::centre, b, Vec2(96, 96));
  kit.image(ring.gameObject(), "Fingertip", "circle", pl::rgba255(255, 255, 255, 230), anchor::centre, Vec2(0), Vec2(48, 48));
  hint.Hand = &ring.gameObject();
}

pl::GameObject& picture(UiKit& kit, pl::GameObject& holder, const char* name) {
  pl::GameObject& p = kit.node(holder, name, anchor::centre, Vec2(0), kPictureSize);
  p.setActive(false);
  return p;
}

constexpr Vec2 kFrom(-260, 130), kTo(260, -130);  // the carrier and the team-mate in every picture

void runnerPicture(UiKit& kit, pl::GameObject& p) {
  teamMate(kit, p, kFrom);
  teamMate(kit, p, kTo);
  runner(kit, p, Vec2(-30, -60));
  track(kit, p, Vec2(-30, -60), Vec2(-30, 70), kRunner);  // he backs away towards the passer
  move(kit, p, kFrom, Vec2(160, 170), kTo);
}

void guardPicture(UiKit& kit, pl::GameObject& p) {
  teamMate(kit, p, kFrom);
  teamMate(kit, p, kTo);
  track(kit, p, Vec2(-150, 0), Vec2(-330, 0), kGuard, 5);  // his sweep, both ways
  track(kit, p, Vec2(-150, 0), Vec2(30, 0), kGuard, 5);
  guard(kit, p, Vec2(-150, 0));
  move(kit, p, kFrom, Vec2(120, 40), kTo);
}

void barrelPicture(UiKit& kit, pl::GameObject& p) {
  teamMate(kit, p, kFrom);
  teamMate(kit, p, kTo);
  kit.image(p, "Blast", "star", pl::rgba255(255, 170, 40), anchor::centre, Vec2(0, 0), Vec2(170, 170));
  pl::Image& barrel = kit.image(p, "Barrel", "rounded", pl::rgba255(150, 84, 36), anchor::centre, Vec2(0, 0), Vec2(64, 84));
  kit.image(barrel.gameObject(), "Band", "rect", pl::rgba255(60, 40, 24), anchor::centre, Vec2(0), Vec2(64, 10));
  guard(kit, p, Vec2(-130, -60));
  guard(kit, p, Vec2(130, 60));
  move(kit, p, kFrom, Vec2(0, 0), kTo);
}

void springPicture(UiKit& kit, pl::GameObject& p) {
  teamMate(kit, p, kFrom);
  const Vec2 board(-40, 90);
  kit.image(p, "SpringBoard", "rounded", pl::rgba255(255, 190, 40), anchor::centre, board, Vec2(110, 40));
  teamMate(kit, p, board + Vec2(0, -40));
  guard(kit, p, Vec2(80, -20));
  guard(kit, p, Vec2(170, -60));
  path(kit, p, board, Vec2(120, -260), kTo, pl::rgba255(255, 214, 90), 9);  // thrown over them
  teamMate(kit, p, kTo);
  move(kit, p, kFrom, Vec2(-150, 120), board, 6);
}

void hurdlePicture(UiKit& kit, pl::GameObject& p) {
  teamMate(kit, p, kFrom);
  teamMate(kit, p, kTo);
  // The bar down, where the pass goes by, and faint where it swings up into the way.
  kit.image(p, "HurdleUp", "pill", pl::rgba255(240, 240, 250, 90), anchor::centre, kTo + Vec2(-40, 110), Vec2(140, 24));
  kit.image(p, "Hurdle", "pill", pl::rgba255(240, 240, 250), anchor::centre, kTo + Vec2(-150, 40), Vec2(24, 140));
  move(kit, p, kFrom, Vec2(0, 120), kTo);
}

void curvePicture(UiKit& kit, pl::GameObject& p) {
  teamMate(kit, p, kFrom);
  teamMate(kit, p, kTo);
  path(kit, p, kFrom, Vec2(0, 0), kTo, kWrongPath, 9);  // the straight line, his
  runner(kit, p, Vec2(0, 0));
  kit.image(p, "NoStraight", "cross", pl::rgba255(255, 110, 100), anchor::centre, Vec2(-90, 45), Vec2(56, 56));
  move(kit, p, kFrom, Vec2(240, 200), kTo);
}

}  // namespace

void buildIntroCards(pl::Engine& e, UiKit& kit, pl::GameObject& safe) {
  pl::GameObject* card = nullptr;
  pl::GameObject& panel = kit.modal(safe, "IntroDialogue", Vec2(860, 1000), &card);
  // Landscape: the picture at the left, the words at the right, the button under them.
  CardLayout& layout = panel.addComponent<CardLayout>();
  layout.setCard(*card, Vec2(1050, 760));
  MechanicIntroHandler& intro = e.createObject("MechanicIntroHandler").addComponent<MechanicIntroHandler>();
  pl::Text& title = kit.text(*card, "IntroTitleText", "", 80, anchor::top, Vec2(0, 40), Vec2(800, 100), palette::gold);
  layout.wide(title.gameObject(), {anchor::top, Vec2(0, 24), Vec2(990, 100)});
  intro.IntroTitleText = &title;
  pl::Image& pitch = kit.image(*card, "IntroPicture", "rounded", pl::rgba255(36, 120, 60), anchor::top, Vec2(0, 160),
                               kPictureSize);
  layout.wide(pitch.gameObject(), {anchor::topLeft, Vec2(30, 150), kPictureSize, 0.7f});
  kit.image(pitch.gameObject(), "HalfwayLine", "rect", pl::rgba255(255, 255, 255, 60), anchor::centre, Vec2(0),
            Vec2(kPictureSize.x, 6));
  using Build = void (*)(UiKit&, pl::GameObject&);
  const std::pair<const char*, Build> pictures[kMechanicCount] = {
      {"RunnerPicture", runnerPicture}, {"GuardPicture", guardPicture},   {"BarrelPicture", barrelPicture},
      {"SpringPicture", springPicture}, {"HurdlePicture", hurdlePicture}, {"CurvePicture", curvePicture},
  };
  for (int i = 0; i < kMechanicCount; ++i) {
    pl::GameObject& p = picture(kit, pitch.gameObject(), pictures[i].first);
    pictures[i].second(kit, p);
    intro.Pictures[i] = &p;
  }
  pl::Text& line = kit.text(*card, "IntroText", "", 50, anchor::top, Vec2(0, 590), Vec2(780, 190), palette::ink, false);
  layout.wide(line.gameObject(), {anchor::topLeft, Vec2(560, 150), Vec2(460, 400), 1, 46});
  intro.IntroText = &line;
  pl::Button& go = kit.button(*card, "IntroSkipBtn", "GOT IT", palette::green, anchor::bottom, Vec2(0, -40),
                              Vec2(480, 150), pl::bindCall(intro, "IntroSkipBtn"));
  layout.wide(go.gameObject(), {anchor::bottom, Vec2(0, -30), Vec2(480, 150)});
  panel.setActive(false);
  intro.IntroDialogue = &panel;
}

}  // namespace passline::content
