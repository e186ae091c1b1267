#ifndef RELIEF_GRAPH_CDAWG_H
#define RELIEF_GRAPH_CDAWG_H

#include <memory>
#include <string>
#include <vector>

#include "graph/heavy-dawg-vertex.h"
#include "graph/kmer-container.h"

// The full DAWG (suffix automaton) of a text, built online one character at
// a time, with occurrence counts and end positions for every word class.
class CDAWG : public CKmerContainer<HeavyDAWGVertex<char>> {
 public:
  using Vertex = HeavyDAWGVertex<char>;

  explicit CDAWG(const std::string& s);
  explicit CDAWG(const std::vector<std::string>& seqs);
  explicit CDAWG(std::shared_ptr<const CTextContainer> t);

  void DAWGBuild();
  // Appends the text character at pos; returns the vertex of the prefix
  // that ends there.
  Vertex* Update(Vertex* last, int pos, char c);
  // Copies q for the shorter words that p extends by c; returns the copy.
  Vertex* Split(Vertex* p, Vertex* q, char c);

 private:
  void sumFrequencies();
};

#endif
