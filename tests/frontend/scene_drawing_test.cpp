// Drawing a scene: what the camera sees lands where Camera::worldToScreenPoint puts it, in
// the colours of its materials, with the UI over it; and the picture survives the PNG file.
#define STB_IMAGE_IMPLEMENTATION
#include <unistd.h>
#include <stb_image.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "tests/frontend/window_fixture.h"

namespace pl::test {
namespace {

struct Rgb {
  int r, g, b;
};

// Cuts the position to a whole pixel and clamps it into the picture, so a point projected off the
// screen reads the nearest border pixel and not memory outside the image. Alpha is dropped.
Rgb pixel(const Picture& p, Vec2 at) {
  int x = std::clamp(static_cast<int>(at.x), 0, p.width - 1);
  int y = std::clamp(static_cast<int>(at.y), 0, p.height - 1);
  const uint8_t* c = p.at(x, y);
  return {c[0], c[1], c[2]};
}

// The threshold leaves room for slight blending but leaves out the softened edges of letters, so
// counts of white pixels are a little below the area drawn.
bool isWhite(Rgb c) { return c.r > 225 && c.g > 225 && c.b > 225; }

class SceneDrawing : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // A skip in the base SetUp returns from that function alone; without this check the code below
    // would go on to use an engine and window that may not be there.
    if (IsSkipped()) return;
    GameObject& cam = engine().createObject("Main Camera");
    cam.setTag("MainCamera");
    // The camera stands behind and above the origin and looks towards +z, so points on the ground
    // with a larger z appear higher in the picture.
    cam.transform().setPosition(Vec3(0, 2, -3));
    cam.transform().lookAt(Vec3(0, 0, 1.5f));
    camera = &cam.addComponent<Camera>();
    // Tests recognise the sky by this exact colour; a change here must be made in their
    // comparisons too.
    camera->backgroundColor = rgba255(40, 60, 200);
  }

  // Position and scale are local to the parent, and count as world values when there is none. The
  // material may be null, and the object belongs to the engine.
  GameObject& shape(const char* name, PrimitiveKind kind, std::shared_ptr<Material> m, Vec3 pos, Vec3 scale,
                    Transform* parent = nullptr) {
    GameObject& g = engine().createObject(name, parent);
    g.transform().setLocalPosition(pos);
    g.transform().setLocalScale(scale);
    g.addComponent<MeshRenderer>(kind, std::move(m));
    return g;
  }

  GameObject& pitch() {
    // The two greens differ by 60 before lighting, which leaves room for the stripe tests to ask
    // for a gap of more than 30 in the picture.
    auto grass = Material::make("Grass", rgba255(40, 170, 40));
    grass->pattern = "stripes";
    grass->secondaryColor = rgba255(20, 110, 20);
    grass->patternScale = 1.0f;  // a band per unit of z
    return shape("Pitch", PrimitiveKind::Plane, grass, Vec3(0, 0, 0), Vec3(40, 1, 40));
  }

  // Drops the depth and keeps the x and y, which the tests use directly as a pixel position in the
  // captured picture.
  Vec2 screenOf(Vec3 world) const { return Vec2(camera->worldToScreenPoint(world)); }

  // Points into the engine's scene. Once the scene's objects are destroyed it is dangling, and
  // screenOf() must not be called.
  Camera* camera = nullptr;
};

