// The editor's solver line: the time from a change of the board to its
// answer on a 6 x 6 and a 20 x 20 board, and the main thread's share of a
// release (export, hand-over to the solver, the bounded wait) and a drawn
// frame of the editor while a large board is being solved.
#include "editor/BackgroundSolver.h"
#include "editor/LevelEditor.h"
#include "platform/Engine.h"
#include "platform/Presenter.h"
#include "platform/Services.h"
#include "platform/components/SpriteRenderer.h"
#include "platform/render/Display.h"
#include "platform/resources/Resources.h"
#include "platform/store/PreferenceStore.h"
#include "platform/components/Label.h"
#include "puzzle/LevelReader.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

using namespace platform;

namespace {

// The last (hardest) level of the expert pack: a 6 x 6 board.
puzzle::Level hardestShipped() {
  std::ifstream in(SLIDORA_SOURCE_DIR "/resources/slidora/4.txt");
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  std::string error;
  return *puzzle::readLevel(last, &error);
}

// A W x W board: the red block on the middle row and rows of three-cell
// blocks filling about half of the board, so the search meets many positions.
puzzle::Level crowded(int W) {
  puzzle::Level level;
  level.width = level.height = W;
  level.blocks.push_back({0, W / 2, 2, 1});
  for (int y = 0; y < W; y += 2) {
    if (y == W / 2 || y + 1 == W / 2) continue;
    for (int x = 0; x + 2 < W; x += 4) level.blocks.push_back({x, y, 3, 1});
  }
  level.exitX = W;
  level.exitY = W / 2;
  return level;
}

// The crowded board with its last column walled off: no solution, so the
// search runs into its budget. The slowest answer the line can give.
puzzle::Level walled(int W) {
  puzzle::Level level = crowded(W);
  for (int y = 0; y < W; y += 3) level.blocks.push_back({W - 1, y, 1, y + 3 <= W ? 3 : W - y});
  return level;
}

// 0: the hardest shipped 6 x 6 level; 1: a crowded 20 x 20 board; 2: the walled one.
void BM_SolverLineAnswer(benchmark::State& state) {
  const puzzle::Level level = state.range(0) == 0 ? hardestShipped() : state.range(0) == 1 ? crowded(20) : walled(20);
  state.SetLabel(state.range(0) == 0 ? "6x6 hardest shipped" : state.range(0) == 1 ? "20x20 crowded" : "20x20 walled");
  BackgroundSolver solver(LevelEditor::kSolverBudget);
  size_t visited = 0;
  for (auto _ : state) {
    solver.submit(level);
    std::optional<BackgroundSolver::Answer> answer;
    while (!answer) answer = solver.take(std::chrono::seconds(10));
    visited = answer->result.statesVisited;
  }
  state.counters["positions"] = double(visited);
}
BENCHMARK(BM_SolverLineAnswer)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

struct EditorScene {
  EditorScene() {
    Resources::setRoot(SLIDORA_SOURCE_DIR "/resources");
    PreferenceStore::openShared(std::filesystem::temp_directory_path() / "slidora-bench-store");
    engine.loadSceneNow("LevelEditor", *Resources::loadJson("scenes/LevelEditor"));
    engine.runFrame();
    editor = engine.find("Canvas")->getComponent<LevelEditor>();
  }
  // Lays the crowded W x W level out on the editor board as placed blocks.
  void fill(int W, bool wall = false) {
    editor->txtSize->text = std::to_string(W);
    editor->clearAll();
    engine.runFrame();
    const Vec2 cell = editor->cellSize();
    const Vec3 corner = editor->boardCorner();
    for (const puzzle::Block& b : (wall ? walled(W) : crowded(W)).blocks) {
      const std::string type = b.w == 3 ? "4" : b.h == 3 ? "5" : b.h == 2 ? "3" : (b.x == 0 && b.y == W / 2 ? "1" : "2");
      GameObject* palette = engine.find("blocks" + type);
      GameObject* copy = engine.instantiate(*palette, editor->container.get());
      copy->setName("new_blocks" + type);
      const Vec2 drawn = copy->getComponent<SpriteRenderer>()->boundsSize();
      const Vec3 s = copy->localScale();
      copy->setLocalScale({s.x * float(b.w) * cell.x / drawn.x, s.y * float(b.h) * cell.y / drawn.y, s.z});
      copy->setPosition(corner + Vec3{float(b.x) * cell.x, float(b.y) * cell.y, 0});
    }
  }
  Engine engine;
  LevelEditor* editor = nullptr;
};

// One release's work on the main thread: the export and the hand-over to the
// solver, including the wait of at most a few milliseconds for its answer.
void BM_ReleaseOnMainThread(benchmark::State& state) {
  EditorScene scene;
  scene.fill(int(state.range(0)), state.range(0) == 20);
  for (auto _ : state) scene.editor->recordData(false);
}
BENCHMARK(BM_ReleaseOnMainThread)->Arg(6)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

// A drawn frame of the editor while the worker searches a 20 x 20 board.
void BM_DrawnFrameWhileSolving(benchmark::State& state) {
  auto display = render::Display::createHeadless();
  Services::display = display.get();
  EditorScene scene;
  Presenter presenter(*display);
  scene.engine.hooks().draw = [&] { presenter.draw(); };
  scene.fill(20, true);
  scene.editor->recordData(false);
  for (auto _ : state) {
    if (scene.editor->txtSolve->text != "Solving…") {
      state.PauseTiming();
      scene.editor->recordData(false);  // keep the worker busy
      state.ResumeTiming();
    }
    scene.engine.runFrame();
  }
  Services::display = nullptr;
}
BENCHMARK(BM_DrawnFrameWhileSolving)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
