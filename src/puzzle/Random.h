#pragma once
// A small, fully specified random generator (splitmix64), so that a seed gives
// the same levels with every compiler and standard library.
#include <cstdint>

namespace puzzle {

class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}

  // An independent stream for job `index` of a run seeded with `seed`.
  static Random stream(uint64_t seed, uint64_t index) {
    Random mixer(seed ^ (index * 0xd1b54a32d192ed03ULL));
    mixer.next();
    return Random(mixer.next());
  }

  uint64_t next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }

  // A whole number in [0, n); n must be at least 1.
  int below(int n) { return int(((next() >> 32) * uint64_t(n)) >> 32); }

  // A whole number in [lo, hi].
  int between(int lo, int hi) { return lo + below(hi - lo + 1); }

  bool percent(int chance) { return below(100) < chance; }

 private:
  uint64_t state_;
};

}  // namespace puzzle
