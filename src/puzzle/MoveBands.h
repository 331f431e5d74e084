#pragma once
// The range of minimum moves of each difficulty, shared by the shipped packs
// and by the levels the game makes itself: 1-10, 10-18, 18-26, 26-34, 34-51.
// Neighbouring bands share their edge count.
#include <array>

namespace puzzle {

struct MoveBand {
  int minMoves = 0;
  int maxMoves = 0;
  bool holds(int moves) const { return moves >= minMoves && moves <= maxMoves; }
};

inline constexpr int kDifficultyCount = 5;

inline constexpr std::array<MoveBand, kDifficultyCount> kMoveBands{{
    {1, 10},
    {10, 18},
    {18, 26},
    {26, 34},
    {34, 51},
}};

// The band of a difficulty (0 to 4); a difficulty outside is clamped.
inline MoveBand moveBandOf(int difficulty) {
  if (difficulty < 0) difficulty = 0;
  if (difficulty >= kDifficultyCount) difficulty = kDifficultyCount - 1;
  return kMoveBands[static_cast<size_t>(difficulty)];
}

}  // namespace puzzle