TEST_F(SceneDrawing, ShapesLandWhereTheCameraPutsThem) {
  pitch();
  // A character in a red shirt, standing off to the right.
  GameObject& body = engine().createObject("Player 1");
  body.transform().setPosition(Vec3(1.0f, 0, 2.0f));
  auto asset = std::make_shared<AnimatorAsset>("Stand");
  // A looping clip with nothing in it: the body gets a state to stand in without being moved away
  // from where the probes look.
  asset->addState("Idle", std::make_shared<AnimClip>("Idle", 1.0f, true));
  body.addComponent<Animator>(asset);
  shape("Body", PrimitiveKind::Capsule, Material::make("Shirt", rgba255(230, 20, 20)), Vec3(0, 0.5f, 0),
        Vec3(0.4f, 0.25f, 0.3f), &body.transform())
      .getComponent<MeshRenderer>()->part = "body";
  // A drawn path in yellow, on the left.
  GameObject& path = engine().createObject("Path");
  auto& line = path.addComponent<LineRenderer>();
  line.width = 0.25f;
  line.material = Material::make("Path", rgba255(250, 230, 0));
  line.setPositions({Vec3(-1.2f, 0, 0.5f), Vec3(-1.2f, 0, 2.5f)});

  Picture p = frameAndCapture();
  ASSERT_EQ(p.width, kWidth);
  ASSERT_EQ(p.height, kHeight);

  // The colour check is a function because lighting shifts the shades of shapes; they are tested
  // by range, and the unlit sky by its exact value.
  struct Probe {
    const char* what;
    Vec2 at;
    std::function<bool(Rgb)> looksRight;
  };
  const Probe probes[] = {
      {"the pitch", screenOf(Vec3(-0.3f, 0, 0.5f)), [](Rgb c) { return c.g > 100 && c.r < c.g / 2 && c.b < c.g / 2; }},
      {"the character's shirt", screenOf(Vec3(1.0f, 0.5f, 2.0f)), [](Rgb c) { return c.r > 120 && c.g < 60 && c.b < 60; }},
      {"the path", screenOf(Vec3(-1.2f, 0, 1.5f)), [](Rgb c) { return c.r > 180 && c.g > 160 && c.b < 110; }},
      {"the sky", Vec2(270, 5), [](Rgb c) { return c.r == 40 && c.g == 60 && c.b == 200; }},
  };
  for (const Probe& pr : probes) {
    Rgb c = pixel(p, pr.at);
    EXPECT_TRUE(pr.looksRight(c)) << pr.what << " at (" << pr.at.x << ", " << pr.at.y << ") reads " << c.r << ","
                                  << c.g << "," << c.b;
  }
  // The pitch's stripes: a band per unit of z, alternately light and dark.
  const Rgb light = pixel(p, screenOf(Vec3(-0.3f, 0, 0.5f))), dark = pixel(p, screenOf(Vec3(-0.3f, 0, 1.5f))),
            lightAgain = pixel(p, screenOf(Vec3(-0.3f, 0, 2.5f)));
  // The samples lie at z = 0.5, 1.5 and 2.5, half a unit inside three neighbouring bands, so small
  // errors in projection cannot move them across an edge.
  EXPECT_GT(light.g, dark.g + 30);
  EXPECT_GT(lightAgain.g, dark.g + 30);
  // The character's shadow darkens the pitch beside its feet, towards the camera.
  Rgb open = pixel(p, screenOf(Vec3(1.0f, 0, 1.2f)));
  // Both samples, z = 1.2 and z = 1.9, lie in the same band between 1 and 2. The grass colour is
  // therefore the same, and the difference must come from the shadow.
  Rgb shaded = pixel(p, screenOf(Vec3(1.0f, 0, 1.9f)));
  EXPECT_LT(shaded.g, open.g - 15) << "no shadow under the character";
}

