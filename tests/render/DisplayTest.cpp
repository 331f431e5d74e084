/*
 * Draws onto a headless 720 by 1280 canvas, reads pixels back and compares them with colours
 * worked out by hand. The fixture gives each of its tests a new display with a black frame already
 * begun; loops whose cases would overlap begin another frame to clear the last one. Failures are
 * checked through the log as well: a test notes how many entries exist, acts, and then searches
 * only what was added since. The two tests without the fixture cover a window that cannot open and
 * a texture that outlives its display.
 */
#include "platform/render/Display.h"

#include "Fixtures.h"
#include "platform/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using platform::Color;
using platform::Vec2;
using platform::render::Display;
using platform::render::HAlign;
using platform::render::RectF;
using platform::render::TextStyle;
using platform::render::VAlign;

namespace {

// Two and a half steps of an 8-bit channel, about 0.0098. A half-strength blend may be stored as
// 127 or 128 and both pass, yet a wrong blend is still far outside.
constexpr float kTolerance = 2.5f / 255;

void expectColour(Color actual, Color expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, kTolerance) << what;
  EXPECT_NEAR(actual.g, expected.g, kTolerance) << what;
  EXPECT_NEAR(actual.b, expected.b, kTolerance) << what;
  EXPECT_NEAR(actual.a, expected.a, kTolerance) << what;
}

// Bounds of the pixels in area that differ from black.
struct Ink {
  // The box starts inside out, so the first pixel found sets all four sides; until then right
  // stays -1 and any() is false.
  int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
  bool any() const { return right >= 0; }
  // right is the last inked column, not one past it, hence the + 1: ink in columns 10 to 19 has
  // its centre at (10 + 19 + 1) / 2 = 15.
  float centreX() const { return (left + right + 1) / 2.0f; }
  float centreY() const { return (top + bottom + 1) / 2.0f; }
};

Ink findInk(Display& display, RectF area) {
  Ink ink;
  for (int y = int(area.y); y < int(area.bottom()); ++y) {
    for (int x = int(area.x); x < int(area.right()); ++x) {
      const Color c = display.readPixel(x, y);
      // The limit is on the sum of the three channels, so the faintest smoothed edges of glyphs do
      // not count as ink.
      if (c.r + c.g + c.b < 0.3f) continue;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display = Display::createHeadless();
    // A fatal failure in SetUp makes GoogleTest skip the test body, which is why the tests use
    // display without checking it again.
    ASSERT_NE(display, nullptr);
    display->beginFrame({0, 0, 0, 1});
  }
  std::unique_ptr<Display> display;
};

}  // namespace

TEST_F(DisplayTest, DrawsTintedTexturesAndRectanglesThatReadBack) {
  const auto white = display->loadTexture(fixtures::writePng("white.png", 4, 4, {1, 1, 1, 1}).string());
  ASSERT_NE(white, nullptr);
  EXPECT_EQ(white->width(), 4);
  display->fillRect({0, 0, 720, 100}, {0, 0, 1, 1});
  display->drawTexture(white, {100, 200, 50, 50}, {1, 0, 0, 1});  // scaled up 12.5 times
  display->drawTexture(white, {0, 0, 50, 50}, {1, 0, 0, 0.5f});   // half-transparent over blue
  display->fillRect({300, 300, 10, 10}, {0, 1, 0, 1});
  expectColour(display->readPixel(125, 225), {1, 0, 0, 1}, "tinted red");
  // Half of the red plus half of the blue beneath gives (0.5, 0, 0.5); the canvas itself stays
  // opaque.
  expectColour(display->readPixel(25, 25), {0.5f, 0, 0.5f, 1}, "blended over blue");
  expectColour(display->readPixel(305, 305), {0, 1, 0, 1}, "filled");
  // The sprite starts at x = 100, so this neighbouring pixel would show any bleeding from scaling
  // it up.
  expectColour(display->readPixel(99, 225), {0, 0, 0, 1}, "left of the sprite");
  // Alpha 0 tells a position off the canvas apart from a black pixel on it, which reads back with
  // alpha 1.
  expectColour(display->readPixel(-1, 5), {0, 0, 0, 0}, "outside the canvas");
}

