#pragma once
// Checks level packs as shipped: the record format line by line, the number of
// levels, that every level is solvable with the stored minimum, the pack's
// range of moves and their order, that no block is needless, and that no
// puzzle appears twice in any of the packs checked together.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace puzzle {

struct PackRules {
  int levels = 50;
  int minMoves = 0;
  int maxMoves = 1 << 20;
  int tailLevels = 0;  // the last `tailLevels` levels need `tailMinMoves` or more
  int tailMinMoves = 0;
  int difficulty = -1;  // when known: moves must not fall from difficulty d to d + 1
};

// The rules of the shipped pack named "<d>.txt" for difficulty d of 0..4:
// 1-10, 10-18, 18-26, 26-34 and 34 or more moves, and in the last pack the
// last ten levels need 40 or more. Nothing for any other name.
std::optional<PackRules> rulesForPackName(std::string_view fileName);

struct PackText {
  std::string name;  // shown in messages
  std::string text;
  PackRules rules;
};

struct PackSummary {
  std::string name;
  int levels = 0;
  int minMoves = 0;
  int maxMoves = 0;
};

struct PackCheckResult {
  bool ok = false;
  std::string problem;  // the first problem found, naming pack and line
  std::vector<PackSummary> packs;
};

// All the searches of one check share this much memory: a third of a 24 GiB
// machine, whatever the number of threads.
inline constexpr size_t kDefaultCheckMemory = size_t(8) << 30;

struct PackCheckOptions {
  unsigned threads = 0;  // 0 uses every core; the result does not depend on it
  size_t memoryBytes = kDefaultCheckMemory;
};

// A level whose searches run out of memory is checked again on its own with
// the whole budget, so the result does not depend on what ran beside it; if
// it still runs out, that level's check ends with a message saying so.
PackCheckResult checkPacks(const std::vector<PackText>& packs, const PackCheckOptions& options);
PackCheckResult checkPacks(const std::vector<PackText>& packs, unsigned threads = 0);

}  // namespace puzzle