TEST_F(SceneDrawing, StripesRunAcrossWorldZWithNoSeamWhetherThePlaneIsTurnedOrNot) {
  // Straight, the pitch's stripes are drawn as bands of their own; turned about the vertical,
  // they are read per pixel. Either way they lie across world z, a band per unit.
  for (float yaw : {0.0f, 30.0f}) {
    GameObject& grass = pitch();
    grass.transform().setEulerAngles(Vec3(0, yaw, 0));
    Picture p = frameAndCapture();
    // Compares neighbouring bands near, further off and further still: 0.5 with 1.5, 2.5 with 3.5
    // and 4.5 with 5.5.
    for (float z : {0.5f, 2.5f, 4.5f}) {
      const Rgb light = pixel(p, screenOf(Vec3(-0.4f, 0, z))), dark = pixel(p, screenOf(Vec3(-0.4f, 0, z + 1)));
      EXPECT_GT(light.g, dark.g + 30) << "turned " << yaw << " at z " << z;
    }
    // Up a column of pixels across many band edges, not one shows the sky through a seam.
    const Vec2 near = screenOf(Vec3(0.3f, 0, 0.2f)), far = screenOf(Vec3(0.3f, 0, 12.0f));
    int sky = 0;
    // Farther ground is higher in the picture, so y counts down from the near point to the far
    // one, one pixel row at a time.
    for (float y = near.y; y > far.y; y -= 1.0f) {
      const Rgb c = pixel(p, Vec2(near.x, y));
      if (c.r == 40 && c.g == 60 && c.b == 200) ++sky;
    }
    EXPECT_EQ(sky, 0) << "turned " << yaw;
    // Gone at once, before the next turn of the loop creates its own pitch; otherwise two planes
    // would lie in the same place and the turned one could not be judged alone.
    engine().destroyImmediate(grass);
  }
}

TEST_F(SceneDrawing, UiTextIsDrawnInItsRectangle) {
  pitch();
  GameObject& canvas = engine().createObject("Canvas");
  canvas.addComponent<Canvas>();
  GameObject& label = engine().createObject("Title", &canvas.transform());
  UiElement& e = label.addComponent<UiElement>(Vec2(0.5f, 0), Vec2(0, 300), Vec2(900, 200));
  Text& t = label.addComponent<Text>("HELLO", 150);
  t.color = colors::white;
  t.bold = true;

  Picture p = frameAndCapture();
  // Read after the frame, so it is the rectangle the picture was drawn with.
  const Rect r = e.screenRect();
  // White pixels exist only inside the label's rectangle, and sit about its centre.
  int inside = 0, outside = 0;
  // Starts inside out, so the first white pixel found sets both corners.
  Vec2 lo(1e9f), hi(-1e9f);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      if (!isWhite(pixel(p, Vec2(x, y)))) continue;
      // Tests the middle of the pixel, half a unit in from its corner, so pixels on the
      // rectangle's border are assigned to the side that holds most of them.
      if (r.contains(Vec2(x + 0.5f, y + 0.5f))) {
        ++inside;
        lo = glm::min(lo, Vec2(x, y));
        hi = glm::max(hi, Vec2(x, y));
      } else {
        ++outside;
      }
    }
  EXPECT_GT(inside, 500);
  EXPECT_EQ(outside, 0);
  Vec2 centre = (lo + hi) * 0.5f;
  // The letters' middle may be off by 5% of the width but 15% of the height: capitals reach up
  // from the baseline and leave the space for descenders empty, so they do not sit exactly
  // mid-line.
  EXPECT_NEAR(centre.x, r.center().x, r.size.x * 0.05f);
  EXPECT_NEAR(centre.y, r.center().y, r.size.y * 0.15f);
}

