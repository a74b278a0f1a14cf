// Every screen of the game at four window shapes (a phone, a tall phone, a large phone and a
// landscape window), checked from the UI model as a player would see it: no two elements on
// top of each other, everything inside the safe area, every control big enough for a finger,
// every text legible against the pixels drawn behind it and no smaller than 14 points, and, where no card covers the pitch,
// no part of the interface over a team-mate, an opponent or the ball.
//
// PASSLINE_SCREENS_SHEET=<file.png> also writes a contact sheet of all the pictures (a row per
// screen, a column per shape); docs/screens.png is made that way. PASSLINE_SCREENS_DIR=<folder>
// writes each picture there on its own, as <screen>-<width>x<height>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/game.h"
#include "frontend/font_atlas.h"
#include "frontend/front_end.h"
#include "frontend/screenshot.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_system.h"
#include "passing/player_controller.h"
#include "passing/player_manager.h"
#include "platform/tween/tween.h"
#include "rewards/rate_us_manager.h"
#include "shot/hit_point_meter_handler.h"
#include "session/game_manager.h"
#include "tests/frontend/game_steps.h"
#include "tests/frontend/game_window.h"

namespace pl::test {
namespace {

// The width and height in pixels serve both the engine's screen and the window, so layout and
// picture share one coordinate system.
struct Shape {
  int w, h;
};
// The order gives the contact sheet's columns. Each pair must be unique, because the test finds
// its column by width and height and the same two numbers name the test case.
constexpr Shape kShapes[] = {{540, 960}, {540, 1170}, {1080, 1920}, {960, 540}, {1170, 540}};

struct Screen {
  const char* name;
  std::function<void(Engine&)> reach;
  bool playInView = false;  // no card over the pitch: the HUD must leave the play's figures clear
};

void menu(Engine& e) { frames(e, 70); }
void play(Engine& e) {
  menu(e);
  click(e, "PlayBtn");
  frames(e, 40);
}

// Play the catalogue's level n (from 1), as the store would have it next.
void playLevel(Engine& e, int n) {
  e.system<Store>()->setInt("Level", n);
  e.system<Store>()->setInt("LevelIndex", n);
  e.system<SceneManager>()->loadSceneImmediately("GamePlay");
  play(e);
}

// The pitch point under a scene object, on the screen.
Vec2 onScreen(Engine& e, const std::string& name) {
  const Vec3 p = e.find(name)->transform().position();
  const Vec3 s = Camera::main()->worldToScreenPoint(Vec3(p.x, 0, p.z));
  return Vec2(s.x, s.y);
}

// A pass as the finger draws it, from the ball-carrier straight to team player `to`, then frames
// until he has the ball.
void passTo(Engine& e, int to) {
  const std::string target = "Player " + std::to_string(to);
  passline::PlayerManager& team = *pl::service<passline::PlayerManager>();
  const Vec2 from = onScreen(e, team.CurrentPlayer->gameObject().name()), end = onScreen(e, target);
  e.input().pointerDown(from);
  frames(e, 1);
  for (int i = 1; i <= 12; ++i) {
    e.input().pointerMove(glm::mix(from, end, static_cast<float>(i) / 12));
    frames(e, 1);
  }
  e.input().pointerUp(end);
  for (int i = 0; i < 600 && team.CurrentPlayer->gameObject().name() != target; ++i) frames(e, 1);
  ASSERT_EQ(team.CurrentPlayer->gameObject().name(), target) << "the pass to " << target << " never arrived";
}

const std::vector<Screen>& screens() {
  using passline::GameManager;
  static const std::vector<Screen> s = {
      {"menu", [](Engine& e) {
         // A long-time player: big numbers must fit their pills.
         e.system<Store>()->setInt("Coins", 123456);
         e.system<Store>()->setInt("Level", 128);
         e.system<SceneManager>()->loadSceneImmediately("GamePlay");
         menu(e);
       }, true},
      {"play", play, true},
      {"pause", [](Engine& e) { play(e); click(e, "PauseBtn"); frames(e, 2); }},
      {"settings", [](Engine& e) { menu(e); click(e, "SettingsBtn"); frames(e, 30); }},
      {"failed", [](Engine& e) {
         play(e);
         pl::service<GameManager>()->GameOver(0, passline::LossCause::RunnerSteal);
         frames(e, 30);
       }},
      {"complete", [](Engine& e) { play(e); pl::service<GameManager>()->LevelComplete(0); frames(e, 80); }},
      {"kits", [](Engine& e) {
         // Two kits won, the second worn.
         e.system<Store>()->setInt("Skin00", 1);
         e.system<Store>()->setInt("Skin01", 1);
         e.system<Store>()->setInt("SelectedSkin", 1);
         e.system<SceneManager>()->loadSceneImmediately("GamePlay");
         menu(e);
         click(e, "SkinBtn");
         frames(e, 30);
       }},
      {"chest", [](Engine& e) {
         menu(e);
         e.system<Store>()->setInt("Keys", 3);
         pl::service<GameManager>()->CheckForChest(0);
         frames(e, 40);
       }},
      {"rate-us", [](Engine& e) {
         // The prompt comes in the catalogue's first pass only, and never over a chest: the one
         // the row before left owed is taken first.
         e.system<Store>()->setInt("Level", 1);
         e.system<Store>()->setInt("Keys", 0);
         e.system<Store>()->setInt("ChestPending", 0);
         e.system<SceneManager>()->loadSceneImmediately("GamePlay");
         menu(e);
         pl::service<passline::RateUsManager>()->ShowRateUsDialogue();
         frames(e, 30);
       }},
      {"play-on", [](Engine& e) {
         // The camera has followed the ball up the pitch: the last team-mates and the keeper
         // stand high in the picture, under the top bar if it reached down to them. The second
         // level: four team-mates, the camera behind the second of them.
         playLevel(e, 2);
         passTo(e, 2);
         frames(e, 60);
       }, true},
      {"shot", [](Engine& e) {
         // The shot camera over the kicker's shoulder, the meter sweeping: the HUD leaves the
         // kicker, the keeper, the ball and the meter clear. The first level: its third player
         // takes the shot.
         playLevel(e, 1);
         passTo(e, 2);
         frames(e, 90);
         passTo(e, 3);
         frames(e, 60);
       }, true},
      {"goal", [](Engine& e) {
         // The best shot from the meter: GOAL! over the stands, then the distance it flew and the
         // record under it (in landscape at the foot of the screen, clear of the ball flying on).
         playLevel(e, 1);
         passTo(e, 2);
         frames(e, 90);
         passTo(e, 3);
         frames(e, 30);
         passline::HitPointMeterHandler& meter = *pl::service<passline::HitPointMeterHandler>();
         pl::tween::pause(meter.Slider->gameObject());
         meter.Slider->setLocalPosition(meter.CenterPoint->localPosition());
         click(e, "SliderStopBtn");
         GameObject* distance = e.find("GamePlayDistanceDataText");
         for (int i = 0; i < 900 && !(distance && distance->activeInHierarchy()); ++i) {
           frames(e, 1);
           distance = e.find("GamePlayDistanceDataText");
         }
         frames(e, 20);
       }, true},
      {"intro", [](Engine& e) {
         // The first runner's level on a store that has not seen him: his card over the level. Last,
         // as the card stays owed in the store the screens share.
         playLevel(e, 3);
       }},
  };
  return s;
}

// --- what the player sees -----------------------------------------------------------------

enum class Kind { Text, Control, Icon, Plate };  // a plate: a solid shape behind a text or a bar

// One element can give several entries, such as a Control and a Text for a button that carries its
// own text. The pointer is borrowed from the scene, so a list must not outlive the next scene
// load.
struct Seen {
  const UiElement* element;
  Kind kind;
  Rect rect;  // screen pixels: the glyphs' box for a text
  std::string name;
};

// Only these sprites count as things to keep apart; other images, such as panels, may lie under
// anything. An icon at half alpha or less is passed over.
bool isIcon(const Image& img) {
  static const char* kIcons[] = {"coin", "key", "star", "gem", "lock"};
  return std::any_of(std::begin(kIcons), std::end(kIcons), [&](const char* n) { return img.sprite == n; }) &&
         img.color.w > 0.5f;
}

// The root's name is left out, since the loop stops at the transform without a parent: a Label in
// PlayBtn in Canvas gives "PlayBtn/Label".
std::string pathOf(const GameObject& g) {
  std::string p = g.name();
  for (Transform* t = g.transform().parent(); t && t->parent(); t = t->parent()) p = t->gameObject().name() + "/" + p;
  return p;
}

// The walk starts at b's parent, so an element is not its own ancestor.
bool isAncestor(const UiElement& a, const UiElement& b) {
  for (Transform* t = b.gameObject().transform().parent(); t; t = t->parent())
    if (t == &a.gameObject().transform()) return true;
  return false;
}

float area(const Rect& r) { return r.size.x * r.size.y; }

TextStyle styleOf(const Text& t, const UiElement& e) {
  TextStyle s;
  // The length of the matrix's second column is the element's vertical scale, so a tween of its
  // size changes the letters too. A font size of 100 at a canvas factor of 0.5 and an element
  // scale of 1.5 gives 75 pixels.
  const float elementScale = glm::length(Vec3(e.canvasMatrix()[1]));
  s.size = t.fontSize * (e.canvas() ? e.canvas()->scaleFactor() : 1.0f) * elementScale;
  s.align = t.align;
  s.verticalAlign = t.verticalAlign;
  s.bold = t.bold;
  return s;
}

// The elements on top: those of the game's canvas drawn after the last modal backdrop.
std::vector<Seen> seenElements(UiSystem& ui, const Canvas& game, FontAtlas& font) {
  const auto& order = ui.drawOrder();
  size_t first = 0;
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i].element && order[i].element->gameObject().name() == "Backdrop") first = i + 1;
  std::vector<Seen> out;
  std::vector<GlyphQuad> glyphs;
  const UiElement* whole = game.gameObject().getComponent<UiElement>();
  const float screenArea = whole ? area(whole->screenRect()) : 1e12f;
  for (size_t i = first; i < order.size(); ++i) {
    const UiDrawItem& item = order[i];
    if (!item.element || item.canvas != &game) continue;
    const GameObject& g = item.element->gameObject();
    const Rect r = item.element->screenRect().intersect(item.clip);
    if (area(r) < 1) continue;  // scrolled out of its view
    if (const Button* b = g.getComponent<Button>(); b && b->enabled())
      out.push_back({item.element, Kind::Control, r, pathOf(g)});
    if (const Text* t = g.getComponent<Text>(); t && t->enabled() && !t->text().empty() && t->color.w > 0) {
      glyphs.clear();
      font.layout(t->text(), styleOf(*t, *item.element), item.element->screenRect(), glyphs);
      Vec2 lo(1e9f), hi(-1e9f);
      for (const GlyphQuad& q : glyphs) {
        lo = glm::min(lo, q.min);
        hi = glm::max(hi, q.max);
      }
      if (!glyphs.empty()) out.push_back({item.element, Kind::Text, Rect{lo, hi - lo}.intersect(item.clip), pathOf(g)});
    }
    if (const Image* img = g.getComponent<Image>(); img && img->enabled() && isIcon(*img))
      out.push_back({item.element, Kind::Icon, r, pathOf(g)});
    else if (img && img->enabled() && img->color.w >= 0.5f && !img->sprite.empty() && area(r) < 0.25f * screenArea)
      out.push_back({item.element, Kind::Plate, r, pathOf(g)});
  }
  return out;
}

