#include "puzzle/FarthestState.h"

#include "puzzle/CompactSpace.h"
#include "puzzle/CompactStates.h"
#include "puzzle/SearchForm.h"
#include "puzzle/StateSpace.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace puzzle {
namespace {

template <typename Space>
FarthestState explore(const Board& board, const Space& space, size_t wantedStates, bool measureStopped) {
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
  if (!result.complete && !measureStopped) return result;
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
  result.startMoves = distance[0] == kUnseen ? -1 : int(distance[0]);
  result.positions = space.decode(table[bestIndex].key);
  return result;
}

// The same exploration over compact positions, with the same numbering of
// positions and so the same answer.
FarthestState exploreCompact(const Board& board, const detail::CompactSpace& space, size_t wantedStates,
                             bool measureStopped) {
  using States = detail::CompactStates;
  const size_t maxStates = detail::StateTable<std::array<uint64_t, 1>>::stateLimit(wantedStates);

  FarthestState result;
  detail::ScratchLease scratch;
  States& states = scratch->states;
  states.clear(true);
  States::Cursor at = states.cursor();
  uint32_t startNumber = 0;
  at.insert(space.encode(board.start()), space.cellsAt(board.start()), States::kNoParent, startNumber);
  // Neighbours of position i are edges[edgeStart[i] .. edgeStart[i + 1]).
  detail::ScratchArray<uint32_t>& edges = scratch->edges;
  detail::ScratchArray<uint32_t>& edgeStart = scratch->edgeStart;
  size_t edgeCount = 0;
  size_t listed = 0;  // positions whose neighbours were listed
  uint16_t slides[detail::CompactSpace::kSlideRoom];
  for (size_t head = 0; head < at.size; ++head) {
    edgeStart.reserve(head + 1, head);
    edgeStart.data()[head] = uint32_t(edgeCount);
    listed = head + 1;
    const uint64_t key = at.keys[head];
    const uint64_t cells = at.cells[head];
    // The slide back to the position this one was first reached from needs
    // no look-up: its number is known (no slide leaves the key unchanged,
    // so the start, with no such position, matches none).
    const uint32_t parent = at.parents[head];
    const uint64_t back = parent == States::kNoParent ? 0 : key ^ at.keys[parent];
    const size_t count = space.slides(key, cells, slides);
    states.makeRoom(at, count);
    edges.reserve(edgeCount + count, edgeCount);
    uint32_t* edge = edges.data() + edgeCount;
    bool full = false;
    if (at.worthPrefetching()) {
      for (size_t i = 0; i < count; ++i) at.prefetch(key ^ space.slide(slides[i]).key);
    }
    for (size_t i = 0; i < count; ++i) {
      const detail::CompactSpace::Slide& slide = space.slide(slides[i]);
      if (slide.key == back) {
        *edge++ = parent;
        continue;
      }
      at.insert(key ^ slide.key, cells ^ slide.cells, uint32_t(head), *edge++);
      if (at.size >= maxStates) {
        full = true;
        break;
      }
    }
    edgeCount = size_t(edge - edges.data());
    if (full) {
      result.complete = false;
      break;
    }
  }
  states.commit(at);
  const size_t reachable = states.size();
  result.reachable = reachable;
  if (!result.complete && !measureStopped) return result;
  // Positions past a stopped exploration have no neighbour list.
  edgeStart.reserve(reachable + 1, listed);
  std::fill(edgeStart.data() + listed, edgeStart.data() + reachable + 1, uint32_t(edgeCount));

  // Distances from the goals, breadth first, layer by layer: a position's
  // distance is the layer it joins, so a bit per position (which stays in
  // the nearest cache) says whether it was reached, and only the last
  // layer's positions and the start's layer are needed.
  const size_t words = (reachable + 63) / 64;
  scratch->reached.reserve(words, 0);
  scratch->queue.reserve(reachable, 0);
  uint64_t* const reached = scratch->reached.data();
  uint32_t* const queue = scratch->queue.data();
  const uint32_t* const edgeAt = edges.data();
  const uint32_t* const startAt = edgeStart.data();
  std::fill_n(reached, words, uint64_t(0));
  size_t queued = 0;
  for (size_t i = 0; i < reachable; ++i) {
    if (space.isGoal(states.key(i))) {
      reached[i >> 6] |= uint64_t(1) << (i & 63);
      queue[queued++] = uint32_t(i);
    }
  }
  result.goalPositions = queued;
  if (queued == 0) return result;
  result.solvable = true;

  int layer = 0;
  int startLayer = (reached[0] & 1) ? 0 : -1;
  size_t layerStart = 0;
  size_t layerEnd = queued;
  while (true) {
    for (size_t head = layerStart; head < layerEnd; ++head) {
      const uint32_t from = queue[head];
      for (uint32_t e = startAt[from]; e < startAt[from + 1]; ++e) {
        const uint32_t neighbour = edgeAt[e];
        uint64_t& word = reached[neighbour >> 6];
        const uint64_t bit = uint64_t(1) << (neighbour & 63);
        if (!(word & bit)) {
          word |= bit;
          queue[queued++] = neighbour;
        }
      }
    }
    if (queued == layerEnd) break;
    ++layer;
    if (startLayer < 0 && (reached[0] & 1)) startLayer = layer;
    layerStart = layerEnd;
    layerEnd = queued;
  }

  // Of the positions at the largest distance the first explored wins, which
  // keeps the choice repeatable.
  const uint32_t bestIndex = *std::min_element(queue + layerStart, queue + layerEnd);
  result.moves = layer;
  result.startMoves = startLayer;
  result.positions = space.decode(states.key(bestIndex));
  return result;
}

}  // namespace

FarthestState findFarthestState(const Board& board, size_t maxStates, bool measureStopped) {
  return detail::findFarthestStateIn(detail::searchFormFor(board), board, maxStates, measureStopped);
}

namespace detail {

FarthestState findFarthestStateIn(SearchForm form, const Board& board, size_t maxStates, bool measureStopped) {
  if (form == SearchForm::Compact) return exploreCompact(board, CompactSpace(board), maxStates, measureStopped);
  return withStateSpace(board, [&](const auto& space) { return explore(board, space, maxStates, measureStopped); });
}

}  // namespace detail

}  // namespace puzzle
