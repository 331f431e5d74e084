// The generated art and sound files: present, of the documented size, and
// shaped so that the board code can rely on them (block widths proportional to
// the cells they cover, nine-slice centres that stretch cleanly).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "platform/audio/ClipLength.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace {

const std::filesystem::path resources = std::filesystem::path(SLIDORA_SOURCE_DIR) / "resources";

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Loads a PNG as 32-bit RGBA so pixels can be compared directly.
Surface loadRgba(const std::string& relative) {
  Surface loaded(IMG_Load((resources / relative).string().c_str()));
  if (!loaded) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

uint32_t pixelAt(const SDL_Surface* s, int x, int y) {
  return static_cast<const uint32_t*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)];
}

uint8_t alphaAt(const SDL_Surface* s, int x, int y) {
  return static_cast<const uint8_t*>(s->pixels)[size_t(y) * size_t(s->pitch) + size_t(x) * 4 + 3];
}

struct ImageCase {
  const char* path;
  int width;
  int height;
};

const ImageCase images[] = {
    {"slidora/sprite/blocks1.png", 256, 128},
    {"slidora/sprite/blocks2.png", 256, 128},
    {"slidora/sprite/blocks3.png", 128, 256},
    {"slidora/sprite/blocks4.png", 384, 128},
    {"slidora/sprite/blocks5.png", 128, 384},
    {"slidora/sprite/exitarea.png", 128, 128},
    {"slidora/sprite/focus2x1.png", 256, 128},
    {"slidora/sprite/focus1x2.png", 128, 256},
    {"slidora/sprite/focus3x1.png", 384, 128},
    {"slidora/sprite/focus1x3.png", 128, 384},
    {"slidora/sprite/board.png", 128, 128},
    {"slidora/sprite/cell.png", 128, 128},
    {"ui/button.png", 128, 128},
    {"ui/button_round.png", 128, 128},
    {"ui/panel.png", 160, 160},
    {"ui/star_full.png", 128, 128},
    {"ui/star_empty.png", 128, 128},
    {"ui/lock.png", 96, 96},
    {"ui/check.png", 96, 96},
    {"ui/hint.png", 96, 96},
    {"ui/coin.png", 96, 96},
    {"ui/back.png", 96, 96},
    {"ui/next.png", 96, 96},
    {"ui/retry.png", 96, 96},
    {"ui/undo.png", 96, 96},
    {"ui/menu.png", 96, 96},
    {"ui/music_on.png", 96, 96},
    {"ui/music_off.png", 96, 96},
    {"ui/sfx_on.png", 96, 96},
    {"ui/sfx_off.png", 96, 96},
    {"ui/background.png", 180, 320},
    {"ui/white.png", 4, 4},
    {"ui/logo.png", 256, 256},
    {"ui/focus.png", 128, 128},
    {"icons/slidora-48.png", 48, 48},
    {"icons/slidora-128.png", 128, 128},
    {"icons/slidora-192.png", 192, 192},
    {"icons/slidora-256.png", 256, 256},
    {"icons/slidora-512.png", 512, 512},
    {"icons/slidora-maskable-512.png", 512, 512},
};

TEST(AssetFiles, EveryImageExistsWithItsDocumentedSize) {
  for (const ImageCase& c : images) {
    SCOPED_TRACE(c.path);
    Surface s(IMG_Load((resources / c.path).string().c_str()));
    ASSERT_TRUE(s) << IMG_GetError();
    EXPECT_EQ(s->w, c.width);
    EXPECT_EQ(s->h, c.height);
  }
}

// One divisor scales every block and the exit mark, so each sprite must be the
// same number of pixels per cell along x, and along y too so cells stay square.
TEST(AssetFiles, BlockSpritesArePixelsPerCellTimesTheCellsTheyCover) {
  const struct { int type, cellsX, cellsY; } blocks[] = {{1, 2, 1}, {2, 2, 1}, {3, 1, 2}, {4, 3, 1}, {5, 1, 3}};
  Surface exit(IMG_Load((resources / "slidora/sprite/exitarea.png").string().c_str()));
  ASSERT_TRUE(exit);
  const int cell = exit->w;
  for (const auto& b : blocks) {
    SCOPED_TRACE(b.type);
    Surface s(IMG_Load((resources / ("slidora/sprite/blocks" + std::to_string(b.type) + ".png")).string().c_str()));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, cell * b.cellsX);
    EXPECT_EQ(s->h, cell * b.cellsY);
  }
}

// Blocks sit edge to edge: the art fills the footprint up to a small
// transparent inset, with no shadow margin that would shift it off its cells.
TEST(AssetFiles, BlocksFillTheirFootprintUpToASmallInset) {
  const int maxInset = 8;
  for (int type = 1; type <= 5; ++type) {
    SCOPED_TRACE(type);
    Surface s = loadRgba("slidora/sprite/blocks" + std::to_string(type) + ".png");
    ASSERT_TRUE(s);
    EXPECT_EQ(alphaAt(s.get(), 0, 0), 0) << "corners are transparent";
    EXPECT_EQ(alphaAt(s.get(), s->w / 2, s->h / 2), 255);
    EXPECT_EQ(alphaAt(s.get(), maxInset, s->h / 2), 255) << "left edge";
    EXPECT_EQ(alphaAt(s.get(), s->w - 1 - maxInset, s->h / 2), 255) << "right edge";
    EXPECT_EQ(alphaAt(s.get(), s->w / 2, maxInset), 255) << "top edge";
    EXPECT_EQ(alphaAt(s.get(), s->w / 2, s->h - 1 - maxInset), 255) << "bottom edge";
  }
}