// --- the play under the HUD ----------------------------------------------------------------

struct Figure {
  std::string name;
  Rect rect;  // screen pixels, clipped to the screen
};

// Where the play's figures stand on the screen: every team-mate, opponent and the ball, as the
// box round what is drawn of them.
std::vector<Figure> playFigures(Engine& e) {
  std::vector<Figure> out;
  Camera* cam = Camera::main();
  if (!cam) return out;
  const Rect screen{Vec2(0), Vec2(static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight()))};
  std::vector<MeshRenderer*> renderers;
  for (const auto& o : e.objects()) {
    const std::string& n = o->name();
    if (!o->activeInHierarchy() || (n.rfind("Player ", 0) != 0 && n.rfind("Opponent ", 0) != 0 && n != "Ball")) continue;
    renderers.clear();
    o->getComponentsInChildren(renderers, false);
    Vec2 lo(1e9f), hi(-1e9f);
    for (const MeshRenderer* r : renderers) {
      if (!r->enabled() || r->primitive == PrimitiveKind::None) continue;  // a view volume draws nothing
      const Bounds b = r->worldBounds();
      for (int c = 0; c < 8; ++c) {
        const Vec3 corner = b.center + b.extents * Vec3(c & 1 ? 1 : -1, c & 2 ? 1 : -1, c & 4 ? 1 : -1);
        const Vec3 s = cam->worldToScreenPoint(corner);
        if (s.z <= 0) continue;
        lo = glm::min(lo, Vec2(s.x, s.y));
        hi = glm::max(hi, Vec2(s.x, s.y));
      }
    }
    if (lo.x > hi.x) continue;
    const Rect r = Rect{lo, hi - lo}.intersect(screen);
    if (area(r) >= 1) out.push_back({n, r});
  }
  return out;
}

