#pragma once
// The moves made on the board since the level was laid out: how many there
// are (the player's count) and which of them can still be taken back. A move
// is one release that leaves a block on other cells than at its press.
//
// The count and the undo list part ways at a hint: a hint's removal is no
// move and cannot be undone, and the moves before it can no longer be taken
// back either (the removed block may have stood in their way), while the
// count of moves made stays.
#include "platform/GameObject.h"
#include "platform/Ref.h"

#include <cstdint>
#include <optional>
#include <vector>

struct BoardMove {
  platform::Ref<platform::GameObject> block;
  int32_t type = 0;              // block type code 1 to 5
  int32_t fromX = 0, fromY = 0;  // lowest-left cell at the press
  int32_t toX = 0, toY = 0;      // lowest-left cell at the release
};

class MoveHistory {
 public:
  // A new level: no moves made, nothing to take back.
  void reset() {
    count_ = 0;
    undoable_.clear();
    hinted_ = false;
  }
  void record(BoardMove move) {
    ++count_;
    undoable_.push_back(std::move(move));
  }
  // A move that carries on the last one (the same block slid on by the
  // keyboard, one cell a press) joins it: one move in the count and one
  // undo. Back where that move began, it is no move at all. Anything else
  // is recorded as a new move.
  void extend(BoardMove move) {
    if (undoable_.empty()) return record(std::move(move));
    BoardMove& last = undoable_.back();
    if (last.block.get() != move.block.get() || !last.block.get() || last.toX != move.fromX || last.toY != move.fromY)
      return record(std::move(move));
    last.toX = move.toX;
    last.toY = move.toY;
    if (last.toX == last.fromX && last.toY == last.fromY) {
      undoable_.pop_back();
      if (count_ > 0) --count_;
    }
  }
  // The last move that can still be taken back, removed from the list and
  // from the count; nothing when there is none.
  std::optional<BoardMove> takeBack() {
    if (undoable_.empty()) return std::nullopt;
    BoardMove last = std::move(undoable_.back());
    undoable_.pop_back();
    if (count_ > 0) --count_;
    return last;
  }
  // Nothing made so far can be taken back any more; the count stays.
  void forgetUndo() { undoable_.clear(); }
  // A hint removed a block: a win from here is no win in the fewest moves,
  // however few moves it took.
  void markHinted() { hinted_ = true; }
  bool hinted() const { return hinted_; }

  int32_t count() const { return count_; }
  bool canUndo() const { return !undoable_.empty(); }

 private:
  int32_t count_ = 0;
  std::vector<BoardMove> undoable_;
  bool hinted_ = false;
};
