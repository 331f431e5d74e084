#pragma once
// The search form of a board of at most 64 cells. A position is one 64-bit
// key (a few bits per movable block) and its occupied cells one 64-bit mask
// (bit y * width + x). A block's free run along its lane comes from two masked
// bit scans of the occupied cells, and its slides are written as numbers into
// a table of (key, cells) changes, a few stores per block with no branch that
// depends on the position. The slides come in the same order as the general
// form's (StateSpace), so both search the same positions in the same order.
#include "puzzle/Board.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace puzzle::detail {

class CompactSpace {
 public:
  // Room `slides` needs in its output, for any board that fits.
  static constexpr size_t kSlideRoom = 640;

  // True when the board has this form: at most 64 cells, and the positions of
  // its movable blocks fit 63 bits (all ones marks a free slot of the tables).
  static bool fits(const Board& board);

  // `board` must fit.
  explicit CompactSpace(const Board& board);
  // The movers point into the space's own tables.
  CompactSpace(const CompactSpace&) = delete;
  CompactSpace& operator=(const CompactSpace&) = delete;

  uint64_t encode(const Positions& positions) const;
  Positions decode(uint64_t key) const;
  // The occupied cells of a position.
  uint64_t cellsAt(const Positions& positions) const;
  int position(uint64_t key, int block) const;
  bool isGoal(uint64_t key) const { return (key & redMask_) == goalKey_; }
  // The block that moved between two positions one slide apart.
  int movedBlock(uint64_t from, uint64_t to) const;

  // What one slide changes: xor it onto the key and the cells of the position.
  struct Slide {
    uint64_t key;
    uint64_t cells;
  };
  const Slide& slide(uint16_t number) const { return slides_[number]; }

  // Writes the numbers of the legal slides of the position (`key`, `cells`)
  // to `out` (kSlideRoom entries) and gives their count. Order: block by
  // block; for each, the positions towards 0 nearest first, then the
  // positions away from 0 nearest first.
  size_t slides(uint64_t key, uint64_t cells, uint16_t* out) const {
    return wide_ ? slidesOf<true>(key, cells, out) : slidesOf<false>(key, cells, out);
  }

 private:
  // A block that can move. Its free run comes from two bit scans of the
  // occupied cells masked to its lane: the highest blocker before it and the
  // lowest after it. The cells are scanned shifted by one with a sentinel bit
  // (no lane cell before a block is bit 63, none after it bit 0), so a scan
  // never meets an empty word, and the tables turn a scan into a position:
  // `lo` by the leading zeros of ((cells << 1 | 1) & before), `hi` by the
  // trailing zeros of ((cells >> 1 | top bit) & after).
  struct Spot;
  struct Mover {
    const Spot* spots = nullptr;  // by position
    uint8_t shift = 0;
    uint8_t mask = 0;
    uint8_t words = 0;  // 64-bit stores of slide numbers per direction
    uint8_t lo[64] = {};
    uint8_t hi[64] = {};
  };
  // One movable block at one position: the cells of its lane on either side
  // (shifted and with the sentinel bit, as scanned), and its first four slide
  // numbers each way, 16 bits each.
  struct Spot {
    uint64_t before = 0;
    uint64_t after = 0;
    uint64_t down = 0;
    uint64_t up = 0;
  };

  // Four consecutive slide numbers from a packed word: add this per four.
  static constexpr uint64_t kNextFour = 0x0004000400040004ULL;

  template <bool Wide>
  size_t slidesOf(uint64_t key, uint64_t cells, uint16_t* out) const {
    const uint64_t shiftedUp = (cells << 1) | 1;
    const uint64_t shiftedDown = (cells >> 1) | (uint64_t(1) << 63);
    const Mover* mover = movers_.data();
    const Mover* const end = mover + movers_.size();
    uint16_t* o = out;
    // The blocks' scans do not depend on each other; unrolled, they overlap.
#pragma GCC unroll 8
    for (; mover != end; ++mover) {
      const unsigned p = unsigned(key >> mover->shift) & mover->mask;
      const Spot& spot = mover->spots[p];
      const unsigned lo = mover->lo[unsigned(__builtin_clzll(shiftedUp & spot.before))];
      const unsigned hi = mover->hi[unsigned(__builtin_ctzll(shiftedDown & spot.after))];
      // Every slide number of a direction is written; only the legal ones are kept.
      std::memcpy(o, &spot.down, 8);
      if constexpr (Wide) {
        uint64_t more = spot.down;
        for (unsigned w = 1; w < mover->words; ++w) {
          more += kNextFour;
          std::memcpy(o + 4 * w, &more, 8);
        }
      }
      o += p - lo;
      std::memcpy(o, &spot.up, 8);
      if constexpr (Wide) {
        uint64_t more = spot.up;
        for (unsigned w = 1; w < mover->words; ++w) {
          more += kNextFour;
          std::memcpy(o + 4 * w, &more, 8);
        }
      }
      o += hi - p;
    }
    return size_t(o - out);
  }

  std::vector<Mover> movers_;
  std::vector<int> moverBlock_;  // block index of each mover
  std::vector<int> blockMover_;  // mover index of each block, -1 for a block that cannot move
  std::vector<Spot> spots_;
  std::vector<Slide> slides_;
  std::vector<uint64_t> blockCells_;  // cells of each block at each position, by block then position
  std::vector<uint32_t> firstCells_;  // where each block's entries of blockCells_ start
  uint64_t redMask_ = 0;
  uint64_t goalKey_ = 0;
  bool wide_ = false;
};

}  // namespace puzzle::detail
