/*
 * Lays out the current level and keeps its move history. A layout request goes from init to the
 * initGame routine, which waits for the end of the frame and for any level still in preparation,
 * then calls buildBoard. That obtains the record, lets LevelReader put the geometry into GameData,
 * and for each piece marks the occupancy grid and creates a scaled block object. Moves reported
 * later go through the history and are announced to the board listener; undo reverses the last one
 * in both the grid and the scene.
 */
#include "board/Slidora.h"

#include "board/BlockOnMouseDrag.h"
#include "state/Datas.h"
#include "board/LevelReader.h"
#include "board/SlidoraData.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/components/RectTransform.h"
#include "platform/components/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "state/BoardListener.h"
#include "state/GameData.h"
#include "state/MadeLevels.h"
#include "manager/GameManager.h"

#include <string>

using namespace platform;

namespace {

// A template instance under `parent`, or nullptr (logged) when the template
// is missing or is not an object template.
GameObject* instantiateTemplate(const std::string& path, GameObject& parent) {
  const std::optional<Json> data = Resources::loadJson(path);
  if (!data || !data->isObject()) {
    log::error("board: template \"{}\" is missing or not an object template", path);
    return nullptr;
  }
  return Engine::current().instantiate(*data, &parent, "template " + path);
}

}  // namespace

void slidora::start() { GameManager::getInstance().init(); }

void slidora::init() {
  for (const auto& child : gameObject().children()) Engine::current().destroy(*child);
  startRoutine("initGame");
}

Routine slidora::initGame() {
  co_await WaitForEndOfFrame{};
  // A daily or endless level may still be in preparation: the board waits
  // for it, and gives up when the game screen has moved on to another level
  // (or been asked to lay out again) meanwhile.
  MadeLevels& made = MadeLevels::get();
  if (!GameData::getInstance().isTesting && made.playing()) {
    const LevelRequest request = made.request();
    // Each wait remembers its own number. If a second layout request starts waiting, the counter
    // goes from 1 to 2, and the first routine finds 1 != 2 on resuming and ends, so the two do not
    // both build.
    const uint64_t build = ++madeBuilds_;
    while (made.state() == LevelPreparer::State::Preparing) {
      LevelPreparer::get().pump(12000);  // the player waits: more of the frame
      co_await WaitForEndOfFrame{};
      // Tested after every wait, because the level or the request may have changed while the
      // routine was suspended. The copy in request is what makes that change visible.
      if (build != madeBuilds_ || !made.playing() || !(made.request() == request)) co_return;
    }
  }
  buildBoard();
}

void slidora::clear(bool restart) {
  if (GameObject* container = gridContainer.get()) Engine::current().destroyImmediate(*container);
  // CellGrid draws only while this reference is set, so resetting it also hides the cell tiles
  // until the next build.
  gridContainer.reset();
  // The count restarts with the board; a board taken away for good leaves
  // no level whose minimum could be shown.
  history.reset();
  // Has to precede the announcement, so that the listener receives 0 moves and no minimum when the
  // board is removed for good.
  if (!restart) minMoves = 0;
  announceMoves();
  if (restart) init();
}

// The level number only names the record in log lines; the content comes from levelData, which
// buildBoard fills beforehand unless a test record replaces it.
LevelEntity slidora::getPuzzle(int32_t) {
  return LevelReader::getPuzzle(
      levelData, Datas::packPath("slidora") + " level " + std::to_string(GameData::getInstance().cLevel));
}