// The tutorial's hand and its trail point at the play: they are meant to lie over it.
bool isPointer(const std::string& path) {
  return path.find("TutorialHand") != std::string::npos || path.find("TrailDot") != std::string::npos;
}

// A coin flying into the counter crosses whatever lies on its way, for a moment.
bool inFlight(const std::string& path) { return path.find("FlyingCoin") != std::string::npos; }

// --- contrast -----------------------------------------------------------------------------

float luminance(float r, float g, float b) {
  // The sRGB curve and weights of the WCAG contrast formula, for channels from 0 to 1.
  const auto lin = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(r) + 0.7152f * lin(g) + 0.0722f * lin(b);
}

// The order of the arguments does not matter. White on black gives 1.05 / 0.05 = 21, and equal
// colours give 1.
float contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

// The share of the pixels under a text's glyphs, in a picture drawn without the texts, against
// which the text's colour (blended by its alpha) reaches 4.5:1.
float legibleShare(const Picture& background, const Text& t, const UiElement& e, FontAtlas& font) {
  std::vector<GlyphQuad> glyphs;
  font.layout(t.text(), styleOf(t, e), e.screenRect(), glyphs);
  Color c = t.color;
  // A disabled button fades its label, whether the text sits on the button itself or on a direct
  // child. Only the tint's alpha is applied here, not its colour.
  if (const Button* b = e.gameObject().getComponent<Button>(); b && !b->interactable) c.w *= b->disabledColor.w;
  if (const Transform* p = e.gameObject().transform().parent())
    if (const Button* b = p->gameObject().getComponent<Button>(); b && !b->interactable) c.w *= b->disabledColor.w;
  int total = 0, good = 0;
  for (const GlyphQuad& q : glyphs) {
    // Every second pixel in both directions is enough for a share and costs a quarter of the work.
    for (int y = static_cast<int>(q.min.y); y < static_cast<int>(q.max.y); y += 2) {
      for (int x = static_cast<int>(q.min.x); x < static_cast<int>(q.max.x); x += 2) {
        if (x < 0 || y < 0 || x >= background.width || y >= background.height) continue;
        const uint8_t* px = background.at(x, y);
        const float br = px[0] / 255.0f, bg = px[1] / 255.0f, bb = px[2] / 255.0f;
        // The colour that reaches the eye is the text blended over this very pixel. White at alpha
        // 0.5 on black becomes mid grey with a luminance of about 0.21, so a contrast near 5.3.
        const float text = luminance(c.x * c.w + br * (1 - c.w), c.y * c.w + bg * (1 - c.w), c.z * c.w + bb * (1 - c.w));
        ++total;
        if (contrast(text, luminance(br, bg, bb)) >= 4.5f) ++good;
      }
    }
  }
  // A text with no sampled pixel passes, as there is nothing to judge.
  return total ? static_cast<float>(good) / static_cast<float>(total) : 1.0f;
}

