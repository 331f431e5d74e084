#pragma once
// The packed form of a board for the searches. A state is the positions of all
// blocks packed into KeyWords 64-bit words (a few bits per block, no field
// split across words); the occupied cells of a state are the union of
// precomputed per-block, per-position cell masks over CellWords words. On a
// 6x6 board both fit one word each, so generating the moves of a state costs a
// few dozen register operations and no allocation.
#include "puzzle/Board.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace puzzle::detail {

inline constexpr int kMaxBlocks = kMaxBoardSide * kMaxBoardSide / 2;

inline uint64_t mix64(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  x ^= x >> 31;
  return x;
}

template <int KeyWords, int CellWords>
class StateSpace {
 public:
  using Key = std::array<uint64_t, KeyWords>;
  using Cells = std::array<uint64_t, CellWords>;

  // The top bit of every key word stays clear, so a word of all ones can mark
  // a free slot of the state table.
  static constexpr int kBitsPerWord = 63;

  // Callers pick the word counts with `bitsNeeded` and the board's cell count.
  explicit StateSpace(const Board& board) : blocks_(int(board.lanes().size())), goal_(board.goal()) {
    int word = 0;
    int shift = 0;
    for (const Lane& lane : board.lanes()) {
      const int bits = fieldBits(lane.maxPos);
      if (shift + bits > kBitsPerWord) {
        ++word;
        shift = 0;
      }
      Field f;
      // A block that cannot move keeps no bits; it reads 0 from word 0.
      f.word = uint8_t(bits == 0 ? 0 : word);
      f.shift = uint8_t(bits == 0 ? 0 : shift);
      f.mask = bits == 0 ? 0 : (~uint64_t(0) >> (64 - bits));
      f.length = int8_t(lane.length);
      f.maxPos = int8_t(lane.maxPos);
      // Cell index is y * width + x; along the axis it steps by `stride`.
      f.base = int16_t(lane.vertical ? lane.fixed : lane.fixed * board.width());
      f.stride = int16_t(lane.vertical ? board.width() : 1);
      f.maskOffset = uint32_t(masks_.size());
      for (int p = 0; p <= lane.maxPos; ++p) {
        Cells cells{};
        for (int k = 0; k < lane.length; ++k) setCell(cells, f.base + (p + k) * f.stride);
        masks_.push_back(cells);
      }
      fields_.push_back(f);
      shift += bits;
    }
  }

  static int fieldBits(int maxPos) { return maxPos <= 0 ? 0 : int(std::bit_width(unsigned(maxPos))); }

  // Words of key needed for a board, with the same packing as the constructor.
  static int keyWordsFor(const Board& board) {
    int words = 1;
    int shift = 0;
    for (const Lane& lane : board.lanes()) {
      const int bits = fieldBits(lane.maxPos);
      if (shift + bits > kBitsPerWord) {
        ++words;
        shift = 0;
      }
      shift += bits;
    }
    return words;
  }

  int blockCount() const { return blocks_; }

  int position(const Key& key, int block) const {
    const Field& f = fields_[size_t(block)];
    return int((key[f.word] >> f.shift) & f.mask);
  }

  bool isGoal(const Key& key) const { return position(key, 0) == goal_; }

  Key encode(const Positions& positions) const {
    Key key{};
    for (int i = 0; i < blocks_; ++i) {
      const Field& f = fields_[size_t(i)];
      key[f.word] |= uint64_t(positions[size_t(i)]) << f.shift;
    }
    return key;
  }

  Positions decode(const Key& key) const {
    Positions positions(static_cast<size_t>(blocks_));
    for (int i = 0; i < blocks_; ++i) positions[size_t(i)] = position(key, i);
    return positions;
  }

  // Tables use the high bits. One word needs only a multiply (Fibonacci
  // hashing); longer keys are mixed word by word.
  static uint64_t hash(const Key& key) {
    if constexpr (KeyWords == 1) {
      return key[0] * 0x9e3779b97f4a7c15ULL;
    } else {
      uint64_t h = 0x9e3779b97f4a7c15ULL;
      for (const uint64_t w : key) h = mix64(h ^ w);
      return h;
    }
  }

  // Calls visit(block, from, to, nextKey) for every legal slide; a visit that
  // returns true stops the walk, and forEachMove then returns true. The key is
  // a copy because visits may grow the table that holds the original.
  template <typename Visit>
  bool forEachMove(const Key key, Visit&& visit) const {
    uint8_t pos[kMaxBlocks];
    Cells taken{};
    for (int i = 0; i < blocks_; ++i) {
      const Field& f = fields_[size_t(i)];
      pos[i] = uint8_t((key[f.word] >> f.shift) & f.mask);
      const Cells& m = masks_[f.maskOffset + pos[i]];
      for (int w = 0; w < CellWords; ++w) taken[size_t(w)] |= m[size_t(w)];
    }
    for (int i = 0; i < blocks_; ++i) {
      const Field& f = fields_[size_t(i)];
      const int p = pos[i];
      // A block's own cells are never looked at: the scans start beyond its ends.
      for (int c = p - 1; c >= 0 && !isSet(taken, f.base + c * f.stride); --c) {
        if (visit(i, p, c, moved(key, f, p, c))) return true;
      }
      for (int c = p + 1; c <= f.maxPos && !isSet(taken, f.base + (c + f.length - 1) * f.stride); ++c) {
        if (visit(i, p, c, moved(key, f, p, c))) return true;
      }
    }
    return false;
  }

