#pragma once
// Memory shared by the searches of one run. A search takes what its state
// table needs, step by step as it grows, and gives it all back when it ends,
// so that many searches at once cannot together take more than the whole.
#include <atomic>
#include <cstddef>

namespace puzzle {

class MemoryBudget {
 public:
  explicit MemoryBudget(size_t bytes) : total_(bytes), left_(bytes) {}
  MemoryBudget(const MemoryBudget&) = delete;
  MemoryBudget& operator=(const MemoryBudget&) = delete;

  // False, taking nothing, when fewer bytes than that are left.
  bool take(size_t bytes) {
    size_t left = left_.load();
    do {
      if (left < bytes) return false;
    } while (!left_.compare_exchange_weak(left, left - bytes));
    return true;
  }
  void give(size_t bytes) { left_ += bytes; }
  size_t total() const { return total_; }

 private:
  const size_t total_;
  std::atomic<size_t> left_;
};

// What one search has taken from a budget, given back when it goes away.
class BudgetShare {
 public:
  explicit BudgetShare(MemoryBudget* budget) : budget_(budget) {}
  ~BudgetShare() {
    if (budget_) budget_->give(held_);
  }
  BudgetShare(const BudgetShare&) = delete;
  BudgetShare& operator=(const BudgetShare&) = delete;

  // Always true without a budget.
  bool take(size_t bytes) {
    if (!budget_) return true;
    if (!budget_->take(bytes)) return false;
    held_ += bytes;
    return true;
  }

 private:
  MemoryBudget* budget_;
  size_t held_ = 0;
};

}  // namespace puzzle
