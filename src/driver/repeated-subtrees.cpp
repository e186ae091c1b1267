/*
 * Picks each highest vertex of frequency two or more whose longest word reaches min_length: its
 * suffix parent's longest word is still shorter.
 */
#include "relief/driver/repeated-subtrees.h"

namespace repeated_subtrees {

std::vector<Vertex*> findTops(const CDAWG& graph, int min_length) {
  std::vector<Vertex*> tops;
  for (std::size_t i = 1; i < graph.vertexCount(); ++i) {
    Vertex* v = graph.vertexAt(i);
    if (v->llp() >= min_length && v->getFrequency() >= 2 &&
        v->get_suffix_parent()->llp() < min_length)
      tops.push_back(v);
  }
  return tops;
}

}  // namespace repeated_subtrees
