#include "puzzle/CompactSpace.h"

#include <algorithm>
#include <bit>

namespace puzzle::detail {
namespace {

constexpr int kFourPerWord = 4;

int fieldBits(int maxPos) { return maxPos <= 0 ? 0 : int(std::bit_width(unsigned(maxPos))); }

int wordsFor(int maxPos) { return (maxPos + kFourPerWord - 1) / kFourPerWord; }

// Cell bit of the lane cell at `along` (x of a horizontal block, y of a vertical one).
uint64_t laneCell(const Board& board, const Lane& lane, int along) {
  const int x = lane.vertical ? lane.fixed : along;
  const int y = lane.vertical ? along : lane.fixed;
  return uint64_t(1) << (y * board.width() + x);
}

uint64_t laneCells(const Board& board, const Lane& lane, int from, int to) {
  uint64_t cells = 0;
  for (int along = from; along < to; ++along) cells |= laneCell(board, lane, along);
  return cells;
}

// Four slide numbers from `first` on, 16 bits each, lowest first.
uint64_t fourFrom(uint64_t first) {
  uint64_t packed = 0;
  for (int k = 0; k < kFourPerWord; ++k) packed |= ((first + uint64_t(k)) & 0xffff) << (16 * k);
  return packed;
}

}  // namespace

bool CompactSpace::fits(const Board& board) {
  if (board.width() * board.height() > 64) return false;
  int bits = 0;
  size_t slides = 0;
  size_t mostSlides = 0;
  int mostWords = 0;
  for (const Lane& lane : board.lanes()) {
    bits += fieldBits(lane.maxPos);
    slides += size_t(lane.maxPos + 1) * size_t(lane.maxPos);
    mostSlides += size_t(lane.maxPos);
    mostWords = std::max(mostWords, wordsFor(lane.maxPos));
  }
  // Slide numbers are 16 bits, and the packed stores may count a few past the last.
  return bits <= 63 && slides + size_t(kFourPerWord * mostWords) <= 0xffff &&
         mostSlides + size_t(kFourPerWord * mostWords) <= kSlideRoom;
}

CompactSpace::CompactSpace(const Board& board) {
  const int width = board.width();
  const auto& lanes = board.lanes();
  // Column and row of every bit, so the tables below need no division.
  uint8_t columnOf[64];
  uint8_t rowOf[64];
  for (int cell = 0; cell < 64; ++cell) {
    columnOf[cell] = uint8_t(cell % width);
    rowOf[cell] = uint8_t(cell / width);
  }
  blockMover_.assign(lanes.size(), -1);
  std::vector<size_t> firstSpot;  // of each mover
  int shift = 0;
  for (size_t i = 0; i < lanes.size(); ++i) {
    const Lane& lane = lanes[i];
    firstCells_.push_back(uint32_t(blockCells_.size()));
    for (int p = 0; p <= lane.maxPos; ++p) blockCells_.push_back(laneCells(board, lane, p, p + lane.length));
    if (lane.maxPos <= 0) continue;

    const int bits = fieldBits(lane.maxPos);
    const int laneLength = lane.maxPos + lane.length;
    Mover mover;
    firstSpot.push_back(spots_.size());
    mover.shift = uint8_t(shift);
    mover.mask = uint8_t((1u << bits) - 1);
    mover.words = uint8_t(wordsFor(lane.maxPos));
    const uint8_t* const along = lane.vertical ? rowOf : columnOf;
    for (int zeros = 0; zeros < 64; ++zeros) {
      // The highest set bit before the block, 63 - zeros, is the blocking
      // cell + 1, or the sentinel.
      mover.lo[zeros] = uint8_t(zeros == 63 ? 0 : along[62 - zeros] + 1);
      // The lowest after it, `zeros`, is the blocking cell - 1, or the sentinel.
      const int hi = zeros == 63 ? lane.maxPos : along[zeros + 1] - lane.length;
      mover.hi[zeros] = uint8_t(std::clamp(hi, 0, 255));
    }
    wide_ = wide_ || mover.words > 1;

    for (int p = 0; p <= lane.maxPos; ++p) {
      const uint64_t cellsHere = laneCells(board, lane, p, p + lane.length);
      const uint64_t first = slides_.size();
      Spot spot;
      spot.before = (laneCells(board, lane, 0, p) << 1) | 1;
      spot.after = (laneCells(board, lane, p + lane.length, laneLength) >> 1) | (uint64_t(1) << 63);
      spot.down = fourFrom(first);
      spot.up = fourFrom(first + uint64_t(p));
      spots_.push_back(spot);
      auto add = [&](int to) {
        slides_.push_back(Slide{uint64_t(p ^ to) << shift, cellsHere ^ laneCells(board, lane, to, to + lane.length)});
      };
      for (int to = p - 1; to >= 0; --to) add(to);
      for (int to = p + 1; to <= lane.maxPos; ++to) add(to);
    }
    blockMover_[i] = int(movers_.size());
    movers_.push_back(mover);
    moverBlock_.push_back(int(i));
    shift += bits;
  }
  // The spots are all in place: point each mover at its own.
  for (size_t j = 0; j < movers_.size(); ++j) movers_[j].spots = spots_.data() + firstSpot[j];

  // A red block that cannot move is at its goal for good or never.
  const int goal = board.goal();
  const int red = lanes.empty() ? -1 : blockMover_[0];
  if (red >= 0 && goal >= 0 && goal <= lanes[0].maxPos) {
    redMask_ = uint64_t(movers_[size_t(red)].mask) << movers_[size_t(red)].shift;
    goalKey_ = uint64_t(goal) << movers_[size_t(red)].shift;
  } else {
    redMask_ = 0;
    goalKey_ = (!lanes.empty() && red < 0 && goal == 0) ? 0 : 1;
  }
}

uint64_t CompactSpace::encode(const Positions& positions) const {
  uint64_t key = 0;
  for (size_t j = 0; j < movers_.size(); ++j) {
    key |= uint64_t(positions[size_t(moverBlock_[j])]) << movers_[j].shift;
  }
  return key;
}

int CompactSpace::position(uint64_t key, int block) const {
  const int j = blockMover_[size_t(block)];
  if (j < 0) return 0;
  return int((key >> movers_[size_t(j)].shift) & movers_[size_t(j)].mask);
}

Positions CompactSpace::decode(uint64_t key) const {
  Positions positions(blockMover_.size(), 0);
  for (size_t i = 0; i < positions.size(); ++i) positions[i] = position(key, int(i));
  return positions;
}

uint64_t CompactSpace::cellsAt(const Positions& positions) const {
  uint64_t cells = 0;
  for (size_t i = 0; i < positions.size(); ++i) cells |= blockCells_[firstCells_[i] + size_t(positions[i])];
  return cells;
}

int CompactSpace::movedBlock(uint64_t from, uint64_t to) const {
  const uint64_t changed = from ^ to;
  for (size_t j = 0; j < movers_.size(); ++j) {
    if ((changed >> movers_[j].shift) & movers_[j].mask) return moverBlock_[j];
  }
  return -1;
}

}  // namespace puzzle::detail
