#ifndef RELIEF_GRAPH_FIND_QUERY_H
#define RELIEF_GRAPH_FIND_QUERY_H

#include <string>
#include <utility>
#include <vector>

#include "relief/graph/frontier.h"
#include "relief/graph/kmer-container.h"

// The frontier after the whole query, walked from the graph's root with at
// most k substitutions (no limit for a negative k): one item for each path
// whose labels spell a delimiter-free word of the query's length within the
// budget. Query characters are taken as they are; one outside the alphabet
// is a mismatch on every edge.
template <class V>
CFLIS<V> findQuery(const std::string& query, const CKmerContainer<V>* graph, int k) {
  // Two sets take turns, so the storage of a step is reused by the next.
  CFLIS<V> sets[2];
  CFLIS<V>* frontier = &sets[0];
  CFLIS<V>* next = &sets[1];
  frontier->addFLI(CFLI<V>(graph->getRoot()), false);
  for (char c : query) {
    if (frontier->get_num_FLIs() == 0) break;
    frontier->advance(next, c, k, false, nullptr);
    std::swap(frontier, next);
  }
  return std::move(*frontier);
}

// What the findString methods of the graphs with positions share: the end
// positions of the matches (a set or a vector), or each as a pair of the
// sequence index and the offset in that sequence.
template <class V, class Positions>
void findEndPositions(const CKmerContainer<V>* graph, const std::string& query, int k,
                      Positions& end_positions) {
  findQuery(query, graph, k).getPosSet(&end_positions);
}

template <class V>
void findHits(const CKmerContainer<V>* graph, const std::string& query, int k,
              std::vector<std::pair<int, int>>& hits) {
  std::vector<int> ends;
  findEndPositions(graph, query, k, ends);
  const auto text = graph->getTextContainer();
  hits.reserve(hits.size() + ends.size());
  for (int p : ends) hits.emplace_back(text->which_seq(p), text->pos_to_local(p));
}

#endif
