#include "puzzle/FarthestState.h"

#include "puzzle/StateSpace.h"

#include <cstdint>
#include <vector>

namespace puzzle {
namespace {

template <typename Space>
FarthestState explore(const Board& board, const Space& space, size_t wantedStates) {
  using Key = typename Space::Key;
  using Table = detail::StateTable<Key>;
  auto hash = [](const Key& key) { return Space::hash(key); };
  const size_t maxStates = Table::stateLimit(wantedStates);

  FarthestState result;
  Table table;
  // The moves between explored positions, kept as lists of neighbours so the
  // second walk needs no look-ups: neighbours of node i are
  // edges[edgeStart[i] .. edgeStart[i + 1]).
  std::vector<uint32_t> edges;
  std::vector<uint32_t> edgeStart;
  bool added = false;
  table.insert(space.encode(board.start()), Table::kNone, 0, 0, hash, added);
  for (size_t head = 0; head < table.size(); ++head) {
    edgeStart.push_back(uint32_t(edges.size()));
    const bool full = space.forEachMove(table[head].key, [&](int block, int, int to, const Key& next) {
      edges.push_back(table.insert(next, uint32_t(head), block, to, hash, added));
      return table.size() >= maxStates;
    });
    if (full) {
      result.complete = false;
      break;
    }
  }
  result.reachable = table.size();
  // Positions past a stopped exploration have no neighbour list.
  edgeStart.resize(table.size() + 1, uint32_t(edges.size()));

  constexpr uint32_t kUnseen = 0xffffffffu;
  std::vector<uint32_t> distance(table.size(), kUnseen);
  std::vector<uint32_t> queue;
  queue.reserve(table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    if (space.isGoal(table[i].key)) {
      distance[i] = 0;
      queue.push_back(uint32_t(i));
    }
  }
  result.goalPositions = queue.size();
  if (queue.empty()) return result;
  result.solvable = true;

  for (size_t head = 0; head < queue.size(); ++head) {
    const uint32_t at = queue[head];
    const uint32_t next = distance[at] + 1;
    for (uint32_t e = edgeStart[at]; e < edgeStart[at + 1]; ++e) {
      const uint32_t neighbour = edges[e];
      if (distance[neighbour] == kUnseen) {
        distance[neighbour] = next;
        queue.push_back(neighbour);
      }
    }
  }

  // Of the positions at the largest distance the first explored wins, which
  // keeps the choice repeatable.
  uint32_t best = 0;
  uint32_t bestIndex = 0;
  for (size_t i = 0; i < table.size(); ++i) {
    if (distance[i] != kUnseen && distance[i] > best) {
      best = distance[i];
      bestIndex = uint32_t(i);
    }
  }
  if (best == 0) bestIndex = queue[0];
  result.moves = int(best);
  result.positions = space.decode(table[bestIndex].key);
  return result;
}

}  // namespace

FarthestState findFarthestState(const Board& board, size_t maxStates) {
  return detail::withStateSpace(board, [&](const auto& space) {
    return explore(board, space, maxStates);
  });
}

}  // namespace puzzle