// Images without a single see-through pixel are drawn without blending when
// untinted and at full strength (they cover what is under them); everything
// else still blends and tints as before.
TEST_F(DisplayTest, OpaqueImagesCoverAndOthersStillBlend) {
  const Color green{0, 1, 0, 1};
  const auto opaque = display->loadTexture(fixtures::writePng("opaque.png", 4, 4, {1, 1, 1, 1}).string());
  // White in the middle, with a one-pixel border at half alpha. Only the border can reveal the
  // image being wrongly taken for opaque.
  const auto nearly =
      display->loadTexture(fixtures::writePng("nearly.png", 4, 4, {1, 1, 1, 1}, 1, {1, 1, 1, 0.5f}).string());
  ASSERT_NE(opaque, nullptr);
  ASSERT_NE(nearly, nullptr);
  EXPECT_TRUE(opaque->opaque());
  EXPECT_FALSE(nearly->opaque()) << "a border of half-transparent pixels";

  struct Case {
    const char* name;
    std::shared_ptr<platform::render::Texture> texture;
    Color tint;
    int x;
    Color expected;  // over green, in the middle of the image
    Color edge;      // over green, at the image's outermost pixel column
  };
  const Case cases[] = {
      {"opaque at full strength covers", opaque, {1, 1, 1, 1}, 0, {1, 1, 1, 1}, {1, 1, 1, 1}},
      {"opaque tinted still tints", opaque, {1, 0, 0, 1}, 120, {1, 0, 0, 1}, {1, 0, 0, 1}},
      {"opaque half strength blends", opaque, {1, 1, 1, 0.5f}, 240, {0.5f, 1, 0.5f, 1}, {0.5f, 1, 0.5f, 1}},
      {"see-through border blends", nearly, {1, 1, 1, 1}, 360, {1, 1, 1, 1}, {0.5f, 1, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    // Cases stand 120 pixels apart on green squares 100 wide, so none draws over another.
    display->fillRect({float(c.x), 0, 100, 100}, green);
    // Not scaled, so that the border stays one whole pixel wide.
    display->drawTexture(c.texture, {float(c.x), 0, 4, 4}, c.tint);
    expectColour(display->readPixel(c.x + 1, 1), c.expected, c.name);
    // For the see-through border, half white over green is (0.5, 1, 0.5). Drawn without blending,
    // this column would lose the green beneath and the check would fail.
    expectColour(display->readPixel(c.x, 1), c.edge, std::string(c.name) + ", edge");
    expectColour(display->readPixel(c.x + 50, 50), green, std::string(c.name) + ", beside");
  }
  // Scaled up to the whole canvas, an opaque image covers every pixel.
  display->fillRect({0, 0, 720, 1280}, green);
  display->drawTexture(opaque, {0, 0, 720, 1280});
  expectColour(display->readPixel(0, 0), {1, 1, 1, 1}, "scaled, corner");
  expectColour(display->readPixel(719, 1279), {1, 1, 1, 1}, "scaled, far corner");
}

TEST_F(DisplayTest, ClipLimitsDrawingUntilRemoved) {
  display->setClip(RectF{0, 0, 100, 100});
  // The fill runs from 50 to 150, across the clip's edge at 100: (75, 75) must be painted and
  // (125, 125) must not.
  display->fillRect({50, 50, 100, 100}, {1, 1, 1, 1});
  // A clip of no size is not the same as no clip, which is std::nullopt. If the two were confused,
  // the next fill would show at (520, 520).
  display->setClip(RectF{500, 500, 0, 0});  // an empty clip hides everything
  display->fillRect({500, 500, 50, 50}, {1, 1, 1, 1});
  display->setClip(std::nullopt);
  display->fillRect({600, 600, 10, 10}, {1, 1, 1, 1});
  expectColour(display->readPixel(75, 75), {1, 1, 1, 1}, "inside the clip");
  expectColour(display->readPixel(125, 125), {0, 0, 0, 1}, "outside the clip");
  expectColour(display->readPixel(520, 520), {0, 0, 0, 1}, "empty clip");
  expectColour(display->readPixel(605, 605), {1, 1, 1, 1}, "after the clip is removed");
}

TEST_F(DisplayTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
  // 30 × 30: a 10-pixel red border around a white middle.
  const auto panel =
      display->loadTexture(fixtures::writePng("panel.png", 30, 30, {1, 1, 1, 1}, 10, {1, 0, 0, 1}).string());
  ASSERT_NE(panel, nullptr);
  // The panel covers (100, 100) to (400, 220), and its 10-pixel borders should keep that width
  // however far the middle stretches.
  display->drawTextureSliced(panel, {100, 100, 300, 120}, 10.0f);
  expectColour(display->readPixel(104, 104), {1, 0, 0, 1}, "top-left corner");
  expectColour(display->readPixel(395, 215), {1, 0, 0, 1}, "bottom-right corner");
  expectColour(display->readPixel(250, 104), {1, 0, 0, 1}, "top edge");
  expectColour(display->readPixel(250, 160), {1, 1, 1, 1}, "middle");
  // This sample is 15 pixels in, just past the border. Plain scaling to 300 pixels would widen the
  // border tenfold to 100 and make it red.
  expectColour(display->readPixel(115, 160), {1, 1, 1, 1}, "just inside the left edge stays white");
  // Smaller than both borders: the borders shrink and meet, no overdraw outside.
  display->drawTextureSliced(panel, {500, 500, 10, 10}, 10.0f);
  // Two 10-pixel borders need 20 pixels but only 10 are there, so each shrinks to 5 and they meet
  // in the middle, leaving no white.
  expectColour(display->readPixel(505, 505), {1, 0, 0, 1}, "shrunk panel");
  expectColour(display->readPixel(511, 505), {0, 0, 0, 1}, "beside the shrunk panel");
}

// Copies far larger than the canvas are cut to what shows before they reach
// the renderer (which would otherwise scale them whole into a surface of
// their size) and still land exactly where they belong.
TEST_F(DisplayTest, EnormousCopiesAreCutToTheCanvasAndLandInPlace) {
  struct Sample {
    int x, y;
    Color colour;
  };
  struct Case {
    const char* name;
    RectF dest;
    float angle;
    std::vector<Sample> samples;
  };
  const Color red{1, 0, 0, 1}, white{1, 1, 1, 1}, black{0, 0, 0, 1};
  // Powers of two are exact in a float, so no rounding blurs the edges. Doubled it is 2^31, one
  // more than a signed 32-bit integer can hold.
  constexpr float kHalfTurnOfInt = 1073741824.0f;  // 2^30
  // Where the image is 600 pixels across from x = 60, each of its 30 columns is 20 wide: red up to
  // 260, white up to 460, red up to 660. Hence red at 240, white at 280, red at 480, and black at
  // 50 and 670.
  const Case cases[] = {
      // Each texture pixel 100,000 canvas pixels wide; the border ends at (200, 300).
      // Elsewhere 20 pixels wide: samples keep clear of the filtered edges.
      {"MillionsWideAndHigh",
       {200 - 1e6f, 300 - 1e6f, 3e6f, 3e6f},
       0,
       {{190, 310, red}, {210, 310, white}, {210, 290, red}, {700, 1270, white}}},
      {"TwoToTheThirtyFirstHigh",
       {60, -kHalfTurnOfInt, 600, 2 * kHalfTurnOfInt},
       0,
       {{240, 640, red}, {280, 640, white}, {480, 5, red}, {50, 640, black}, {670, 640, black}}},
      {"SixHundredByTwoMillion",
       {60, 640 - 1e6f, 600, 2e6f},
       0,
       {{240, 640, red}, {280, 640, white}, {50, 640, black}}},
      {"TurnedAQuarter",
       {360 - 1.5e6f, 340, 3e6f, 600},
       90,
       {{240, 640, red}, {280, 640, white}, {480, 100, red}, {50, 640, black}, {670, 1200, black}}},
      {"TurnedBackAQuarter",
       {360 - 1.5e6f, 340, 3e6f, 600},
       -90,
       {{240, 640, red}, {280, 640, white}, {480, 100, red}, {50, 640, black}}},
  };
  const auto bordered = display->loadTexture(fixtures::writePng("bordered.png", 30, 30, white, 10, red).string());
  ASSERT_NE(bordered, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    display->beginFrame(black);
    // The turn is about the centre of dest, here (360, 640), so a strip 3,000,000 wide and 600
    // high becomes a column from x = 60 to 660. The image is symmetric, so both directions must
    // give the same colours.
    display->drawTexture(bordered, c.dest, {1, 1, 1, 1}, c.angle);
    for (const Sample& sample : c.samples)
      expectColour(display->readPixel(sample.x, sample.y), sample.colour,
                   std::to_string(sample.x) + ", " + std::to_string(sample.y));
  }
  display->beginFrame(black);
  // The fill runs from -2^30 to 3 * 2^30 and so crosses the whole canvas. A height of 2^32 wrapped
  // to 32 bits would be 0 and paint nothing.
  display->fillRect({10, -kHalfTurnOfInt, 20, 4 * kHalfTurnOfInt}, red);
  expectColour(display->readPixel(20, 640), red, "a fill of 2^32 canvas pixels");
}

TEST_F(DisplayTest, MissingOrBrokenImagesAreNullOnceLoggedAndDrawNothing) {
  const std::string missing = (fixtures::scratch() / "absent.png").string();
  // The bytes begin like a PNG signature, so a look at the first four alone would take this for an
  // image.
  const std::string broken = fixtures::writeBytes("broken.png", "\x89PNG not really").string();
  for (const std::string& path : {missing, broken}) {
    const size_t mark = platform::log::recordedCount();
    EXPECT_EQ(display->loadTexture(path), nullptr) << path;
    EXPECT_TRUE(platform::log::recordedContains("Cannot load image \"" + path + "\"", mark)) << path;
    const size_t again = platform::log::recordedCount();
    EXPECT_EQ(display->loadTexture(path), nullptr);
    // The failure itself has to be remembered: a second try gives null again but adds no entry, so
    // an image asked for every frame cannot flood the log.
    EXPECT_EQ(platform::log::recordedCount(), again) << "logged once per path";
    display->drawTexture(nullptr, {0, 0, 10, 10});
  }
  const std::string good = fixtures::writePng("cached.png", 2, 2, {1, 1, 1, 1}).string();
  // Equal pointers mean that both calls share one texture instead of decoding the file twice.
  EXPECT_EQ(display->loadTexture(good), display->loadTexture(good));
}

TEST_F(DisplayTest, TextDrawsInsideItsBoxAtTheRequestedAlignment) {
  const RectF box{100, 300, 500, 120};
  const struct {
    HAlign h;
    VAlign v;
  } cases[] = {{HAlign::Left, VAlign::Top}, {HAlign::Centre, VAlign::Middle}, {HAlign::Right, VAlign::Bottom}};
  for (const auto& c : cases) {
    display->beginFrame({0, 0, 0, 1});
    display->drawText("Hello", TextStyle{40, {1, 1, 1, 1}, c.h, c.v, false}, box);
    // The searched area spans the canvas width and reaches 50 pixels above and below the box, so
    // text spilling out of it is found too.
    const Ink ink = findInk(*display, {0, 250, 720, 220});
    const std::string what = "alignment " + std::to_string(int(c.h)) + "/" + std::to_string(int(c.v));
    ASSERT_TRUE(ink.any()) << what;
    EXPECT_GE(ink.left, box.x) << what;
    EXPECT_LT(ink.right, box.right()) << what;
    EXPECT_GE(ink.top, box.y) << what;
    EXPECT_LT(ink.bottom, box.bottom()) << what;
    // Glyphs carry a little blank space at their sides, so the ink may start a few pixels inside
    // the box; the same slack applies on the right.
    if (c.h == HAlign::Left) {
      EXPECT_LT(ink.left, box.x + 8) << what;
    }
    if (c.h == HAlign::Centre) {
      EXPECT_NEAR(ink.centreX(), box.centre().x, 3) << what;
    }
    if (c.h == HAlign::Right) {
      EXPECT_GT(ink.right, box.right() - 8) << what;
    }
    // The line's height includes room for descenders, which "Hello" does not have, so its ink sits
    // off the middle and gets a wider margin than across.
    if (c.v == VAlign::Middle) {
      EXPECT_NEAR(ink.centreY(), box.centre().y, 8) << what;
    }
    if (c.v == VAlign::Top) {
      EXPECT_LT(ink.top, box.y + 20) << what;
    }
    if (c.v == VAlign::Bottom) {
      EXPECT_GT(ink.bottom, box.bottom() - 20) << what;
    }
  }
}

TEST_F(DisplayTest, TextWrapsAtTheBoxWidthAndAtNewlines) {
  const TextStyle style{30, {1, 1, 1, 1}, HAlign::Left, VAlign::Top, false};
  const Vec2 oneLine = display->measureText("Slide the red block out", style);
  ASSERT_GT(oneLine.y, 0);
  EXPECT_FLOAT_EQ(display->measureText("Slide\nthe red block out", style).y, 2 * oneLine.y);
  // The third argument is the width to wrap at. Half the one-line width needs at least two lines,
  // and more if the words do not divide evenly, hence the lower bound instead of an exact height.
  const Vec2 wrapped = display->measureText("Slide the red block out", style, oneLine.x / 2);
  EXPECT_GE(wrapped.y, 2 * oneLine.y);
  EXPECT_LE(wrapped.x, oneLine.x / 2);

  // Drawn, the wrapped lines stay within the box's width.
  const RectF narrow{100, 100, oneLine.x / 2, 400};
  display->drawText("Slide the red block out", style, narrow);
  const Ink ink = findInk(*display, {0, 80, 720, 440});
  ASSERT_TRUE(ink.any());
  EXPECT_LT(ink.right, narrow.right());
  EXPECT_GT(ink.bottom, narrow.y + oneLine.y);

  // A box nobody gave a width to keeps the text on one line.
  display->beginFrame({0, 0, 0, 1});
  display->drawText("Slide the red block out", style, {100, 100, 0, 400});
  const Ink unsized = findInk(*display, {0, 80, 720, 440});
  ASSERT_TRUE(unsized.any());
  EXPECT_LT(unsized.bottom, 100 + oneLine.y);
  // Ink is slightly narrower than the measured width because of the blank space around glyphs, so
  // nine tenths is enough to show that nothing wrapped.
  EXPECT_GT(unsized.right - unsized.left, oneLine.x * 0.9f);

  // Out-of-range sizes still measure (held to the font library's range).
  EXPECT_GT(display->measureText("x", {-5, {}}).y, 0);
  EXPECT_GT(display->measureText("x", {1e9f, {}}).y, 0);

  const Vec2 bold = display->measureText("Slide", {30, {}, HAlign::Left, VAlign::Top, true});
  EXPECT_GT(bold.x, display->measureText("Slide", style).x);
  // Empty text has no height either; it does not count as one blank line.
  EXPECT_EQ(display->measureText("", style), (Vec2{0, 0}));
}

TEST_F(DisplayTest, ScreenshotIsAPngOfTheWholeCanvas) {
  display->fillRect({0, 0, 720, 640}, {0, 0, 1, 1});
  // The test does not create the "shots" folder itself, so saving has to cope with a parent folder
  // that is not there yet.
  const auto path = fixtures::scratch() / "shots" / "frame.png";
  ASSERT_TRUE(display->saveScreenshot(path));
  SDL_Surface* shot = IMG_Load(path.string().c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 720);
  EXPECT_EQ(shot->h, 1280);
  // The loader may choose another pixel layout for the file. RGBA32 fixes the byte order as red,
  // green, blue, alpha on every machine, so index 2 is blue and 3 is alpha.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
  // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond its width times 4.
  const auto at = [&](int x, int y) { return pixels + y * rgba->pitch + x * 4; };
  EXPECT_EQ(at(10, 10)[2], 255);    // blue top half
  EXPECT_EQ(at(10, 1000)[2], 0);    // black bottom half
  EXPECT_EQ(at(10, 1000)[3], 255);  // opaque
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(shot);

  const size_t mark = platform::log::recordedCount();
  // No folder can be created under /proc, not even by root, so this save fails whoever runs the
  // test.
  EXPECT_FALSE(display->saveScreenshot("/proc/no-such-place/shot.png"));
  EXPECT_TRUE(platform::log::recordedContains("Cannot save screenshot", mark));
}

TEST_F(DisplayTest, HeadlessOpensNoAddressesButChecksThem) {
  const struct {
    const char* url;
    bool accepted;
  } cases[] = {
      {"https://example.org", true}, {"file:///etc/passwd", false}, {"javascript:alert(1)", false}, {"", false}};
  for (const auto& c : cases) {
    const size_t mark = platform::log::recordedCount();
    // The result tells whether the address passed the check, not whether something opened; the log
    // line confirms which way it went.
    EXPECT_EQ(display->openUrl(c.url), c.accepted) << c.url;
    const char* expectedLine = c.accepted ? "Would open" : "Refusing to open";
    EXPECT_TRUE(platform::log::recordedContains(expectedLine, mark)) << c.url;
  }
}

TEST_F(DisplayTest, HeadlessHasNoEventsAndAPrivateClipboard) {
  EXPECT_TRUE(display->headless());
  EXPECT_TRUE(display->pollEvents().empty());
  EXPECT_EQ(display->pointerMotion(), (Vec2{0, 0}));
  // Empty before anything is set: text lying on the desktop's clipboard must not show up here.
  EXPECT_EQ(display->getClipboardText(), "");
  EXPECT_TRUE(display->setClipboardText("{\"w\":6}"));
  EXPECT_EQ(display->getClipboardText(), "{\"w\":6}");
}

TEST(DisplayWindow, NoDisplayMeansNullAndALogLineNotACrash) {
  const char* previous = std::getenv("SDL_VIDEODRIVER");
  // Copied before the variable changes, since setenv may invalidate the pointer getenv returned.
  // Afterwards previous serves only to tell whether the variable was set.
  const std::string saved = previous ? previous : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  const size_t mark = platform::log::recordedCount();
  EXPECT_EQ(Display::createWindow(), nullptr);
  EXPECT_TRUE(platform::log::recordedContains("Cannot open a window", mark));
  // Tests that run later in this process would inherit the bad driver name. The checks above are
  // EXPECTs, which do not return early, so this is reached even when they fail. A variable that
  // was unset is removed again, not left empty.
  if (previous)
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
}

TEST(DisplayLifetime, TexturesKeptAfterTheDisplayIsGoneAreHarmless) {
  auto display = Display::createHeadless();
  ASSERT_NE(display, nullptr);
  auto texture = display->loadTexture(fixtures::writePng("kept.png", 2, 2, {1, 1, 1, 1}).string());
  ASSERT_NE(texture, nullptr);
  display.reset();
  // SDL destroys textures along with their renderer, so a handle kept past that point would
  // dangle. The display's end has to clear it, while the size stays readable.
  EXPECT_EQ(texture->handle(), nullptr);
  EXPECT_EQ(texture->width(), 2);
}

// A lit button's image drawn a second time with the additive blend: lighter
// by the fraction of its own colour, its see-through parts untouched, and
// every later image blends as before.
TEST_F(DisplayTest, AdditiveDrawingLightensOnlyWhereTheImageIs) {
  const Color grey{0.5f, 0.5f, 0.5f, 1};
  const auto ring =
      display->loadTexture(fixtures::writePng("ring.png", 4, 4, {0.5f, 0.25f, 0, 1}, 1, {0, 0, 0, 0}).string());
  ASSERT_NE(ring, nullptr);
  display->fillRect({0, 0, 100, 100}, grey);
  display->drawTexture(ring, {0, 0, 4, 4});
  // The mode stays on for every later draw until it is switched off, so the two calls belong
  // together around the one image.
  display->setAdditive(true);
  // The tint's alpha scales what is added: half of (0.5, 0.25, 0) on top of the same colour gives
  // (0.75, 0.375, 0).
  display->drawTexture(ring, {0, 0, 4, 4}, {1, 1, 1, 0.5f});
  display->setAdditive(false);
  expectColour(display->readPixel(1, 1), {0.75f, 0.375f, 0, 1}, "the image, half its colour added");
  expectColour(display->readPixel(0, 1), grey, "its see-through border");
  // Over grey, normal blending gives half of each: (0.25 + 0.25, 0.125 + 0.25, 0 + 0.25). Were the
  // additive mode still on, the grey would stay whole and the result would be (0.75, 0.625, 0.5).
  display->drawTexture(ring, {50, 50, 4, 4}, {1, 1, 1, 0.5f});
  expectColour(display->readPixel(51, 51), {0.5f, 0.375f, 0.25f, 1}, "after it, half-strength images blend again");
}
