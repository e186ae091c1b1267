#ifndef RELIEF_GRAPH_TAKEN_VERTICES_H
#define RELIEF_GRAPH_TAKEN_VERTICES_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <unordered_set>

#include "relief/graph/vertex-space.h"

namespace relief {

// The vertices a walk has taken, kept by the walk rather than in the
// vertices, so that walks that only read a graph leave it as it was and may
// run on several threads at once. A bit per block of one pool's space (an
// eighth of a byte a vertex of the graph), and a set for any vertex outside
// it (made with new, or of another graph, and hung into this one).
class TakenVertices {
 public:
  // For a walk through the vertices of `space`'s blocks; null when the walk
  // starts outside any pool.
  explicit TakenVertices(const VertexSpace* space)
      : blocks(space), bits(space ? zeroed(space->blockCount() / 64 + 1) : nullptr) {}

  // Whether v was not taken yet; it is taken from now on.
  bool take(const void* v) {
    if (const VertexSpace::Number n = blocks ? blocks->blockNumber(v) : 0) {
      std::uint64_t& word = bits.get()[n / 64];
      const std::uint64_t bit = std::uint64_t{1} << (n % 64);
      if (word & bit) return false;
      word |= bit;
      return true;
    }
    return others.insert(v).second;
  }

 private:
  struct Free {
    void operator()(std::uint64_t* p) const { std::free(p); }
  };
  // Fresh zeroed pages for a large graph's bits: a walk that takes few
  // vertices touches few of them.
  static std::uint64_t* zeroed(std::size_t words) {
    void* p = std::calloc(words, sizeof(std::uint64_t));
    if (!p) throw std::bad_alloc();
    return static_cast<std::uint64_t*>(p);
  }

  const VertexSpace* blocks;
  std::unique_ptr<std::uint64_t, Free> bits;
  std::unordered_set<const void*> others;
};

}  // namespace relief

#endif
