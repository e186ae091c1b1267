#ifndef RELIEF_TESTS_SUPPORT_GRAPH_PROBES_H
#define RELIEF_TESTS_SUPPORT_GRAPH_PROBES_H

#include <algorithm>
#include <string>
#include <vector>

// What the graph tests and the graph fuzz target read off a graph, and the
// brute-force count of the text they hold it against.

// The vertex the word leads to from the root, or null.
template <class Graph>
auto walk(const Graph& g, const std::string& word) {
  auto* v = g.getRoot();
  for (char c : word) v = v ? v->getEdge(c) : nullptr;
  return v;
}

template <class V>
std::vector<int> positions(V* v) {
  std::vector<int> out;
  v->list_positions(&out);
  return out;
}

template <class V>
std::vector<int> sortedPositions(V* v) {
  std::vector<int> out = positions(v);
  std::sort(out.begin(), out.end());
  return out;
}

// End positions of every occurrence of word in text, ascending; the empty
// word ends everywhere.
inline std::vector<int> occurrences(const std::string& text, const std::string& word) {
  std::vector<int> out;
  for (std::size_t end = std::max<std::size_t>(word.size(), 1); end <= text.size(); ++end)
    if (text.compare(end - word.size(), word.size(), word) == 0)
      out.push_back(static_cast<int>(end) - 1);
  return out;
}

#endif