// Nine-slice images: within the centre columns every row is one colour, so
// stretching the top, centre and bottom slices sideways changes nothing. The
// board's centre is plain tray colour in both directions.
TEST(AssetFiles, NineSliceCentresStretchWithoutDistortion) {
  const struct {
    const char* path;
    int border;
    bool uniformCentre;
  } slices[] = {{"slidora/sprite/board.png", 40, true}, {"ui/button.png", 48, false}, {"ui/panel.png", 64, false}};
  for (const auto& c : slices) {
    SCOPED_TRACE(c.path);
    Surface s = loadRgba(c.path);
    ASSERT_TRUE(s);
    for (int y = 0; y < s->h; ++y) {
      for (int x = c.border; x < s->w - c.border; ++x) {
        ASSERT_EQ(pixelAt(s.get(), x, y), pixelAt(s.get(), c.border, y)) << "row " << y << " column " << x;
      }
    }
    if (c.uniformCentre) {
      for (int y = c.border; y < s->h - c.border; ++y) {
        ASSERT_EQ(pixelAt(s.get(), c.border, y), pixelAt(s.get(), c.border, c.border)) << "row " << y;
      }
    }
  }
}

// The cell tile is repeated over the board, so opposite edges must match.
TEST(AssetFiles, CellTileJoinsSeamlessly) {
  Surface s = loadRgba("slidora/sprite/cell.png");
  ASSERT_TRUE(s);
  for (int i = 0; i < s->w; ++i) {
    ASSERT_EQ(pixelAt(s.get(), i, 0), pixelAt(s.get(), i, s->h - 1)) << "column " << i;
    ASSERT_EQ(pixelAt(s.get(), 0, i), pixelAt(s.get(), s->w - 1, i)) << "row " << i;
  }
}

TEST(AssetFiles, EverySoundClipDecodes) {
  // Only decoding is checked, so no real audio device is wanted.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  const struct {
    const char* name;
    double minSeconds, maxSeconds;
  } clips[] = {{"move", 0.03, 0.5},    {"click", 0.01, 0.3}, {"sound1", 0.03, 0.5},
               {"complete", 0.3, 3.0}, {"win", 0.5, 4.0},    {"bgmusic", 16.0, 30.0}};
  for (const auto& c : clips) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = resources / "sound" / (std::string(c.name) + ".ogg");
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    const double seconds = double(chunk->alen) / (44100.0 * 2 * 2);
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
    // Simulated playback reads the length from the headers alone: it must
    // agree with the decoded samples.
    const std::optional<double> fromHeaders = platform::audio::clipLengthSeconds(file);
    ASSERT_TRUE(fromHeaders.has_value());
    EXPECT_NEAR(*fromHeaders, seconds, 0.005);
    Mix_FreeChunk(chunk);
  }
  EXPECT_LT(std::filesystem::file_size(resources / "sound" / "bgmusic.ogg"), 300u * 1024u);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Desktop icons sit on any background: the corners are see-through and the
// mark itself is solid.
TEST(AssetFiles, ProgramIconsHaveClearCornersAndASolidMark) {
  for (const char* path : {"icons/slidora-48.png", "icons/slidora-128.png", "icons/slidora-192.png",
                           "icons/slidora-256.png", "icons/slidora-512.png"}) {
    SCOPED_TRACE(path);
    Surface s = loadRgba(path);
    ASSERT_TRUE(s);
    EXPECT_EQ(alphaAt(s.get(), 0, 0), 0);
    EXPECT_EQ(alphaAt(s.get(), s->w - 1, s->h - 1), 0);
    EXPECT_EQ(alphaAt(s.get(), s->w / 4, s->h / 2), 255) << "the board under the mark";
  }
}

// Launchers cut a maskable icon to their own shape, keeping at least the
// central circle of 80 % of the side: the icon is opaque to its edges and
// the mark (whose walnut frame is far darker than the sky) stays inside.
TEST(AssetFiles, MaskableIconFillsItsSquareAndKeepsTheMarkInTheSafeCircle) {
  Surface s = loadRgba("icons/slidora-maskable-512.png");
  ASSERT_TRUE(s);
  const float centre = float(s->w) / 2, safe = 0.4f * float(s->w);
  int transparent = 0, darkOutside = 0, darkInside = 0;
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      const uint32_t p = pixelAt(s.get(), x, y);
      const uint8_t* c = reinterpret_cast<const uint8_t*>(&p);
      if (c[3] != 255) ++transparent;
      const bool dark = 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2] < 150;
      const float dx = float(x) + 0.5f - centre, dy = float(y) + 0.5f - centre;
      (dx * dx + dy * dy > safe * safe ? darkOutside : darkInside) += dark;
    }
  }
  EXPECT_EQ(transparent, 0);
  EXPECT_EQ(darkOutside, 0);
  EXPECT_GT(darkInside, 1000) << "the mark is drawn";
}

}  // namespace
