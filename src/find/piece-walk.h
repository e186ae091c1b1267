#ifndef RELIEF_FIND_PIECE_WALK_H
#define RELIEF_FIND_PIECE_WALK_H

#include <cstddef>
#include <string_view>
#include <vector>

#include "relief/graph/cdawg.h"

// The paths from the root of a full DAWG that spell a stretch of a query
// with a bounded number of substitutions, walked one letter at a time, all
// paths of a step before the next. A path keeps only its vertex and its
// mismatch count: the sites are read from the text afterwards, so the
// places of the mismatches are not needed, nor any order of the paths. Each
// vertex a step reaches is asked for from memory as soon as it is known, so
// that the cache misses of a whole step overlap.
class PieceWalk {
 public:
  using Vertex = CDAWG::Vertex;

  explicit PieceWalk(const CDAWG& graph);

  // Back to the single path of no letters, at the root.
  void restart();
  // Extends every path by the query letter c, keeping those with at most
  // `limit` mismatches; no path takes a delimiter edge. `limit` never
  // decreases from one step to the next.
  void step(char c, int limit);
  bool empty() const { return paths.empty(); }
  // Appends the end positions of the words the paths spell.
  void endPositions(std::vector<int>& ends) const;

  std::size_t size_in_bytes() const {
    return sizeof *this + (paths.capacity() + next.capacity()) * sizeof(Path);
  }

 private:
  struct Path {
    Vertex* vertex;
    int mismatches;
  };

  const CDAWG& graph;
  const CTextContainer& text;
  int slots;
  std::vector<Path> paths, next;
};

#endif