// --- the contact sheet --------------------------------------------------------------------

constexpr int kCell = 320;

void paste(Picture& sheet, const Picture& p, int col, int row) {
  // The picture keeps its proportions and at least 4 pixels of border on each side. A 540x960
  // picture is scaled by 312 / 960 = 0.325 to about 175x312, and each sheet pixel then averages a
  // 3x3 block.
  const float scale = std::min(static_cast<float>(kCell - 8) / p.width, static_cast<float>(kCell - 8) / p.height);
  const int w = static_cast<int>(p.width * scale), h = static_cast<int>(p.height * scale);
  const int ox = col * kCell + (kCell - w) / 2, oy = row * kCell + (kCell - h) / 2;
  const int step = std::max(1, static_cast<int>(1.0f / scale));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // A box filter over the source pixels the sheet's pixel covers.
      const int sx = static_cast<int>(x / scale), sy = static_cast<int>(y / scale);
      int sum[3] = {0, 0, 0}, n = 0;
      for (int dy = 0; dy < step && sy + dy < p.height; ++dy)
        for (int dx = 0; dx < step && sx + dx < p.width; ++dx, ++n)
          for (int k = 0; k < 3; ++k) sum[k] += p.at(sx + dx, sy + dy)[k];
      uint8_t* d = &sheet.rgba[(static_cast<size_t>(oy + y) * sheet.width + ox + x) * 4];
      for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(sum[k] / std::max(1, n));
      d[3] = 255;
    }
  }
}

