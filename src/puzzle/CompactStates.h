#pragma once
// The positions met by a search over CompactSpace keys, in the order they
// were met: key, occupied cells and the number of the position each was first
// reached from, plus an open-addressing set of the keys (one word per slot,
// probed linearly from a multiplicative hash; a numbered set also keeps each
// slot's position number, in an array of its own that only a hit reads). A
// position is known by its number, its place in that order.
//
// The memory stays with the thread between searches (see ScratchLease), so a
// run of small searches, such as the thousands of a pack check, allocates
// nothing after the first few.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace puzzle::detail {

// A growable array whose new elements are left uninitialised: every search
// writes an element before it reads it.
template <typename T>
class ScratchArray {
 public:
  T* data() { return data_.get(); }
  const T* data() const { return data_.get(); }
  size_t capacity() const { return capacity_; }
  size_t bytes() const { return capacity_ * sizeof(T); }

  // Room for at least `wanted` elements; the first `kept` survive a move.
  void reserve(size_t wanted, size_t kept) {
    if (wanted <= capacity_) return;
    size_t capacity = std::max<size_t>(capacity_ * 2, 1024);
    while (capacity < wanted) capacity *= 2;
    std::unique_ptr<T[]> larger(new T[capacity]);
    if (kept > 0) std::memcpy(larger.get(), data_.get(), kept * sizeof(T));
    data_ = std::move(larger);
    capacity_ = capacity;
  }

  void release() {
    data_.reset();
    capacity_ = 0;
  }

 private:
  std::unique_ptr<T[]> data_;
  size_t capacity_ = 0;
};

class CompactStates {
 public:
  static constexpr uint64_t kFree = ~uint64_t(0);
  // Slots beyond which the key set no longer fits the core's own caches.
  static constexpr size_t kCachedSlots = size_t(1) << 16;
  static constexpr uint32_t kNoParent = 0xffffffffu;

  // The arrays as plain pointers and the count, for the hot loops: a local
  // copy lets the compiler keep them in registers across the stores. Take it
  // with `cursor`, make room with `makeRoom` and hand it back with `commit`.
  struct Cursor {
    uint64_t* slots;
    uint32_t* slotNumbers;  // number of the position in each slot; only for `numbered` tables
    uint64_t* keys;
    uint64_t* cells;
    uint32_t* parents;
    size_t mask;
    unsigned shift;
    size_t size;
    size_t room;  // positions the arrays and the set take before they must grow

    size_t slotOf(uint64_t key) const { return size_t((key * 0x9e3779b97f4a7c15ULL) >> shift); }

    // A set this large lives in the outer caches or in memory, where asking
    // for all of a position's slots before probing them overlaps the waits.
    bool worthPrefetching() const { return mask >= kCachedSlots - 1; }
    void prefetch(uint64_t key) const { __builtin_prefetch(slots + slotOf(key)); }

    // Adds the position unless it is known; true when added.
    bool insert(uint64_t key, uint64_t cellsOfKey, uint32_t parent) {
      size_t slot = slotOf(key);
      uint64_t held;
      while ((held = slots[slot]) != key && held != kFree) slot = (slot + 1) & mask;
      if (held == key) return false;
      slots[slot] = key;
      append(key, cellsOfKey, parent);
      return true;
    }

    // The same for a numbered table; `number` is the position's number either way.
    bool insert(uint64_t key, uint64_t cellsOfKey, uint32_t parent, uint32_t& number) {
      size_t slot = slotOf(key);
      uint64_t held;
      while ((held = slots[slot]) != key && held != kFree) slot = (slot + 1) & mask;
      if (held == key) {
        number = slotNumbers[slot];
        return false;
      }
      number = uint32_t(size);
      slots[slot] = key;
      slotNumbers[slot] = number;
      append(key, cellsOfKey, parent);
      return true;
    }

   private:
    void append(uint64_t key, uint64_t cellsOfKey, uint32_t parent) {
      keys[size] = key;
      cells[size] = cellsOfKey;
      parents[size] = parent;
      ++size;
    }
  };

  // Forgets every position; `numbered` tables also find a position's number.
  void clear(bool numbered);

  size_t size() const { return size_; }
  uint64_t key(size_t i) const { return keys_.data()[i]; }
  uint64_t cells(size_t i) const { return cells_.data()[i]; }
  uint32_t parent(size_t i) const { return parents_.data()[i]; }

  Cursor cursor() {
    return Cursor{slots_.data(),
                  numbered_ ? slotNumbers_.data() : nullptr,
                  keys_.data(),
                  cells_.data(),
                  parents_.data(),
                  slotCount_ - 1,
                  shift_,
                  size_,
                  room_};
  }
  void commit(const Cursor& cursor) { size_ = cursor.size; }

  // Room for `more` positions beyond the cursor's; renews the cursor when the
  // arrays or the set (which grows before it gets crowded) had to grow.
  void makeRoom(Cursor& at, size_t more) {
    if (at.size + more <= at.room) return;
    commit(at);
    grow(size_ + more);
    at = cursor();
  }

  // Gives back the memory of a search that grew past what is worth keeping.
  void trim();

 private:
  // Small sets stay a quarter full, which keeps probe runs short while the
  // set is in the caches; large ones fill to a half to save memory.
  static constexpr size_t kSparseSlots = size_t(1) << 20;
  // A fresh set starts large enough for a typical level search: regrowing a
  // set costs more than clearing a larger one.
  static constexpr size_t kFirstSlots = size_t(1) << 14;

  static bool crowded(size_t positions, size_t slotCount) {
    return positions * (slotCount < kSparseSlots ? 4 : 2) > slotCount;
  }
  void grow(size_t wanted);
  void resetSet(size_t slotCount);
  void updateRoom();

  ScratchArray<uint64_t> slots_;
  ScratchArray<uint32_t> slotNumbers_;
  ScratchArray<uint64_t> keys_;
  ScratchArray<uint64_t> cells_;
  ScratchArray<uint32_t> parents_;
  size_t slotCount_ = 0;
  unsigned shift_ = 64;
  size_t size_ = 0;
  size_t room_ = 0;
  bool numbered_ = false;
};

// Scratch memory of the searches, one set per thread.
struct SearchScratch {
  CompactStates states;
  // The exploration's neighbour lists, positions reached and queue.
  ScratchArray<uint32_t> edges;
  ScratchArray<uint32_t> edgeStart;
  ScratchArray<uint64_t> reached;
  ScratchArray<uint32_t> queue;

  void trim();
};

// The calling thread's scratch memory for the length of one search; a search
// started while another holds it on the same thread gets a fresh set.
class ScratchLease {
 public:
  ScratchLease();
  ~ScratchLease();
  ScratchLease(const ScratchLease&) = delete;
  ScratchLease& operator=(const ScratchLease&) = delete;

  SearchScratch& operator*() { return *scratch_; }
  SearchScratch* operator->() { return scratch_; }

 private:
  std::unique_ptr<SearchScratch> own_;
  SearchScratch* scratch_ = nullptr;
};

}  // namespace puzzle::detail
