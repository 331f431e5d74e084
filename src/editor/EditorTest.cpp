#include "editor/EditorTest.h"

#include "board/BlockOnMouseDrag.h"
#include "board/BlockTypes.h"
#include "board/Slidora.h"
#include "board/SlidoraData.h"
#include "editor/LevelEditor.h"
#include "editor/TestGame.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/components/Label.h"
#include "services/Localization.h"
#include "state/GameData.h"
#include "manager/GameManager.h"

#include <cmath>
#include <string>

using namespace platform;

namespace {

// The shown solution may search a little longer than the solver line: the
// designer asked for it and waits for it.
constexpr std::chrono::microseconds kSolutionWithinFrame{4000};

// The block of the test board whose lowest-left cell is (x, y).
GameObject* blockWithCorner(const slidora* board, int32_t x, int32_t y) {
  GameObject* container = board ? board->gridContainer.get() : nullptr;
  if (!container) return nullptr;
  for (const auto& child : container->children()) {
    const auto* drag = child->getComponent<BlockOnMouseDrag>();
    if (!drag || !drag->canMove || child->destroyed()) continue;
    int32_t cx = 0, cy = 0;
    BlockOnMouseDrag::cellOf(child->position(), cx, cy);
    if (cx == x && cy == y) return child.get();
  }
  return nullptr;
}

}  // namespace

slidora* EditorTest::board() const {
  GameObject* object = Engine::current().find("slidora");
  return object ? object->getComponent<slidora>() : nullptr;
}

void EditorTest::onEnable() {
  GameManager::getInstance().init();
  GameData& game = GameData::getInstance();
  game.isLock = false;
  game.isWin = false;
  stopSolution();
  slidora* script = board();
  if (!script) {
    log::error("editor: the test root has no \"slidora\" board");
    return;
  }
  script->clear(false);
  game.isTesting = true;
  script->init();
  if (GameObject* cube = Engine::current().find("testCube"))
    if (auto* marker = cube->getComponent<TestGame>()) marker->showUnsolved();
}

void EditorTest::onDisable() {
  stopSolution();
  if (slidora* script = board()) script->clear(false);
  GameData::getInstance().isLock = false;
}

void EditorTest::win() {
  GameData::getInstance().isWin = true;
  log::info("test level solved");
}

std::optional<puzzle::Level> EditorTest::boardAsLevel() const {
  const GameData& game = GameData::getInstance();
  const slidora* script = board();
  GameObject* container = script ? script->gridContainer.get() : nullptr;
  if (!container) return std::nullopt;
  puzzle::Level level;
  level.width = game.blockSizex;
  level.height = game.blockSizey;
  level.exitX = int(std::lround(game.exitPos.x));
  level.exitY = int(std::lround(game.exitPos.y));
  bool red = false;
  for (const auto& child : container->children()) {
    const auto* drag = child->getComponent<BlockOnMouseDrag>();
    if (!drag || child->destroyed()) continue;
    const int32_t type = drag->type;
    if (type == BlockTypes::red && !drag->canMove) return std::nullopt;  // it has left already
    int32_t x = 0, y = 0;
    BlockOnMouseDrag::cellOf(child->position(), x, y);
    const BlockTypes::Size size = BlockTypes::sizeOf(type);
    const puzzle::Block block{x, y, size.w, size.h};
    if (type == BlockTypes::red) {
      level.blocks.insert(level.blocks.begin(), block);
      red = true;
    } else {
      level.blocks.push_back(block);
    }
  }
  if (!red) return std::nullopt;
  return level;
}

void EditorTest::setSolutionCaption(const std::string& key) {
  if (GameObject* button = Engine::current().find("btnSolution"))
    if (Label* label = Label::firstOn(button)) label->text = Localization::Get(key);
}

