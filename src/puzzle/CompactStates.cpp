#include "puzzle/CompactStates.h"

#include <bit>

namespace puzzle::detail {
namespace {

// Scratch memory a thread keeps after a search: enough for searches of a few
// hundred thousand positions, which covers a pack check and most generator
// layouts; a larger search gives its memory back when it ends.
constexpr size_t kKeptBytes = size_t(32) << 20;

}  // namespace

void CompactStates::clear(bool numbered) {
  numbered_ = numbered;
  size_ = 0;
  resetSet(kFirstSlots);
  keys_.reserve(kFirstSlots / 4, 0);
  cells_.reserve(kFirstSlots / 4, 0);
  parents_.reserve(kFirstSlots / 4, 0);
  updateRoom();
}

void CompactStates::resetSet(size_t slotCount) {
  slots_.reserve(slotCount, 0);
  std::fill_n(slots_.data(), slotCount, kFree);
  if (numbered_) slotNumbers_.reserve(slotCount, 0);
  slotCount_ = slotCount;
  shift_ = 64 - unsigned(std::countr_zero(slotCount));
}

void CompactStates::updateRoom() {
  const size_t arrays = std::min({keys_.capacity(), cells_.capacity(), parents_.capacity()});
  room_ = std::min(arrays, slotCount_ / (slotCount_ < kSparseSlots ? 4 : 2));
}

void CompactStates::grow(size_t wanted) {
  keys_.reserve(wanted, size_);
  cells_.reserve(wanted, size_);
  parents_.reserve(wanted, size_);
  if (crowded(wanted, slotCount_)) {
    size_t slotCount = slotCount_ * 2;
    while (crowded(wanted, slotCount)) slotCount *= 2;
    resetSet(slotCount);
    // Every key is in the arrays, so the set is rebuilt from them.
    Cursor at = cursor();
    for (size_t i = 0; i < size_; ++i) {
      size_t slot = at.slotOf(at.keys[i]);
      while (at.slots[slot] != kFree) slot = (slot + 1) & at.mask;
      at.slots[slot] = at.keys[i];
      if (numbered_) at.slotNumbers[slot] = uint32_t(i);
    }
  }
  updateRoom();
}

void CompactStates::trim() {
  const size_t bytes = slots_.bytes() + slotNumbers_.bytes() + keys_.bytes() + cells_.bytes() + parents_.bytes();
  if (bytes <= kKeptBytes) return;
  slots_.release();
  slotNumbers_.release();
  keys_.release();
  cells_.release();
  parents_.release();
  slotCount_ = 0;
  size_ = 0;
  room_ = 0;
}

void SearchScratch::trim() {
  states.trim();
  if (edges.bytes() + edgeStart.bytes() + reached.bytes() + queue.bytes() <= kKeptBytes) return;
  edges.release();
  edgeStart.release();
  reached.release();
  queue.release();
}

namespace {

struct ThreadScratch {
  SearchScratch scratch;
  bool leased = false;
};

ThreadScratch& threadScratch() {
  thread_local ThreadScratch held;
  return held;
}

}  // namespace

ScratchLease::ScratchLease() {
  ThreadScratch& held = threadScratch();
  if (held.leased) {
    own_ = std::make_unique<SearchScratch>();
    scratch_ = own_.get();
  } else {
    held.leased = true;
    scratch_ = &held.scratch;
  }
}

ScratchLease::~ScratchLease() {
  if (own_) return;
  scratch_->trim();
  threadScratch().leased = false;
}

}  // namespace puzzle::detail