TEST_F(SceneDrawing, TheWrittenPngHoldsTheDrawnPicture) {
  pitch();
  Picture p = frameAndCapture();
  const auto file = std::filesystem::temp_directory_path() / ("passline-frontend-test-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(writePng(file.string(), p));
  int w = 0, h = 0, n = 0;
  // Asking for 4 channels gives RGBA bytes in the layout of the picture, whatever the file itself
  // stores.
  unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(w, p.width);
  EXPECT_EQ(h, p.height);
  // PNG is lossless, so the bytes must match exactly, with no tolerance.
  EXPECT_TRUE(std::equal(p.rgba.begin(), p.rgba.end(), data));
  stbi_image_free(data);
  std::filesystem::remove(file);
  // A place that cannot be written is refused with a logged reason.
  EXPECT_FALSE(writePng("/nonexistent-folder/shot.png", p));
  EXPECT_TRUE(log::contains("could not be written"));
}

TEST_F(SceneDrawing, ARollingBallShowsItsSpin) {
  pitch();
  auto white = Material::make("Ball", colors::white);  // plain: the ball's patches are its own
  GameObject& ball = shape("Ball", PrimitiveKind::Sphere, white, Vec3(0, 0.4f, 1.0f), Vec3(0.8f));
  const Vec2 centre = screenOf(Vec3(0, 0.4f, 1.0f));
  auto patchPixels = [&](const Picture& p) {
    std::vector<bool> dark;
    // A grid of 11 × 11 samples, 5 pixels apart, about the ball's centre. Each becomes a dark or
    // light flag, which makes the two pictures easy to compare.
    for (int dy = -25; dy <= 25; dy += 5)
      for (int dx = -25; dx <= 25; dx += 5) dark.push_back(pixel(p, centre + Vec2(dx, dy)).r < 100);
    return dark;
  };
  auto before = patchPixels(frameAndCapture());
  EXPECT_TRUE(std::count(before.begin(), before.end(), true) > 0) << "the ball shows no dark patches";
  // The ball turns in place, so its outline stays the same and a changed sample comes from the
  // patches moving with it.
  ball.transform().setLocalEulerAngles(Vec3(37, 0, 0));
  auto after = patchPixels(frameAndCapture());
  EXPECT_NE(before, after) << "turning the ball does not change its picture";
}

TEST_F(SceneDrawing, ANetShowsWhatIsBehindItsHoles) {
  pitch();
  shape("Wall", PrimitiveKind::Box, Material::make("Wall", rgba255(200, 20, 20)), Vec3(0, 0.5f, 2.5f), Vec3(2, 1, 0.1f));
  auto net = Material::make("Net", colors::white);
  net->pattern = "net";
  net->patternScale = 8;
  // The net stands at z = 1.5, between the camera at -3 and the wall at 2.5, so red pixels can be
  // seen only through its holes.
  GameObject& n = shape("Net", PrimitiveKind::Plane, net, Vec3(0, 0.5f, 1.5f), Vec3(1.5f, 1, 0.8f));
  n.transform().setLocalEulerAngles(Vec3(90, 0, 0));  // standing up, facing the camera
  Picture p = frameAndCapture();
  int red = 0, white = 0;
  const Vec2 c = screenOf(Vec3(0, 0.5f, 1.5f));
  // Counts over 121 × 61 = 7381 pixels about the net's centre. A single pixel would not do, as it
  // may fall on a string or in a hole. Adding the comparisons counts 1 for each true one.
  for (int dy = -30; dy <= 30; ++dy)
    for (int dx = -60; dx <= 60; ++dx) {
      Rgb px = pixel(p, c + Vec2(dx, dy));
      red += px.r > 120 && px.g < 60;
      white += px.r > 180 && px.g > 180;
    }
  EXPECT_GT(red, 500) << "the net hides what is behind it";
  EXPECT_GT(white, 300) << "the net's strings are missing";
}

TEST_F(SceneDrawing, DamagedDataDrawsWhatItCan) {
  pitch();
  // No material, a degenerate scale, points at infinity and a renderer that draws nothing.
  shape("NoMaterial", PrimitiveKind::Box, nullptr, Vec3(0, 0.5f, 1), Vec3(0.5f));
  // A scale of zero flattens the shape to a point and leaves a transform that cannot be inverted,
  // which a normal matrix would need.
  shape("Flat", PrimitiveKind::Sphere, Material::make("Flat", colors::red), Vec3(0.5f, 0.5f, 1), Vec3(0));
  shape("Nothing", PrimitiveKind::None, nullptr, Vec3(0), Vec3(1));
  GameObject& path = engine().createObject("Path");
  auto& line = path.addComponent<LineRenderer>();
  // Neither line can be drawn: one has a width that is not a number and a point at infinity, the
  // other a repeated point and one at infinity. They must not spoil the rest of the frame.
  line.width = std::nanf("");
  line.setPositions({Vec3(0), Vec3(INFINITY, 0, 0), Vec3(0, 0, 1)});
  GameObject& path2 = engine().createObject("Path2");
  path2.addComponent<LineRenderer>().setPositions({Vec3(0, 0, 0), Vec3(0, 0, 0), Vec3(INFINITY, 0, 1)});

  Picture p = frameAndCapture();
  // The box without a material is drawn in the default grey.
  Rgb c = pixel(p, screenOf(Vec3(0, 0.5f, 0.75f)));
  // The probe sits on the box's front face, at z = 1 - 0.25 = 0.75. Near-equal channels tell grey
  // from the green pitch, and the floor of 60 tells it from black.
  EXPECT_NEAR(c.r, c.g, 12);
  EXPECT_NEAR(c.g, c.b, 12);
  EXPECT_GT(c.r, 60);
}

TEST_F(SceneDrawing, WithoutACameraTheUiStillShows) {
  // This leaves the fixture's camera pointer dangling, so the rest of the test works from the
  // label's rectangle and not from screenOf().
  engine().destroySceneObjects();  // the fixture's camera too
  GameObject& canvas = engine().createObject("Canvas");
  canvas.addComponent<Canvas>();
  GameObject& label = engine().createObject("Title", &canvas.transform());
  UiElement& e = label.addComponent<UiElement>(Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(900, 300));
  label.addComponent<Text>("OK", 200).color = colors::white;
  Picture p = frameAndCapture();
  int white = 0;
  const Rect r = e.screenRect();
  for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max().y); ++y)
    for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max().x); ++x) white += isWhite(pixel(p, Vec2(x, y)));
  EXPECT_GT(white, 300);
}

