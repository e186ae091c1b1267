/*
 * Follows a piece through the graph one character at a time, keeping every path within the
 * mismatch limit. restart() comes first, then step() for each character, then endPositions().
 */
#include "relief/find/piece-walk.h"

#include <utility>

PieceWalk::PieceWalk(const CDAWG& g)
    : graph(g), text(*g.getTextContainer()), slots(text.get_dict_size()) {}

void PieceWalk::restart() { paths.assign(1, Path{graph.getRoot(), 0}); }

void PieceWalk::step(char c, int limit) {
  next.clear();
  const int matching = text.c2i(c);  // -1 outside the alphabet
  for (const Path& path : paths) {
    Vertex* const v = path.vertex;
    if (path.mismatches == limit) {
      // Only the matching edge is left; slot 0 is the delimiter's.
      if (matching > 0)
        if (Vertex* t = v->poolEdgeAt(matching)) {
          __builtin_prefetch(t);
          next.push_back({t, path.mismatches});
        }
      continue;
    }
    // Below the limit every edge but the delimiter's is followed, and one that differs from c
    // costs a mismatch; when matching is -1, all of them do.
    for (int i = 1; i < slots; ++i)
      if (Vertex* t = v->poolEdgeAt(i)) {
        __builtin_prefetch(t);
        next.push_back({t, path.mismatches + (i != matching)});
      }
  }
  std::swap(paths, next);
}

void PieceWalk::endPositions(std::vector<int>& ends) const {
  for (const Path& path : paths) path.vertex->list_positions(&ends);
}
