// Board construction for a 6 x 6 and a 20 x 20 level, and one headless drawn
// frame while a block is being dragged.
#include "board/BlockOnMouseDrag.h"
#include "board/Slidora.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Presenter.h"
#include "platform/Services.h"
#include "platform/components/Camera.h"
#include "platform/render/Display.h"
#include "platform/resources/Resources.h"
#include "platform/store/PreferenceStore.h"
#include "state/GameData.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace platform;

namespace {

// A level record of W x H cells: the red block on the exit row and rows of
// horizontal and vertical blocks filling about half of the board.
std::string level(int W, int H) {
  // The red block is written first, at the left edge of row H / 2. Each later block starts with a
  // comma, so the list stays valid JSON even if the loop adds none.
  std::string blocks = R"({"x":0,"y":)" + std::to_string(H / 2) + R"(,"w":2,"h":1})";
  for (int y = 0; y < H; y += 2) {
    // Keeps the red block's row free. For H = 6 this skips y = 2 and leaves rows 0 and 4; for H =
    // 20 only y = 10 is skipped.
    if (y == H / 2 || y + 1 == H / 2) continue;
    // The bound x + 2 < W keeps a three-cell block on the board: W = 6 gives one block per row, W
    // = 20 gives five, the last at x = 16.
    for (int x = 0; x + 2 < W; x += 4) blocks += R"(,{"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + R"(,"w":3,"h":1})";
  }
  // The exit's x is W, one column past the last cell, on the red block's row.
  return R"({"b":[)" + blocks + R"(],"e":{"x":)" + std::to_string(W) + R"(,"y":)" + std::to_string(H / 2) +
         R"(},"w":)" + std::to_string(W) + R"(,"h":)" + std::to_string(H) + "}";
}

// The engine owns the object behind board, so the pointer is valid only while this scene lives.
struct BoardScene {
  BoardScene() {
    Resources::setRoot(SLIDORA_SOURCE_DIR "/resources");
    PreferenceStore::openShared(std::filesystem::temp_directory_path() / "slidora-bench-store");
    engine.loadSceneNow("Game", *Resources::loadJson("scenes/Game"));
    engine.runFrame();
    board = engine.find("slidora")->getComponent<slidora>();
  }
  Engine engine;
  slidora* board = nullptr;
};

void BM_BuildBoard(benchmark::State& state) {
  BoardScene scene;
  GameData& game = GameData::getInstance();
  game.isTesting = true;
  // Parsed once before the loop, so the measured time holds no JSON work.
  game.testData = Json::parse(level(int(state.range(0)), int(state.range(0))));
  for (auto _ : state) {
    // Each round clears the previous board, so the result is the cost of clear and build together.
    scene.board->clear(false);
    scene.board->buildBoard();
  }
  state.counters["blocks"] = double(scene.engine.find("gridContainer")->childCount() - 1);
}
BENCHMARK(BM_BuildBoard)->Arg(6)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_DrawnFrameWhileDragging(benchmark::State& state) {
  auto display = render::Display::createHeadless();
  // The display is published before the scene is built, and taken back at the end because the
  // local display dies with this function.
  Services::display = display.get();
  BoardScene scene;
  Presenter presenter(*display);
  scene.engine.hooks().draw = [&] { presenter.draw(); };
  GameData& game = GameData::getInstance();
  game.isTesting = true;
  game.testData = Json::parse(level(6, 6));
  scene.board->clear(false);
  scene.board->buildBoard();
  scene.engine.runFrame();
  GameObject* red = scene.engine.find("gridContainer/1");
  auto* drag = red->getComponent<BlockOnMouseDrag>();
  Camera* camera = Camera::main();
  PointerEvent e;
  // Pointer events carry screen coordinates, so a world point just off the block's position is
  // converted first.
  e.screen = camera->worldToScreen(red->position() + Vec3{10, 10, 0});
  drag->onPointerDown(e);
  float step = 1;
  for (auto _ : state) {
    e.screen.x += step;
    // Turns the pointer round at the limits: at 501 the step becomes -1 and the next frame is back
    // at 500. The pointer thus moves before every frame.
    if (e.screen.x > 500 || e.screen.x < 100) step = -step;
    drag->onPointerDrag(e);
    scene.engine.runFrame();
  }
  Services::display = nullptr;
}
BENCHMARK(BM_DrawnFrameWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
