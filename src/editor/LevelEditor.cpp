/*
 * Turns the blocks placed on the board into one level record and keeps the export field, the
 * solver line and the test play in step with it. recordData is the centre: it reads the
 * container's children by name and position, fills tempLevel or leaves it empty, writes the field
 * and calls askSolver. The solver's answer is shown within the same frame or fetched later by
 * update. play, copyLine and exitRow read tempLevel and take an empty one to mean that there is no
 * level. start has to run first, because it finds the scene objects, measures the frame and
 * creates the solver.
 */
#include "editor/LevelEditor.h"

#include "platform/Engine.h"
#include "platform/InputState.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/components/InputField.h"
#include "platform/components/Label.h"
#include "platform/components/RectTransform.h"
#include "puzzle/LevelReader.h"
#include "services/AdvertScreen.h"
#include "manager/GameManager.h"
#include "services/Localization.h"
#include "state/GameData.h"
#include "state/ScreenChanges.h"

#include <charconv>
#include <cmath>
#include <utility>

using namespace platform;

namespace {

// How long a change may wait, within its frame, for the solver's answer
// before the line shows "Solving…" and the answer is picked up later.
constexpr std::chrono::microseconds kAnswerWithinFrame{4000};

// Replaces the first "{n}" only and returns a text without one unchanged: "{n} moves" with 12
// becomes "12 moves".
std::string withNumber(std::string text, size_t n) {
  const size_t at = text.find("{n}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(n));
  return text;
}

}  // namespace

std::optional<EditorBlockKind> editorBlockKind(std::string_view name) {
  // Each entry holds type, cells across and cells up, so "new_blocks4" is type 4, three wide and
  // one high. Type 1 is the start block, from which recordData derives the exit.
  static constexpr std::pair<std::string_view, EditorBlockKind> kinds[] = {
      {"new_blocks1", {1, 2, 1}}, {"new_blocks2", {2, 2, 1}}, {"new_blocks3", {3, 1, 2}},
      {"new_blocks4", {4, 3, 1}}, {"new_blocks5", {5, 1, 3}},
  };
  for (const auto& [n, kind] : kinds)
    if (n == name) return kind;
  return std::nullopt;
}

void LevelEditor::start() {
  Engine& engine = Engine::current();
  // The editor's scene brings language tables of its own, which begin in the
  // first language: it shows the language the player chose, as the menus do.
  GameManager::getInstance().init();
  if (Localization* localization = Localization::Instance())
    localization->SetLanguage(GameData::getInstance().GetSystemLaguage());
  if (GameObject* o = engine.find("container")) container = o->ref();
  if (GameObject* o = engine.find("txtSize"))
    if (Label* label = Label::firstOn(o)) txtSize = label->refAs<Label>();
  // An empty label would not parse in sizeFromLabel, so it is given the smallest size before
  // resizeGrid reads it.
  if (Label* label = txtSize.get(); label && label->text.empty()) label->text = std::to_string(kMinSize);
  if (GameObject* o = engine.find("JsonField"))
    if (auto* field = o->getComponent<InputField>()) jsonField = field->refAs<InputField>();
  if (GameObject* o = engine.find("editorBoard")) chessBoard = o->ref();
  if (!txtSolve)
    if (GameObject* o = engine.find("txtSolve"))
      if (Label* label = Label::firstOn(o)) txtSolve = label->refAs<Label>();
  if (!container || !txtSize || !jsonField || !chessBoard)
    log::error("editor: the scene lacks \"container\", \"txtSize\", \"JsonField\" or \"editorBoard\"");
  measureBoard();
  ScreenChanges::get().enter(Screen::Editor, &gameObject(), true);
  // The banner's strip would cover the export line, Copy and "Show
  // solution" at the bottom edge: it stays off while the editor is open.
  services::AdvertBanner::setHeld(true);
  // The solver must exist before recordData runs, since askSolver returns at once without one and
  // the solver line would stay unset.
  solver_ = std::make_unique<BackgroundSolver>(kSolverBudget);
  resizeGrid();
  // Exports whatever the container already holds, now that the frame and the grid size are known.
  recordData(false);
}

// Without a RectTransform the frame keeps its size, 0 at first. cellOf then answers -1, and
// recordData refuses any placed block as outside the grid.
void LevelEditor::measureBoard() {
  const GameObject* board = chessBoard.get();
  const RectTransform* rect = board ? board->getComponent<RectTransform>() : nullptr;
  if (!rect) return;
  const auto corners = rect->worldCorners();  // lower-left, upper-left, upper-right, lower-right
  frameWidth = corners[2].x - corners[0].x;
  frameHeight = corners[2].y - corners[0].y;
}

Vec3 LevelEditor::boardCorner() const {
  const GameObject* board = chessBoard.get();
  if (!board) return {0, 0, 0};
  if (const auto* rect = board->getComponent<RectTransform>()) return rect->worldCorners()[0];
  return board->position();
}

Vec2 LevelEditor::cellSize() const {
  return {gridSizeX > 0 ? frameWidth / float(gridSizeX) : 0, gridSizeY > 0 ? frameHeight / float(gridSizeY) : 0};
}

// Scales the offset from the board's corner to cells and rounds it, so a block dropped slightly
// off a grid line snaps to the nearest one. On a frame 10 wide with 5 cells, an offset of 3 gives
// 1.5 and so column 2, while 5 gives 2.5 and also column 2. The result is not clamped; callers
// must check it against the grid.
void LevelEditor::cellOf(Vec3 world, int32_t& x, int32_t& y) const {
  const Vec3 corner = boardCorner();
  // nearbyint rounds halves to even in the default rounding mode.
  x = frameWidth > 0 ? int32_t(std::nearbyint((world.x - corner.x) / frameWidth * float(gridSizeX))) : -1;
  y = frameHeight > 0 ? int32_t(std::nearbyint((world.y - corner.y) / frameHeight * float(gridSizeY))) : -1;
}

int32_t LevelEditor::sizeFromLabel() const {
  const Label* label = txtSize.get();
  if (!label) return gridSizeX;
  int32_t n = 0;
  const char* begin = label->text.data();
  const char* end = begin + label->text.size();
  const auto [stop, error] = std::from_chars(begin, end, n);
  // The whole text has to be a number in range: from_chars stops early at "12a", fails on a
  // leading space, and 21 is too large. In each case the current size is kept.
  if (error != std::errc() || stop != end || n < kMinSize || n > kMaxSize) {
    log::error("editor: the size label reads \"{}\", not a size from {} to {}; the size stays {}", label->text,
               kMinSize, kMaxSize, gridSizeX);
    return gridSizeX;
  }
  return n;
}

void LevelEditor::resizeGrid() {
  gridSizeX = gridSizeY = sizeFromLabel();
  // Every mark is lost here, whatever blocks still stand on the board, which is why plus and Minus
  // clear the blocks before they change the size.
  occupied.assign(size_t(gridSizeX), std::vector<int32_t>(size_t(gridSizeY), 0));
}

void LevelEditor::plus() {
  // An unreadable label counts from the current grid: with a grid of 7, the label becomes "8".
  const int32_t n = sizeFromLabel();
  Label* label = txtSize.get();
  if (!label || n >= kMaxSize) return;
  // Clearing comes before the label changes, so the old blocks are never measured against the new
  // cell size. clearAll also sets the grid up, but from the old label, hence the second resizeGrid
  // below.
  clearAll();
  label->text = std::to_string(n + 1);
  resizeGrid();
}

void LevelEditor::Minus() {
  const int32_t n = sizeFromLabel();
  Label* label = txtSize.get();
  if (!label || n <= kMinSize) return;
  clearAll();
  label->text = std::to_string(n - 1);
  resizeGrid();
}

void LevelEditor::clearAll() {
  if (GameObject* holder = container.get())
    for (const auto& child : holder->children()) Engine::current().destroy(*child);
  newPickUp.reset();
  resizeGrid();
  // Forcing the record drops the old level, puts kNoLevel in the field and makes askSolver abandon
  // a search for the cleared board.
  recordData(true);
}

void LevelEditor::save() {}
void LevelEditor::load() {}

void LevelEditor::recordData(bool isForce) {
  // Dropped first, so that a failed export cannot leave the previous level behind for play or
  // copyLine.
  tempLevel.reset();
  GameObject* holder = container.get();
  bool error = !holder || holder->childCount() == 0;

  Json::Tree blocks = Json::Tree::array();
  Json::Tree exit = Json::Tree::object();
  int64_t startIndex = -1;
  if (holder) {
    for (const auto& child : holder->children()) {
      // clearAll calls this right after destroying the blocks, and such children can still be in
      // the list; they must not be exported.
      if (child->destroyed()) continue;
      const std::optional<EditorBlockKind> kind = editorBlockKind(child->name());
      if (!kind) {
        log::warn("editor: \"{}\" in the container is no block; it is not exported", child->name());
        continue;
      }
      int32_t x = 0, y = 0;
      cellOf(child->position(), x, y);
      // One block whose corner cell lies outside 0 to size - 1 voids the whole export. It is still
      // added to the list, but the list is discarded further down.
      if (x < 0 || y < 0 || x >= gridSizeX || y >= gridSizeY) error = true;
      if (kind->type == 1) {
        exit = Json::Tree::object();
        // The exit lies one column past the right edge, in the start block's row: on a grid of 6
        // with the start block in row 2 it is (6, 2). Should there be several start blocks, the
        // last one visited sets both the exit and startIndex.
        exit["x"] = gridSizeX;
        exit["y"] = y;
        // Taken before the block is appended, so it is the index the block is about to get. With
        // two blocks ahead of it the value is 2, and entries 0 and 2 are swapped after the loop; 0
        // needs no swap and -1 means that no start block was found.
        startIndex = int64_t(blocks.size());
      }
      Json::Tree block = Json::Tree::object();
      block["x"] = x;
      block["y"] = y;
      block["w"] = kind->w;
      block["h"] = kind->h;
      blocks.push_back(std::move(block));
    }
  }
  // The start block always comes first; the block it replaces takes its place.
  if (startIndex > 0) std::swap(blocks[0], blocks[size_t(startIndex)]);

  Json::Tree level = Json::Tree::object();
  level["b"] = std::move(blocks);
  level["e"] = std::move(exit);
  level["w"] = gridSizeX;
  level["h"] = gridSizeY;

  // tempLevel is filled only when there is a start block, no error and no forced reset. The
  // field's text and tempLevel therefore change together.
  if (startIndex < 0 || error || isForce) {
    if (InputField* field = jsonField.get()) field->setText(kNoLevel);
  } else {
    tempLevel = Json(std::move(level));
    if (InputField* field = jsonField.get()) field->setText(tempLevel->dump());
  }
  askSolver();
}

int32_t LevelEditor::exitRow() const { return tempLevel ? (*tempLevel)["e"]["y"].asInt() : -1; }

void LevelEditor::setSolveText(const std::string& text) {
  if (Label* label = txtSolve.get()) label->text = text;
}

// Runs at the end of every recordData. Both early exits with a solver invalidate it and clear
// waiting_, so update does not show an answer for a board that has since changed.
void LevelEditor::askSolver() {
  if (!solver_) return;
  if (!tempLevel) {
    solver_->invalidate();
    waiting_ = false;
    setSolveText(Localization::Get("editorNoLevel"));
    return;
  }
  std::string problem;
  const std::optional<puzzle::Level> level = puzzle::levelFromJson(tempLevel->tree(), &problem);
  if (!level) {
    // The export is built from placed blocks, so this means a fault of the editor.
    log::error("editor: the export cannot be read back as a level: {}", problem);
    solver_->invalidate();
    waiting_ = false;
    setSolveText(Localization::Get("editorNoSolution"));
    return;
  }
  solver_->submit(*level);
  // Set before the wait below because showAnswer clears it; set afterwards, it would stay true
  // although the answer had already been shown.
  waiting_ = true;
  if (std::optional<BackgroundSolver::Answer> answer = solver_->take(kAnswerWithinFrame)) {
    showAnswer(*answer);
  } else {
    setSolveText(Localization::Get("editorSolving"));
  }
}

void LevelEditor::showAnswer(const BackgroundSolver::Answer& answer) {
  waiting_ = false;
  const puzzle::SolveResult& result = answer.result;
  // Dividing by 1000 gives the milliseconds for the log, so a count of 2500 is printed as 2.50 ms.
  const double ms = double(answer.took.count()) / 1000.0;
  switch (result.status) {
    case puzzle::SolveStatus::Solved:
      setSolveText(result.moves == 1 ? Localization::Get("editorSolvableOne")
                                     : withNumber(Localization::Get("editorSolvable"), size_t(result.moves)));
      log::info("solver line: solvable, minimum {} ({} x {}, {} positions, {:.2f} ms)", result.moves, gridSizeX,
                gridSizeY, result.statesVisited, ms);
      break;
    case puzzle::SolveStatus::NoSolution:
    case puzzle::SolveStatus::BeyondLimit:
      setSolveText(Localization::Get("editorNoSolution"));
      log::info("solver line: no solution ({} x {}, {} positions, {:.2f} ms)", gridSizeX, gridSizeY,
                result.statesVisited, ms);
      break;
    case puzzle::SolveStatus::TooManyStates:
    case puzzle::SolveStatus::OutOfMemory:  // only with a shared memory budget, which the editor does not use
      setSolveText(withNumber(Localization::Get("editorSolveGaveUp"), result.statesVisited));
      log::info("solver line: gave up after {} positions ({} x {}, {:.2f} ms)", result.statesVisited, gridSizeX,
                gridSizeY, ms);
      break;
    case puzzle::SolveStatus::InvalidLevel:
      log::error("editor: the solver refuses the export: {}", result.error);
      setSolveText(Localization::Get("editorNoSolution"));
      break;
  }
}

void LevelEditor::update() {
  // Fetches the answer that askSolver did not get within its frame. waiting_ keeps the solver from
  // being polled when no answer is due.
  if (waiting_ && solver_)
    if (std::optional<BackgroundSolver::Answer> answer = solver_->take()) showAnswer(*answer);
  // Behind a full-screen advert the key is the advert's.
  if (InputState::backKeyDown() && !services::AdvertScreen::isOpen()) backToMenu();
}

void LevelEditor::play() {
  GameData& game = GameData::getInstance();
  if (isTesting) {
    if (!tempLevel) {
      log::info("editor: nothing to test: {}", kNoLevel);
      return;
    }
    // The level is handed over before the test root is activated, because showing that root makes
    // EditorTest rebuild its board from testData at once.
    game.isTesting = true;
    game.testData = *tempLevel;
    if (GameObject* editor = editorScene.get()) editor->setActive(false);
    if (GameObject* test = testScene.get()) test->setActive(true);
    if (Label* caption = playText.get()) caption->text = "edit";
    isTesting = false;
    log::info("editor: test play of {}", tempLevel->dump());
  } else {
    if (GameObject* test = testScene.get()) test->setActive(false);
    if (GameObject* editor = editorScene.get()) editor->setActive(true);
    if (Label* caption = playText.get()) caption->text = "play";
    isTesting = true;
    log::info("editor: back to editing");
  }
}

void LevelEditor::copyLine() {
  InputField* field = jsonField.get();
  if (!field) return;
  // Without a level the field holds the kNoLevel sentence, which must not reach the clipboard as
  // if it were an export line.
  if (!tempLevel) {
    log::info("editor: nothing to copy: {}", kNoLevel);
    return;
  }
  field->selectAll();
  if (field->copy()) log::info("editor: export line copied to the clipboard");
}

void LevelEditor::backToMenu() {
  Engine& engine = Engine::current();
  if (!engine.isInSceneList("MainMenu")) {
    log::warn("editor: the scene \"MainMenu\" is not in this build; the editor stays open");
    return;
  }
  // A press during a running screen change is dropped, so the menu is not loaded on top of it.
  if (ScreenChanges::get().changing()) return;
  engine.loadScene("MainMenu");
}

void LevelEditor::onDestroy() {
  // Leaving the editor ends every test play: the board must read the level
  // packs again, not the edited level.
  GameData& game = GameData::getInstance();
  game.isTesting = false;
  game.testData = Json();
  game.isLock = false;
  // Pairs with the hold taken in start; without it the banner would stay off after the editor has
  // closed.
  services::AdvertBanner::setHeld(false);
}

// Of the fields registered here only txtSolve has a fallback search by name in start. play skips
// whichever of the other three is unset.
void registerLevelEditor() {
  platform::registerType<LevelEditor>("LevelEditor", [](auto& t) {
    t.field("editorScene", &LevelEditor::editorScene);
    t.field("testScene", &LevelEditor::testScene);
    t.field("playText", &LevelEditor::playText);
    t.field("txtSolve", &LevelEditor::txtSolve);
    t.op("plus", &LevelEditor::plus);
    t.op("Minus", &LevelEditor::Minus);
    t.op("clearAll", &LevelEditor::clearAll);
    t.op("play", &LevelEditor::play);
    t.op("save", &LevelEditor::save);
    t.op("load", &LevelEditor::load);
    t.op("recordData", &LevelEditor::recordData);
    t.op("copyLine", &LevelEditor::copyLine);
    t.op("backToMenu", &LevelEditor::backToMenu);
  });
}