TEST_F(SceneDrawing, UnderADarkBackdropAPausedSceneStandsStillUntilTheCameraMovesOrTheBackdropGoes) {
  pitch();
  GameObject& ball = shape("Ball", PrimitiveKind::Box, Material::make("Red", rgba255(230, 20, 20)),
                           Vec3(-1.0f, 0.3f, 2.0f), Vec3(0.6f));
  GameObject& canvas = engine().createObject("Canvas");
  canvas.addComponent<Canvas>();
  // A badge under the backdrop (the HUD's place), and the backdrop over it.
  GameObject& badge = engine().createObject("Badge", &canvas.transform());
  badge.addComponent<UiElement>(Vec2(0, 0), Vec2(100, 100), Vec2(120, 120));
  Image& badgeImage = badge.addComponent<Image>("", rgba255(255, 255, 255));
  const Vec2 badgeAt = badge.getComponent<UiElement>()->screenRect().center();
  GameObject& dim = engine().createObject("Backdrop", &canvas.transform());
  dim.addComponent<UiElement>().stretch(-100, -100, -100, -100);
  Image& backdrop = dim.addComponent<Image>("", rgba255(0, 0, 0, 150));
  const auto redAt = [&](const Picture& p, Vec3 world) { return pixel(p, screenOf(world)).r > 60; };
  const Vec3 before(-1.0f, 0.3f, 2.0f), after(1.0f, 0.3f, 2.0f);

  // While the game's clock runs, what moves under the backdrop is seen to move (a team
  // celebrating under the win card).
  frameAndCapture();
  frameAndCapture();
  ball.transform().setPosition(after);
  Picture p = frameAndCapture();
  EXPECT_TRUE(redAt(p, after)) << "the ball moved under the backdrop of a game that runs";
  EXPECT_FALSE(redAt(p, before));
  ball.transform().setPosition(before);

  // Paused: the backdrop's first frame is drawn live; from the next the picture is kept.
  engine().time().timeScale = 0;
  frameAndCapture();
  const Picture kept = frameAndCapture();
  ASSERT_TRUE(redAt(kept, before));
  ball.transform().setPosition(after);
  p = frameAndCapture();
  EXPECT_TRUE(redAt(p, before)) << "the ball moved under the backdrop, the picture stays";
  EXPECT_FALSE(redAt(p, after));
  size_t differ = 0;
  for (size_t i = 0; i < p.rgba.size(); ++i) differ += p.rgba[i] != kept.rgba[i];
  EXPECT_EQ(differ, 0u) << "the kept picture is shown as it was";
  // What the backdrop dims is kept with the scene, and drawn afresh when it changes.
  const Rgb white = pixel(p, badgeAt);
  badgeImage.color = rgba255(0, 0, 255);
  p = frameAndCapture();
  EXPECT_LT(pixel(p, badgeAt).r, white.r - 30) << "the badge turned blue under the backdrop";
  EXPECT_TRUE(redAt(p, after)) << "and the scene was drawn afresh with it";

  // A camera that moves draws afresh, and keeps that.
  camera->transform().setPosition(Vec3(0, 2.2f, -3));
  camera->transform().lookAt(Vec3(0, 0, 1.5f));
  p = frameAndCapture();
  EXPECT_TRUE(redAt(p, after));
  EXPECT_FALSE(redAt(p, before));

  // A backdrop still fading, or gone, lets the scene move on.
  ball.transform().setPosition(before);
  backdrop.color.w = 0.3f;
  p = frameAndCapture();
  EXPECT_TRUE(redAt(p, before));
  backdrop.color.w = 150 / 255.0f;
  frameAndCapture();
  ball.transform().setPosition(after);
  dim.setActive(false);
  p = frameAndCapture();
  EXPECT_TRUE(redAt(p, after));
  EXPECT_FALSE(redAt(p, before));
}