void slidora::buildBoard() {
  Engine& engine = Engine::current();
  GameData& game = GameData::getInstance();
  SlidoraData& grid = SlidoraData::getInstance();

  const std::vector<std::string> lines = Datas().getData("slidora");

  GameObject* original = engine.find("gridContainerori");
  if (!original) {
    log::error("board: the scene has no \"gridContainerori\"; nothing is built");
    return;
  }
  GameObject* container = engine.instantiate(*original, original->parent());
  container->setName("gridContainer");
  // Stored before the steps that can fail, so clear can still remove a partly built board.
  gridContainer = container->ref();

  GameObject* frame = engine.find("chessboard");
  blockframe = frame ? frame->ref() : Ref<GameObject>();
  GameObject* holder = gameObject().parent() ? gameObject().parent() : &gameObject();
  game.cameraOffset = holder->position();
  game.boardHolder = holder->ref();

  if (const RectTransform* rect = frame ? frame->getComponent<RectTransform>() : nullptr) {
    const auto c = rect->localCorners();  // lower-left, upper-left, upper-right, lower-right
    // The unscaled size from opposite corners; the frame's local scale is applied later, when the
    // cell width is computed.
    grid.frameW = c[2].x - c[0].x;
    grid.frameH = c[2].y - c[0].y;
  } else {
    frame = engine.find("Roundsquare");
    blockframe = frame ? frame->ref() : Ref<GameObject>();
    const SpriteRenderer* sprite = frame ? frame->getComponent<SpriteRenderer>() : nullptr;
    if (!sprite) {
      log::error("board: neither \"chessboard\" nor \"Roundsquare\" can be measured; nothing is built");
      return;
    }
    grid.frameW = sprite->spriteSize().x;
    grid.frameH = sprite->spriteSize().y;
  }

  // A test record needs no loading here, since LevelReader substitutes it. Otherwise the record
  // comes from the prepared level or from the pack.
  if (!game.isTesting && MadeLevels::get().playing()) {
    std::optional<Json> record = MadeLevels::get().takeRecord();
    if (!record) {
      log::error("board: the daily or endless level could not be made; nothing is built");
      return;
    }
    levelData = *record;
  } else if (!game.isTesting) {
    std::optional<Json> record = Datas::readRecord(lines, game.cLevel, Datas::packPath("slidora"));
    if (!record) return;  // logged: the level is not in the pack
    levelData = *record;
  }
  const LevelEntity level = getPuzzle(game.cLevel);
  grid.resetBlocks();
  history.reset();
  minMoves = level.minMoves;

  // Valid only after getPuzzle above, which writes both sizes.
  const int32_t W = game.blockSizex, H = game.blockSizey;
  float D = 1;
  for (size_t i = 0; i < level.pieces.size(); ++i) {
    const Piece& piece = level.pieces[i];
    // Gives the same type the reader found, because the piece list keeps the record's indices.
    const int32_t type = BlockTypes::typeOf(piece._w, piece._h, i);
    if (!grid.setBlockState(type, piece._x, piece._y, 1)) {
      log::error("board: block {} reaches off the board; the build stops there", i);
      return;
    }
    const std::string path = "slidora/sprite/blocks" + std::to_string(type);
    GameObject* block = instantiateTemplate(path, *container);
    if (!block) return;  // its cells stay marked
    block->setName(std::to_string(type));
    BlockOnMouseDrag& drag = block->addComponent<BlockOnMouseDrag>();
    drag.board = refAs<slidora>();
    drag.type = type;

    const SpriteRenderer* sprite = block->getComponent<SpriteRenderer>();
    const float S = sprite ? sprite->spriteSize().x : 0;
    const int32_t m = myGridWidth[size_t(type - 1)];
    // The width of one cell: a frame 6 units wide at scale 1 gives 1 unit per cell on a board of 6
    // columns.
    const float C = W > 0 ? grid.frameW * blockframe->localScale().x / float(W) : 0;
    if (S <= 0 || C <= 0) {
      log::error("board: block template \"{}\" or the frame has no size; the build stops there", path);
      return;
    }
    // The factor by which the sprite is too large. A sprite 4 units wide covering 2 cells of 1
    // unit gives 4 / (1 * 2) = 2, so the block is halved. Vertical blocks use m = 1, as only their
    // width is measured.
    D = S / (C * float(m));
    block->setLocalScale(block->localScale() / D);
    // Read after the rescale, because the tile width is taken from the block's resulting size.
    game.tileWidth = sprite->boundsSize().x / float(m);
    // The board is centred on cameraOffset: with tiles of 1 unit, a 6 x 6 board starts 3 units
    // left of and below it. A piece at (2, 1) is then placed 2 right and 1 up from that corner.
    game.startPos = game.cameraOffset - Vec3{game.tileWidth * float(W) / 2, game.tileWidth * float(H) / 2, 0};
    block->setPosition(Vec3{float(piece._x) * game.tileWidth, float(piece._y) * game.tileWidth, 0} + game.startPos);
  }

  if (GameObject* exit = instantiateTemplate("slidora/sprite/exitarea", *container)) {
    // D is left over from the last block built, or 1 when the level has no blocks.
    exit->setLocalScale(exit->localScale() / D);
    // exitPos counts cells, so x = 6 on a board 6 wide lands just past its right edge.
    exit->setPosition(game.exitPos * game.tileWidth + game.startPos);
  }
  log::info("board built: {} x {}, {} blocks", W, H, level.pieces.size());
  // Reached only when every piece was built; the early returns above skip both notifications.
  if (BoardListener* controller = BoardListener::of(game.main)) controller->levelStarted();
  announceMoves();
}