class Screens : public ::testing::Test {
 protected:
  // The drivers must be chosen before the first window opens, as SDL reads these variables when it
  // starts. Values the caller has set are kept, and a machine with a display uses it.
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    font_ = std::make_unique<FontAtlas>();
    font_->load();
    if (const char* file = std::getenv("PASSLINE_SCREENS_SHEET")) {
      sheetFile_ = file;
      sheet_.width = kCell * static_cast<int>(std::size(kShapes));
      sheet_.height = kCell * static_cast<int>(screens().size());
      // Dark grey for the borders, and for any cell that no test fills.
      sheet_.rgba.assign(static_cast<size_t>(sheet_.width) * sheet_.height * 4, 40);
    }
  }
  // The sheet is written here because each shape's test fills just its own column.
  static void TearDownTestSuite() {
    if (!sheetFile_.empty()) writePng(sheetFile_, sheet_);
    font_.reset();
  }

  // Shared by all shapes, so the font is loaded once. An empty `sheetFile_` means that no sheet
  // was asked for.
  static std::unique_ptr<FontAtlas> font_;
  static Picture sheet_;
  static std::string sheetFile_;
};
std::unique_ptr<FontAtlas> Screens::font_;
Picture Screens::sheet_;
std::string Screens::sheetFile_;

class ScreensAtShape : public Screens, public ::testing::WithParamInterface<Shape> {};