 private:
  struct Field {
    uint64_t mask = 0;
    uint32_t maskOffset = 0;
    int16_t base = 0;
    int16_t stride = 0;
    uint8_t word = 0;
    uint8_t shift = 0;
    int8_t length = 0;
    int8_t maxPos = 0;
  };

  static void setCell(Cells& cells, int cell) { cells[size_t(cell >> 6)] |= uint64_t(1) << (cell & 63); }
  static bool isSet(const Cells& cells, int cell) { return (cells[size_t(cell >> 6)] >> (cell & 63)) & 1; }

  static Key moved(Key key, const Field& f, int from, int to) {
    key[f.word] ^= uint64_t(from ^ to) << f.shift;
    return key;
  }

  int blocks_;
  int goal_;
  std::vector<Field> fields_;
  std::vector<Cells> masks_;
};

// Runs fn(space) with the smallest packing that holds the board.
template <typename Fn>
decltype(auto) withStateSpace(const Board& board, Fn&& fn) {
  const int keyWords = StateSpace<1, 1>::keyWordsFor(board);
  if (board.width() * board.height() <= 64) {
    if (keyWords == 1) return fn(StateSpace<1, 1>(board));
    if (keyWords <= 2) return fn(StateSpace<2, 1>(board));
    return fn(StateSpace<4, 1>(board));
  }
  if (keyWords == 1) return fn(StateSpace<1, 7>(board));
  if (keyWords <= 2) return fn(StateSpace<2, 7>(board));
  if (keyWords <= 4) return fn(StateSpace<4, 7>(board));
  return fn(StateSpace<17, 7>(board));
}

// The states met by a search, in the order they were met, with the move that
// first reached each. An open-addressing index finds a state by its key: the
// keys sit in their own array so a probe touches as little memory as it can,
// and the node index beside each key is read only on a hit.
template <typename Key>
class StateTable {
 public:
  static constexpr uint32_t kNone = 0xffffffffu;

  struct Node {
    Key key;
    uint32_t parent;
    uint16_t block;
    uint8_t to;
  };

  // Word by word: std::array's == goes through memcmp, a call in the hottest loop.
  static bool same(const Key& a, const Key& b) {
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }

  explicit StateTable(size_t expected = 256) {
    size_t capacity = 512;
    shift_ = 64 - 9;
    while (capacity < expected * 2) {
      capacity *= 2;
      --shift_;
    }
    keys_.assign(capacity, emptyKey());
    indices_.assign(capacity, 0);
    nodes_.reserve(expected);
  }

  size_t size() const { return nodes_.size(); }
  const Node& operator[](size_t i) const { return nodes_[i]; }

  // At most `wanted` states, and no more than fit a fixed memory budget: a
  // long key on a large, open board could otherwise exhaust the machine.
  static size_t stateLimit(size_t wanted) {
    constexpr size_t kBudgetBytes = size_t(2) << 30;
    return std::min(wanted, kBudgetBytes / kBytesPerState);
  }
  // A node, and at worst four slots per state just after the table grew.
  static constexpr size_t kBytesPerState = sizeof(Node) + 4 * (sizeof(Key) + sizeof(uint32_t));

  // Adds the state unless it is known. Gives its index either way; `added`
  // tells which.
  template <typename Hash>
  uint32_t insert(const Key& key, uint32_t parent, int block, int to, Hash&& hash, bool& added) {
    if ((nodes_.size() + 1) * 2 > keys_.size()) grow(hash);
    const size_t mask = keys_.size() - 1;
    size_t slot = size_t(hash(key) >> shift_);
    while (!isEmpty(keys_[slot])) {
      if (same(keys_[slot], key)) {
        added = false;
        return indices_[slot];
      }
      slot = (slot + 1) & mask;
    }
    const uint32_t index = uint32_t(nodes_.size());
    keys_[slot] = key;
    indices_[slot] = index;
    nodes_.push_back(Node{key, parent, uint16_t(block), uint8_t(to)});
    added = true;
    return index;
  }

  template <typename Hash>
  uint32_t find(const Key& key, Hash&& hash) const {
    const size_t mask = keys_.size() - 1;
    size_t slot = size_t(hash(key) >> shift_);
    while (!isEmpty(keys_[slot])) {
      if (same(keys_[slot], key)) return indices_[slot];
      slot = (slot + 1) & mask;
    }
    return kNone;
  }

 private:
  static Key emptyKey() {
    Key key{};
    key[0] = ~uint64_t(0);
    return key;
  }
  static bool isEmpty(const Key& key) { return key[0] == ~uint64_t(0); }

  template <typename Hash>
  void grow(Hash&& hash) {
    std::vector<Key> keys(keys_.size() * 2, emptyKey());
    std::vector<uint32_t> indices(keys.size(), 0);
    --shift_;
    const size_t mask = keys.size() - 1;
    for (size_t i = 0; i < nodes_.size(); ++i) {
      size_t slot = size_t(hash(nodes_[i].key) >> shift_);
      while (!isEmpty(keys[slot])) slot = (slot + 1) & mask;
      keys[slot] = nodes_[i].key;
      indices[slot] = uint32_t(i);
    }
    keys_.swap(keys);
    indices_.swap(indices);
  }

  std::vector<Node> nodes_;
  std::vector<Key> keys_;
  std::vector<uint32_t> indices_;
  int shift_ = 0;
};

}  // namespace puzzle::detail