void slidora::announceMoves() const {
  if (BoardListener* controller = BoardListener::of(GameData::getInstance().main))
    controller->movesChanged(history.count(), minMoves);
}

void slidora::moveMade(BoardMove move) {
  history.record(std::move(move));
  announceMoves();
}

void slidora::moveContinued(BoardMove move) {
  history.extend(std::move(move));
  announceMoves();
}

void slidora::forgetUndo() {
  history.forgetUndo();
  history.markHinted();
  announceMoves();
}

bool slidora::undo() {
  GameData& game = GameData::getInstance();
  if (game.isLock || game.isWin || !history.canUndo()) return false;
  const BoardMove move = *history.takeBack();
  GameObject* block = move.block.get();
  // The move has already left the history and the count, so the new count is announced although
  // the result is false.
  if (!block) {  // gone with its board; nothing on the board to put back
    announceMoves();
    return false;
  }
  SlidoraData& grid = SlidoraData::getInstance();
  // Clear first, then mark, because the two footprints can overlap. For a type 4 block moved from
  // x = 0 to x = 1, clearing cells 1 to 3 last would wipe cells 1 and 2 of the restored 0 to 2.
  grid.setBlockState(move.type, move.toX, move.toY, 0);
  grid.setBlockState(move.type, move.fromX, move.fromY, 1);

  // The block slides back to its cell of before the move, replacing what is
  // left of its snap. Input stays locked for the slide, so that no press
  // reads the block's cell while it is between two cells.
  Engine& engine = Engine::current();
  engine.tweens().cancel(*block);
  // Refreshes startPos before the target is computed from it, as the panel may have moved since
  // the last update.
  game.followBoard();
  const bool alongX = move.type == 1 || move.type == 2 || move.type == 4;
  // Only the sliding axis needs a target, since a move leaves the other coordinate unchanged. With
  // startPos.x = -3 and tiles of 1 unit, column 2 is at -1.
  const float target = alongX ? game.startPos.x + float(move.fromX) * game.tileWidth
                              : game.startPos.y + float(move.fromY) * game.tileWidth;
  engine.tweens().moveWorldAxis(*block, alongX ? 0 : 1, target, kUndoSeconds).ease(Ease::Linear);
  game.isLock = true;
  // The unlocking timer belongs to the board object, not the block, so cancelling the block's
  // tweens does not cancel the unlock. It runs as long as the slide.
  engine.tweens().value(&gameObject(), 0, 1, kUndoSeconds).ease(Ease::Linear).onComplete([] {
    GameData::getInstance().isLock = false;
  });
  log::info("move undone: block {} back to ({}, {})", move.type, move.fromX, move.fromY);
  announceMoves();
  return true;
}

void registerSlidora() {
  platform::registerType<slidora>("slidora", [](auto& t) {
    t.op("init", &slidora::init);
    t.op("clear", &slidora::clear);
    t.routine("initGame", &slidora::initGame);
  });
}