TEST_P(ScreensAtShape, NothingOverlapsAllFitsTheSafeAreaControlsTakeAFingerAndTextsAreLegible) {
  const Shape shape = GetParam();
  GameWindow g = openGameWindow(shape.w, shape.h);
  if (!g.frontEnd) GTEST_SKIP() << "no window here (" << g.error << ")";
  ASSERT_TRUE(g.installed) << g.error;
  Engine* engine = g.engine.get();
  FrontEnd* fe = g.frontEnd.get();
  fe->window().setVsync(false);
  const float dp = static_cast<float>(std::min(shape.w, shape.h)) / 360.0f;  // pixels per point

  int col = 0;
  while (kShapes[col].w != shape.w || kShapes[col].h != shape.h) ++col;
  for (size_t row = 0; row < screens().size(); ++row) {
    const Screen& screen = screens()[row];
    SCOPED_TRACE(std::string(screen.name) + " at " + std::to_string(shape.w) + "x" + std::to_string(shape.h));
    engine->system<SceneManager>()->loadSceneImmediately("GamePlay");
    screen.reach(*engine);
    if (HasFatalFailure()) return;
    fe->pollEvents();
    fe->render();
    const Picture picture = fe->capture();
    if (!sheetFile_.empty()) paste(sheet_, picture, col, static_cast<int>(row));
    if (const char* dir = std::getenv("PASSLINE_SCREENS_DIR"))
      writePng(std::string(dir) + "/" + screen.name + "-" + std::to_string(shape.w) + "x" + std::to_string(shape.h) +
                   ".png",
               picture);

    UiSystem& ui = *engine->system<UiSystem>();
    GameObject* canvasObject = engine->find("Canvas");
    GameObject* safeObject = engine->find("SafeArea");
    ASSERT_TRUE(canvasObject && safeObject);
    const Canvas& canvas = *canvasObject->getComponent<Canvas>();
    const Rect safe = safeObject->getComponent<UiElement>()->screenRect();
    const std::vector<Seen> seen = seenElements(ui, canvas, *font_);
    ASSERT_FALSE(seen.empty());

    for (size_t i = 0; i < seen.size(); ++i) {
      const Seen& a = seen[i];
      if (a.kind == Kind::Plate) continue;  // held to the figures only, below
      EXPECT_TRUE(a.rect.min.x >= safe.min.x - 1 && a.rect.min.y >= safe.min.y - 1 &&
                  a.rect.max().x <= safe.max().x + 1 && a.rect.max().y <= safe.max().y + 1)
          << a.name << " leaves the safe area";
      if (a.kind == Kind::Control) {
        EXPECT_GE(std::min(a.rect.size.x, a.rect.size.y), 48 * dp - 0.5f) << a.name << " is smaller than 48 points";
      }
      if (a.kind == Kind::Text) {
        // As drawn, after any shrinking to fit its box.
        const Text& t = *a.element->gameObject().getComponent<Text>();
        EXPECT_GE(styleOf(t, *a.element).size, 14 * dp - 0.5f)
            << a.name << " (\"" << t.text() << "\") is drawn smaller than 14 points: " << styleOf(t, *a.element).size / dp;
      }
      for (size_t j = i + 1; j < seen.size(); ++j) {
        const Seen& b = seen[j];
        if (b.kind == Kind::Plate) continue;
        if (a.element == b.element || isAncestor(*a.element, *b.element) || isAncestor(*b.element, *a.element)) continue;
        if (inFlight(a.name) || inFlight(b.name)) continue;
        EXPECT_LT(area(a.rect.intersect(b.rect)), 2.0f) << a.name << " overlaps " << b.name;
      }
    }

    if (screen.playInView) {
      std::vector<Figure> figures = playFigures(*engine);
      // The shot meter's bar is play too: nothing else of the HUD may lie on it.
      const GameObject* meter = engine->find("ShotMeterBar");
      if (meter && meter->activeInHierarchy())
        figures.push_back({"the shot meter", meter->getComponent<UiElement>()->screenRect()});
      for (const Figure& f : figures)
        for (const Seen& s : seen)
          if (!isPointer(s.name) && !(f.name == "the shot meter" && s.name.find("ShotMeterBar") != std::string::npos)) {
            EXPECT_LT(area(s.rect.intersect(f.rect)), 2.0f) << s.name << " covers " << f.name;
          }
    }

    // The same frame without its texts: what lies behind each of them.
    std::vector<std::pair<Text*, float>> hidden;
    for (const Seen& s : seen) {
      if (s.kind != Kind::Text) continue;
      Text* t = s.element->gameObject().getComponent<Text>();
      hidden.emplace_back(t, t->color.w);
    }
    for (auto& [t, alpha] : hidden) t->color.w = 0;
    fe->render();
    const Picture behind = fe->capture();
    for (auto& [t, alpha] : hidden) t->color.w = alpha;
    for (const Seen& s : seen) {
      if (s.kind != Kind::Text) continue;
      const Text& t = *s.element->gameObject().getComponent<Text>();
      EXPECT_GE(legibleShare(behind, t, *s.element, *font_), 0.9f)
          << s.name << " (\"" << t.text() << "\") is below 4.5:1 against what lies behind it";
    }
    fe->present();
  }
  g.frontEnd.reset();
  log::setConsole(true);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreensAtShape, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& i) {
                           // Gives test names such as 540x960, which can be picked out with a
                           // gtest filter.
                           return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

}  // namespace
}  // namespace pl::test