void EditorTest::setSolutionCaption(std::string text, size_t positions) {
  const size_t at = text.find("{n}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(positions));
  if (GameObject* button = Engine::current().find("btnSolution"))
    if (Label* label = Label::firstOn(button)) label->text = text;
}

void EditorTest::showSolution() {
  if (playing_ || waiting_) return;
  GameData& game = GameData::getInstance();
  if (game.isLock) return;  // the red block is on its way out
  const std::optional<puzzle::Level> level = boardAsLevel();
  if (!level) {
    log::info("editor: no solution to show: the test board is not in play");
    return;
  }
  if (!solver_) solver_ = std::make_unique<BackgroundSolver>(LevelEditor::kSolverBudget);
  solver_->submit(*level);
  // The board waits for its solution as it stands: a block moved meanwhile
  // would make the answer play on another board.
  game.isLock = true;
  waiting_ = true;
  setSolutionCaption("editorSolving");
  update();
}

void EditorTest::update() {
  if (!waiting_ || !solver_) return;
  std::optional<BackgroundSolver::Answer> answer = solver_->take(kSolutionWithinFrame);
  if (!answer) return;
  waiting_ = false;
  GameData::getInstance().isLock = false;
  setSolutionCaption("editorShowSolution");
  const puzzle::SolveResult& result = answer->result;
  if (result.status == puzzle::SolveStatus::TooManyStates || result.status == puzzle::SolveStatus::OutOfMemory) {
    // The search stopped at its budget: that is no proof that none exists.
    log::info("editor: no solution to show: the search gave up after {} positions", result.statesVisited);
    setSolutionCaption(Localization::Get("editorSolveGaveUp"), result.statesVisited);
    return;
  }
  if (result.status != puzzle::SolveStatus::Solved) {
    log::info("editor: the test board has no solution to show");
    setSolutionCaption("editorNoSolution");
    return;
  }
  log::info("editor: showing a solution of {} moves", result.moves);
  startRoutine(playSteps(result.steps));
}

void EditorTest::stopSolution() {
  ++playback_;
  if (solver_) solver_->invalidate();
  if (playing_ || waiting_) GameData::getInstance().isLock = false;
  waiting_ = false;
  playing_ = false;
  setSolutionCaption("editorShowSolution");
}

Routine EditorTest::playSteps(std::vector<puzzle::Step> steps) {
  const uint64_t run = ++playback_;
  playing_ = true;
  GameData& game = GameData::getInstance();
  for (size_t i = 0; i < steps.size(); ++i) {
    const puzzle::Step step = steps[i];
    GameObject* block = blockWithCorner(board(), step.x, step.y);
    auto* drag = block ? block->getComponent<BlockOnMouseDrag>() : nullptr;
    if (!drag) {
      log::warn("editor: the shown solution finds no block at ({}, {}); it stops", step.x, step.y);
      break;
    }
    // The move goes through the block's own move steps, so the grid frees
    // and marks its cells and the exit test runs as for a finger; a press of
    // the player meanwhile, ignored under the lock, cannot cancel it.
    game.isLock = true;  // the player's fingers wait while the solution plays
    drag->beginMove();
    const int axis = drag->movesAlongX() ? 0 : 1;
    const Vec3 from = block->position();
    const float target = (axis == 0 ? from.x : from.y) + float(step.d) * game.tileWidth;
    Ref<GameObject> alive = block->ref();
    Engine::current().tweens().moveWorldAxis(*block, axis, target, kMoveSeconds).ease(Ease::OutExpo);
    co_await WaitForSeconds{kMoveSeconds};
    if (run != playback_) co_return;  // stopped, or a newer playback runs
    if (!alive) {
      // The block went with its board: nothing is left to play.
      playing_ = false;
      co_return;
    }
    drag->finishMove();
    if (i + 1 < steps.size()) {
      co_await WaitForSeconds{kPauseSeconds};
      if (run != playback_) co_return;
    }
  }
  playing_ = false;
  if (!game.isWin && run == playback_) {
    // Unless the red block is leaving (which keeps the lock), the board is the player's again.
    bool leaving = false;
    const slidora* script = board();
    if (GameObject* container = script ? script->gridContainer.get() : nullptr)
      for (const auto& child : container->children())
        if (const auto* drag = child->getComponent<BlockOnMouseDrag>(); drag && !drag->canMove) leaving = true;
    if (!leaving) game.isLock = false;
  }
}

void registerEditorTest() {
  platform::registerType<EditorTest>("EditorTest", [](auto& t) {
    t.op("win", &EditorTest::win);
    t.op("showSolution", &EditorTest::showSolution);
  });
}