// The loading screen is UI alone: its first frame is drawn with one UI program and before the
// scene's shaders are built (they come on the next frames), while a first frame that has shapes
// builds the scene's at once. Each window here is a front end of its own on an engine of its own.
TEST_F(SceneDrawing, ShadersWaitUntilAFrameNeedsThemOrTheFirstIsShown) {
  const auto fresh = [](bool withShape) {
    EngineOptions eo;
    eo.screenWidth = kWidth;
    eo.screenHeight = kHeight;
    std::unique_ptr<Engine> e = createEngine(eo);
    GameObject& cam = e->createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition(Vec3(0, 0, -3));
    cam.addComponent<Camera>();
    GameObject& canvas = e->createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& label = e->createObject("Loading", &canvas.transform());
    label.addComponent<UiElement>(Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(900, 300));
    label.addComponent<Text>("OK", 200).color = colors::white;
    if (withShape) e->createObject("Box").addComponent<MeshRenderer>(PrimitiveKind::Box, Material::make("Red", rgba255(220, 30, 30)));
    return e;
  };
  FrontEndOptions fo;
  fo.sound = false;
  fo.window.width = kWidth;
  fo.window.height = kHeight;
  std::string error;
  {
    std::unique_ptr<Engine> e = fresh(false);
    std::unique_ptr<FrontEnd> fe = FrontEnd::open(*e, fo, error);
    ASSERT_TRUE(fe) << error;
    e->frame(1.0f / 60);
    fe->render();
    EXPECT_FALSE(fe->sceneRenderer().ready());
    EXPECT_FALSE(fe->uiRenderer().runsReady());
    const Picture first = fe->capture();
    const auto whites = [](const Picture& p) {
      int n = 0;
      for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) n += isWhite(pixel(p, Vec2(x, y)));
      return n;
    };
    EXPECT_GT(whites(first), 100) << "the loading screen's text is drawn";
    // Then a part a frame: the scene's programs, the UI's runs'.
    for (int i = 0; i < 20 && !fe->uiRenderer().runsReady(); ++i) {
      fe->present();
      e->frame(1.0f / 60);
      fe->render();
    }
    EXPECT_TRUE(fe->sceneRenderer().ready());
    EXPECT_TRUE(fe->uiRenderer().runsReady());
    EXPECT_TRUE(fe->failure().empty());
    EXPECT_NEAR(whites(fe->capture()), whites(first), 2) << "the runs' own programs draw the same letters";
    // Then the renderers' programs are warmed, a part a frame behind the loading screen: none of
    // it shows, and what a frame draws after it is drawn in full (no state left behind).
    const auto next = [&] {
      fe->present();
      e->frame(1.0f / 60);
      fe->render();
      return fe->capture();
    };
    std::vector<Picture> warming;
    for (int i = 0; i <= SceneRenderer::kWarmUpParts + UiRenderer::kWarmUpParts && !fe->warmedUp(); ++i)
      warming.push_back(next());
    EXPECT_TRUE(fe->warmedUp());
    const Picture settled = next();
    for (size_t i = 0; i < warming.size(); ++i) EXPECT_TRUE(warming[i].rgba == settled.rgba) << "warm-up part " << i << " shows";
    e->createObject("Box").addComponent<MeshRenderer>(PrimitiveKind::Box, Material::make("Red", rgba255(220, 30, 30)));
    const Picture box = next();
    EXPECT_EQ(fe->sceneRenderer().counts().meshes, 1u);
    EXPECT_GT(pixel(box, Vec2(kWidth / 2.0f, kHeight / 2.0f)).r, 150) << "the shape is drawn after the warm-up";
  }
  {
    std::unique_ptr<Engine> e = fresh(true);
    std::unique_ptr<FrontEnd> fe = FrontEnd::open(*e, fo, error);
    ASSERT_TRUE(fe) << error;
    e->frame(1.0f / 60);
    fe->render();
    EXPECT_TRUE(fe->sceneRenderer().ready());
    EXPECT_EQ(fe->sceneRenderer().counts().meshes, 1u) << "the first frame shows its shapes";
  }
  frontEnd().window().makeCurrent();  // the other tests' window
}

