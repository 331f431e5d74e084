// Headless frames on the software renderer: a busy screen of 500 scaled,
// tinted sprites (a tenth of them turned) and 100 unchanging labels, and
// the same split into its parts to show where the time goes.
#include "platform/render/Display.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

using platform::render::Display;
using platform::render::HAlign;
using platform::render::RectF;
using platform::render::TextStyle;
using platform::render::VAlign;

namespace {

std::filesystem::path writeSprite() {
  // The process id in the name keeps two runs at the same time from writing or deleting each
  // other's file.
  const auto path = std::filesystem::temp_directory_path() / ("slidora-bench-sprite-" + std::to_string(getpid()) + ".png");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
  const SDL_Rect inner{8, 8, 48, 48};
  SDL_FillRect(surface, &inner, SDL_MapRGBA(surface->format, 200, 120, 40, 255));
  IMG_SavePNG(surface, path.string().c_str());
  SDL_FreeSurface(surface);
  return path;
}

struct Scene {
  // Members are destroyed in reverse order, so the scene lets go of its texture before the display
  // goes.
  std::unique_ptr<Display> display;
  std::shared_ptr<platform::render::Texture> sprite;
  std::vector<std::string> texts;
};

Scene makeScene() {
  Scene scene;
  scene.display = Display::createHeadless();
  // Without a display the scene comes back empty; callers test display, and sprite where they draw
  // it, before the timed loop.
  if (!scene.display) return scene;
  const auto spritePath = writeSprite();
  scene.sprite = scene.display->loadTexture(spritePath.string());
  std::filesystem::remove(spritePath);
  // The strings are made once here, so drawing the labels does not time their construction.
  for (int i = 0; i < 100; ++i) scene.texts.push_back("Level " + std::to_string(i + 1));
  return scene;
}

void drawSprites(Scene& scene, platform::Color tint) {
  for (int i = 0; i < 500; ++i) {
    // The multipliers share no factor with 660 and 1220, so no x or y repeats within 500 sprites
    // and the spread is the same in every run. Sprite 20 lands at x = 740 % 660 = 80, y = 1060.
    const float x = static_cast<float>((i * 37) % 660);
    const float y = static_cast<float>((i * 53) % 1220);
    const float size = 40.0f + static_cast<float>(i % 5) * 8;
    // Sizes run from 40 to 72 in steps of 8. Every tenth sprite is turned, 50 in all, and as those
    // indices are also multiples of 5, the turned ones all have size 40.
    scene.display->drawTexture(scene.sprite, {x, y, size, size}, tint, i % 10 == 0 ? 15.0f : 0.0f);
  }
}

void drawLabels(Scene& scene) {
  const TextStyle label{28, {1, 1, 1, 1}, HAlign::Centre, VAlign::Middle, false};
  for (int i = 0; i < 100; ++i) {
    // Five columns of 144 by twenty rows of 64 cover 720 x 1280 without overlap. Label 7 is in
    // column 2, row 1, so its box starts at (288, 64).
    const RectF box{static_cast<float>((i % 5) * 144), static_cast<float>((i / 5) * 64), 144, 64};
    scene.display->drawText(scene.texts[static_cast<size_t>(i)], label, box);
  }
}

void HeadlessFrame(benchmark::State& state) {
  Scene scene = makeScene();
  if (!scene.display || !scene.sprite) {
    state.SkipWithError("no headless display");
    return;
  }
  for (auto _ : state) {
    scene.display->beginFrame({0.1f, 0.1f, 0.15f, 1});
    drawSprites(scene, {1, 0.9f, 0.8f, 1});
    drawLabels(scene);
    scene.display->present();
    // Makes the compiler treat memory as changed, so pixel writes nobody reads are not dropped.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(HeadlessFrame)->Unit(benchmark::kMicrosecond);

// Argument 1: tinted; 0: white tint, which the software blitter skips.
void HeadlessSprites(benchmark::State& state) {
  Scene scene = makeScene();
  if (!scene.display || !scene.sprite) {
    state.SkipWithError("no headless display");
    return;
  }
  const platform::Color tint = state.range(0) ? platform::Color{1, 0.9f, 0.8f, 1} : platform::Color{};
  // No beginFrame or present here, so clearing and presenting stay out of this figure.
  for (auto _ : state) {
    drawSprites(scene, tint);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(HeadlessSprites)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void HeadlessLabels(benchmark::State& state) {
  Scene scene = makeScene();
  // Only the display is checked, since labels need no sprite.
  if (!scene.display) {
    state.SkipWithError("no headless display");
    return;
  }
  for (auto _ : state) {
    drawLabels(scene);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(HeadlessLabels)->Unit(benchmark::kMicrosecond);

}  // namespace
