#ifndef RELIEF_GRAPH_CDAWG_H
#define RELIEF_GRAPH_CDAWG_H

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "relief/graph/heavy-dawg-vertex.h"
#include "relief/graph/kmer-container.h"

// The full DAWG (suffix automaton) of a text, built online one character at
// a time, with occurrence counts and end positions for every word class.
class CDAWG : public CKmerContainer<HeavyDAWGVertex<char>> {
 public:
  using Vertex = HeavyDAWGVertex<char>;

  explicit CDAWG(const std::string& s);
  explicit CDAWG(const std::vector<std::string>& seqs);
  explicit CDAWG(std::shared_ptr<const CTextContainer> t);

  // Builds the graph over the whole text; the constructors call it. A graph
  // is built once: called again, it throws std::logic_error.
  void DAWGBuild();
  // Appends the text character at pos; returns the vertex of the prefix
  // that ends there.
  Vertex* Update(Vertex* last, int pos, char c);
  // Copies q for the shorter words that p extends by c; returns the copy.
  Vertex* Split(Vertex* p, Vertex* q, char c);

  // The end positions (index of the last character in the joined text) of
  // the words of the query's length that differ from the query in at most k
  // places (any number for a negative k) and hold no delimiter: merged into
  // a set; appended to a vector in frontier order (the matching vertices in
  // the order the graph made them, the same on every run over the same
  // text), each vertex's positions in its list order; or appended as
  // (sequence index, offset) pairs in the vector's order. The containers are
  // never cleared.
  void findString(const std::string& query, int k, std::set<int>& end_positions);
  void findString(const std::string& query, int k, std::vector<int>& end_positions);
  void findString(const std::string& query, int k, std::vector<std::pair<int, int>>& hits);

 private:
  void sumFrequencies();
};

#endif
