// The window path, run on SDL's "dummy" video driver: a real window object
// and renderer with nothing shown, so the letterbox, the pointer mapping and
// the scaled screenshot are exercised as on a phone.
#include "platform/render/Display.h"

#include "Fixtures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using platform::Vec2;
using platform::render::Display;
using platform::render::InputType;

namespace {

class WindowedDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::strcmp(driver, "dummy") != 0) GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
    // Half the canvas size and wider than its shape: bars left and right.
    display = Display::createWindow({"test", 460, 640, false, {}, {}});
    ASSERT_NE(display, nullptr);
    ASSERT_FALSE(display->headless());
  }
  std::unique_ptr<Display> display;
};

}  // namespace

TEST_F(WindowedDisplayTest, CanvasIsLetterboxedAndScreenshotsComeBackAtCanvasSize) {
  display->beginFrame({0, 0, 0, 1});
  EXPECT_FLOAT_EQ(display->letterbox().scale, 0.5f);
  EXPECT_FLOAT_EQ(display->letterbox().viewport.x, 50.0f);
  display->fillRect({0, 0, 720, 640}, {0, 0, 1, 1});
  EXPECT_EQ(display->readPixel(100, 100).b, 1.0f);

  const auto path = fixtures::scratch() / "window.png";
  ASSERT_TRUE(display->saveScreenshot(path));
  SDL_Surface* shot = IMG_Load(path.string().c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 720);
  EXPECT_EQ(shot->h, 1280);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
  EXPECT_EQ(pixels[10 * rgba->pitch + 10 * 4 + 2], 255);  // blue top half, scaled up
  EXPECT_EQ(pixels[1000 * rgba->pitch + 10 * 4 + 2], 0);  // black bottom half
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(shot);
  display->present();
}

TEST_F(WindowedDisplayTest, MouseEventsArriveInCanvasPixels) {
  display->beginFrame({0, 0, 0, 1});
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 50 + 90;  // 50 points of bar, then 90 points into the canvas
  press.button.y = 160;
  SDL_PushEvent(&press);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 150;
  motion.motion.y = 170;
  motion.motion.xrel = 10;
  motion.motion.yrel = 10;
  SDL_PushEvent(&motion);

  bool pressed = false;
  for (const auto& event : display->pollEvents()) {
    if (event.type != InputType::PointerDown) continue;
    pressed = true;
    EXPECT_EQ(event.position, (Vec2{180, 320}));
  }
  EXPECT_TRUE(pressed);
  EXPECT_EQ(display->pointerMotion(), (Vec2{20, 20}));
}

TEST_F(WindowedDisplayTest, TextMeasuresTheSameInCanvasPixelsAtAnyWindowSize) {
  auto headless = Display::createHeadless();
  ASSERT_NE(headless, nullptr);
  const platform::render::TextStyle style{40, {1, 1, 1, 1}};
  display->beginFrame({0, 0, 0, 1});
  const Vec2 small = display->measureText("Level 12", style);
  const Vec2 full = headless->measureText("Level 12", style);
  EXPECT_NEAR(small.x, full.x, full.x * 0.1f);
  EXPECT_NEAR(small.y, full.y, full.y * 0.1f);
}