TEST_F(SceneDrawing, AResizedWindowResizesTheScreenAndItsUi) {
  pitch();
  GameObject& canvas = engine().createObject("Canvas");
  canvas.addComponent<Canvas>();
  GameObject& label = engine().createObject("Title", &canvas.transform());
  UiElement& e = label.addComponent<UiElement>(Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(540, 200));
  label.addComponent<Text>("Resize", 100).color = colors::white;
  // Lays out the canvas at the starting size, so the height read next is a real one to compare
  // with.
  frameAndCapture();
  const float before = e.screenRect().size.y;

  // The new size is checked after a full frame, by which time the engine, the UI layout, the
  // camera and the captured picture must agree on it.
  SDL_SetWindowSize(frontEnd().window().sdl(), 360, 640);
  Picture p = frameAndCapture();
  EXPECT_EQ(engine().screenWidth(), 360);
  EXPECT_EQ(engine().screenHeight(), 640);
  EXPECT_EQ(p.width, 360);
  EXPECT_EQ(p.height, 640);
  // The label's height follows the window's height: it shrinks by the factor 640 / kHeight,
  // although its own size of 540 × 200 on the canvas is unchanged.
  EXPECT_NEAR(e.screenRect().size.y, before * 640.0f / kHeight, 0.5f) << "the UI keeps to the reference canvas";
  EXPECT_NEAR(camera->aspect(), 360.0f / 640.0f, 1e-4f);
  // Puts the size back and runs a frame so that the engine takes it in, for tests that use the
  // same window afterwards.
  SDL_SetWindowSize(frontEnd().window().sdl(), kWidth, kHeight);
  frameAndCapture();
  EXPECT_EQ(engine().screenWidth(), kWidth);
}

}  // namespace
}  // namespace pl::test