// A window is redrawn only when a frame's drawing differs from the one on
// screen; each kind of change counts, and repeating the same frame does not.
TEST_F(WindowedDisplayTest, OnlyAFrameThatDrawsSomethingElseIsPresented) {
  const auto red = display->loadTexture(fixtures::writePng("red.png", 8, 8, {1, 0, 0, 1}).string());
  const auto blue = display->loadTexture(fixtures::writePng("blue.png", 8, 8, {0, 0, 1, 1}).string());
  ASSERT_NE(red, nullptr);
  ASSERT_NE(blue, nullptr);
  struct Frame {
    platform::Color clear{0, 0, 0, 1};
    std::shared_ptr<platform::render::Texture> texture;
    platform::render::RectF dest{10, 10, 100, 100};
    platform::Color tint{1, 1, 1, 1};
    float angle = 0;
    std::string text = "12";
    std::optional<platform::render::RectF> clip;
  };
  const auto draw = [&](const Frame& f, bool readBack = false) {
    display->beginFrame(f.clear);
    display->setClip(f.clip);
    display->drawTexture(f.texture, f.dest, f.tint, f.angle);
    display->fillRect({200, 200, 50, 50}, {0, 1, 0, 0.5f});
    platform::render::TextStyle style;
    style.fontSize = 40;
    display->drawText(f.text, style, {100, 600, 500, 100});
    if (readBack) (void)display->readPixel(20, 20);
    display->present();
    return display->frameChanged();
  };
  Frame base;
  base.texture = red;
  EXPECT_TRUE(draw(base)) << "the first frame";
  EXPECT_FALSE(draw(base)) << "the same frame again";
  EXPECT_FALSE(draw(base));
  const struct {
    const char* what;
    std::function<void(Frame&)> change;
  } changes[] = {
      {"another background",
       [](Frame& f) {
         f.clear = {0.2f, 0, 0, 1};
       }},
      {"another image", [&](Frame& f) { f.texture = blue; }},
      {"moved", [](Frame& f) { f.dest.x += 1; }},
      {"resized", [](Frame& f) { f.dest.h -= 3; }},
      {"tinted",
       [](Frame& f) {
         f.tint = {1, 1, 1, 0.5f};
       }},
      {"turned", [](Frame& f) { f.angle = 90; }},
      {"another text", [](Frame& f) { f.text = "11"; }},
      {"clipped",
       [](Frame& f) {
         f.clip = platform::render::RectF{0, 0, 300, 300};
       }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    Frame changed = base;
    c.change(changed);
    EXPECT_TRUE(draw(changed));
    EXPECT_FALSE(draw(changed));
    EXPECT_TRUE(draw(base)) << "and back";
  }
  // A frame read back (for a screenshot or a pixel check) is presented even
  // when it is the same.
  EXPECT_FALSE(draw(base));
  EXPECT_TRUE(draw(base, true));
  EXPECT_FALSE(draw(base));
}

// A software window redraws only the area where the new frame differs from
// the one on screen; the rest keeps its pixels, and the result is the frame
// as a whole redraw would make it.
TEST_F(WindowedDisplayTest, APartialRedrawLeavesTheSameFrameAsAWholeOne) {
  const auto red = display->loadTexture(fixtures::writePng("red-square.png", 8, 8, {1, 0, 0, 1}).string());
  ASSERT_NE(red, nullptr);
  const platform::Color grey{0.5f, 0.5f, 0.5f, 1};
  const auto frame = [&](float redX, float turn, platform::Color boxColour) {
    display->beginFrame(grey);
    display->drawTexture(red, {redX, 100, 200, 200}, {1, 1, 1, 1}, turn);
    display->fillRect({400, 800, 200, 200}, boxColour);
    platform::render::TextStyle style;
    style.fontSize = 60;
    display->drawText("7", style, {100, 1000, 200, 100});
    display->present();
  };
  const platform::Color blue{0, 0, 1, 1}, green{0, 1, 0, 1};
  const struct {
    const char* what;
    float redX, turn;
    platform::Color box;
  } steps[] = {
      {"first", 100, 0, blue},   {"moved right", 180, 0, blue}, {"moved back", 100, 0, blue},
      {"turned", 100, 45, blue}, {"not turned", 100, 0, blue},  {"box recoloured", 100, 0, green},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    frame(step.redX, step.turn, step.box);
    const auto at = [&](int x, int y) { return display->readPixel(x, y); };
    // Inside the red square (whatever its turn), beside it, the box, and the background.
    EXPECT_EQ(at(int(step.redX) + 100, 200).r, 1.0f);
    EXPECT_EQ(at(int(step.redX) + 100, 200).g, 0.0f);
    EXPECT_NEAR(at(int(step.redX) - 60, 200).r, 0.5f, 0.02f) << "left of the square is background";
    EXPECT_NEAR(at(step.redX == 100 ? 360 : 60, 130).g, 0.5f, 0.02f) << "where it is not";
    EXPECT_NEAR(at(500, 900).b, step.box.b, 0.02f);
    EXPECT_NEAR(at(500, 900).g, step.box.g, 0.02f);
    EXPECT_NEAR(at(650, 650).r, 0.5f, 0.02f);
  }
}

// The bars beside the canvas continue the backdrop (an opaque image over the
// whole canvas, as every screen's background is): each bar shows the image's
// edge rows or columns, on a tall window as on a wide one and while two
// screens slide past each other. With no backdrop, or one drawn see-through,
// the bars take the clear colour; never black.
TEST_F(WindowedDisplayTest, TheBarsContinueTheBackdropInsteadOfBlack) {
  // Red over the top half, blue over the bottom half.
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 8, 16, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(image, nullptr);
  const SDL_Rect topHalf{0, 0, 8, 8}, bottomHalf{0, 8, 8, 8};
  SDL_FillRect(image, &topHalf, SDL_MapRGBA(image->format, 255, 0, 0, 255));
  SDL_FillRect(image, &bottomHalf, SDL_MapRGBA(image->format, 0, 0, 255, 255));
  const auto path = fixtures::scratch() / "backdrop.png";
  ASSERT_EQ(IMG_SavePNG(image, path.string().c_str()), 0);
  SDL_FreeSurface(image);

  const platform::Color grey{0.5f, 0.5f, 0.5f, 1};
  enum Colour { Red, Blue, Grey };
  struct Probe {
    int x, y;
    Colour colour;
  };
  struct Backdrop {
    float x;
    float alpha;
  };
  const struct {
    const char* what;
    int width, height;  // the window; both shapes give a half-size canvas
    std::vector<Backdrop> backdrops;
    std::vector<Probe> probes;
  } cases[] = {
      {"wide window, bars left and right",
       460,
       640,
       {{0, 1}},
       {{10, 20, Red}, {10, 620, Blue}, {450, 20, Red}, {450, 620, Blue}}},
      {"tall window, bars above and below", 360, 800, {{0, 1}}, {{180, 10, Red}, {5, 70, Red}, {180, 790, Blue}}},
      {"two screens sliding past each other",
       360,
       800,
       {{-300, 1}, {420, 1}},
       {{50, 10, Red}, {300, 10, Red}, {50, 790, Blue}, {300, 790, Blue}}},
      {"a see-through backdrop", 360, 800, {{0, 0.5f}}, {{180, 10, Grey}, {180, 790, Grey}}},
      {"no backdrop", 460, 640, {}, {{10, 20, Grey}, {450, 620, Grey}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto window = Display::createWindow({"bars", c.width, c.height, false, {}, {}});
    ASSERT_NE(window, nullptr);
    const auto backdrop = window->loadTexture(path.string());
    ASSERT_NE(backdrop, nullptr);
    window->beginFrame(grey);
    for (const Backdrop& b : c.backdrops) window->drawTexture(backdrop, {b.x, 0, 720, 1280}, {1, 1, 1, b.alpha});
    // Drawing after the backdrop stays inside the canvas.
    window->fillRect({-100, -100, 920, 1480}, {0, 1, 0, 0.5f});
    for (const Probe& p : c.probes) {
      const platform::Color seen = window->readScreenPixel(p.x, p.y);
      const platform::Color want = p.colour == Red    ? platform::Color{1, 0, 0, 1}
                                   : p.colour == Blue ? platform::Color{0, 0, 1, 1}
                                                      : grey;
      EXPECT_NEAR(seen.r, want.r, 0.02f) << "at (" << p.x << ", " << p.y << ")";
      EXPECT_NEAR(seen.g, want.g, 0.02f) << "at (" << p.x << ", " << p.y << ")";
      EXPECT_NEAR(seen.b, want.b, 0.02f) << "at (" << p.x << ", " << p.y << ")";
    }
    window->present();
  }
}

// A colour laid over the whole canvas (a panel's dimming, a fade) reaches
// across the bars too, so a dimmed screen is dimmed to the window's edges and
// not framed by light bars; inside the canvas the picture is as before. A
// layer smaller than the canvas, or limited by a clip, leaves the bars alone;
// one sliding in reaches only the part of the bars beside it. A strip asked
// to reach the window's edge (a banner at the bottom) continues across the
// bar beside the canvas edge it lies on, and only that one.
TEST_F(WindowedDisplayTest, AColourOverTheWholeCanvasDimsTheBarsToo) {
  const platform::Color grey{0.5f, 0.5f, 0.5f, 1}, dim{0, 0, 0, 0.5f};
  constexpr float kDimmed = 0.25f, kUndimmed = 0.5f;
  struct Probe {
    int x, y;
    float grey;
  };
  const struct {
    const char* what;
    int width, height;
    platform::render::RectF layer;
    std::optional<platform::render::RectF> clip;
    std::vector<Probe> probes;
    bool reachesWindowEdge = false;
  } cases[] = {
      {"tall window",
       360,
       800,
       {0, 0, 720, 1280},
       {},
       {{180, 10, kDimmed}, {5, 79, kDimmed}, {180, 790, kDimmed}, {180, 400, kDimmed}}},
      {"wide window", 460, 640, {0, 0, 720, 1280}, {}, {{10, 20, kDimmed}, {450, 620, kDimmed}, {230, 320, kDimmed}}},
      {"sliding in from the right",
       360,
       800,
       {360, 0, 720, 1280},
       {},
       {{90, 10, kUndimmed}, {270, 10, kDimmed}, {270, 790, kDimmed}, {90, 400, kUndimmed}, {270, 400, kDimmed}}},
      {"smaller than the canvas",
       360,
       800,
       {40, 40, 640, 1200},
       {},
       {{180, 10, kUndimmed}, {180, 790, kUndimmed}, {180, 400, kDimmed}}},
      {"limited by a clip",
       360,
       800,
       {0, 0, 720, 1280},
       platform::render::RectF{0, 200, 720, 800},
       {{180, 10, kUndimmed}, {180, 790, kUndimmed}, {180, 90, kUndimmed}, {180, 400, kDimmed}}},
      {"a strip at the bottom, asked to reach the window's edge",
       360,
       800,
       {0, 1170, 720, 110},
       {},
       {{180, 790, kDimmed}, {180, 700, kDimmed}, {180, 10, kUndimmed}, {180, 400, kUndimmed}},
       true},
      {"the same strip, not asked", 360, 800, {0, 1170, 720, 110}, {}, {{180, 790, kUndimmed}, {180, 700, kDimmed}}},
      {"a strip at the bottom of a wide window",
       460,
       640,
       {0, 1170, 720, 110},
       {},
       {{10, 620, kDimmed}, {450, 620, kDimmed}, {10, 300, kUndimmed}, {450, 300, kUndimmed}},
       true},
      {"a strip asked but away from the edges",
       360,
       800,
       {0, 600, 720, 110},
       {},
       {{180, 790, kUndimmed}, {180, 10, kUndimmed}, {180, 410, kDimmed}},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto window = Display::createWindow({"dim", c.width, c.height, false, {}, {}});
    ASSERT_NE(window, nullptr);
    window->beginFrame(grey);
    window->setClip(c.clip);
    window->setReachesWindowEdge(c.reachesWindowEdge);
    window->fillRect(c.layer, dim);
    window->setReachesWindowEdge(false);
    window->setClip(std::nullopt);
    for (const Probe& p : c.probes) {
      const platform::Color seen = window->readScreenPixel(p.x, p.y);
      EXPECT_NEAR(seen.r, p.grey, 0.02f) << "at (" << p.x << ", " << p.y << ")";
      EXPECT_NEAR(seen.b, p.grey, 0.02f) << "at (" << p.x << ", " << p.y << ")";
    }
    window->present();
  }
}

// On a phone's window the canvas ends within a pixel row: a dim over the
// canvas and a banner reaching the window's bottom cover every row down to
// the window's edge, with no undimmed row where the canvas ends and no row
// dimmed twice.
TEST_F(WindowedDisplayTest, AColourReachingTheBarsLeavesNoSeamAtTheCanvasEdge) {
  const platform::Color grey{0.5f, 0.5f, 0.5f, 1}, dim{0, 0, 0, 0.5f};
  const struct {
    const char* what;
    platform::render::RectF layer;
    bool reachesWindowEdge;
    int firstRow;  // the first window row the layer covers
  } cases[] = {
      {"a dim over the whole canvas", {0, 0, 720, 1280}, false, 0},
      {"a banner at the bottom", {0, 1170, 720, 110}, true, 712},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto window = Display::createWindow({"seam", 390, 844, false, {}, {}});
    ASSERT_NE(window, nullptr);
    window->beginFrame(grey);
    window->setReachesWindowEdge(c.reachesWindowEdge);
    window->fillRect(c.layer, dim);
    window->setReachesWindowEdge(false);
    for (int row = c.firstRow; row < 844; ++row)
      ASSERT_NEAR(window->readScreenPixel(195, row).r, 0.25f, 0.02f) << "row " << row;
    window->present();
  }
}

// Something drawn wholly outside the canvas (a panel parked beside it until
// it slides in) is not recorded: its animation there does not make a still
// screen count as changed. Once any part of it reaches the canvas, it does.
TEST_F(WindowedDisplayTest, AnimationWhollyOutsideTheCanvasLeavesTheFrameUnchanged) {
  const auto glow = display->loadTexture(fixtures::writePng("glow.png", 8, 8, {1, 1, 0, 1}).string());
  ASSERT_NE(glow, nullptr);
  const auto frame = [&](platform::render::RectF where, float alpha, float angle = 0) {
    display->beginFrame({0, 0, 0, 1});
    display->fillRect({100, 100, 200, 200}, {0, 0, 1, 1});
    display->drawTexture(glow, where, {1, 1, 1, alpha}, angle);
    display->present();
    return display->frameChanged();
  };
  const struct {
    const char* what;
    platform::render::RectF where;
    float angle;
    bool counts;
  } cases[] = {
      {"right of the canvas", {900, 600, 100, 100}, 0, false},
      {"above it", {300, -400, 100, 100}, 0, false},
      {"turned, still outside", {780, 600, 100, 100}, 45, false},
      {"overlapping its right edge", {690, 600, 100, 100}, 0, true},
      {"turned into its edge", {725, 600, 100, 100}, 45, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    frame(c.where, 0.5f, c.angle);
    EXPECT_FALSE(frame(c.where, 0.5f, c.angle)) << "the same frame";
    EXPECT_EQ(frame(c.where, 0.6f, c.angle), c.counts) << "only the glow's strength changed";
  }
}
