#ifndef RELIEF_GRAPH_CTRIMMED_DAWG_H
#define RELIEF_GRAPH_CTRIMMED_DAWG_H

#include <memory>
#include <string>
#include <vector>

#include "graph/kmer-container.h"
#include "graph/trimmed-dawg-vertex.h"

// The DAWG of the words of at most `trim` characters of a text, built online
// one character at a time: no word class grows longer than the trim, and
// every text position is recorded at the vertex of the (at most trim long)
// word that ends there.
class CTrimmedDAWG : public CKmerContainer<TrimmedDAWGVertex<char>> {
 public:
  using Vertex = TrimmedDAWGVertex<char>;

  // A trim below 1 over a non-empty text throws std::invalid_argument.
  CTrimmedDAWG(const std::string& s, int trim);
  CTrimmedDAWG(const std::vector<std::string>& seqs, int trim);
  CTrimmedDAWG(std::shared_ptr<const CTextContainer> t, int trim);

  void DAWGBuild(int trim);
  // Appends the text character at pos; returns the vertex that received pos.
  Vertex* Update(Vertex* last, int pos, char c, int trim);
  // Copies q for the shorter words that p extends by c; returns the copy.
  // q loses its out-edges when all the words left in it are trim long.
  Vertex* Split(Vertex* p, Vertex* q, char c, int trim);

 private:
  void sumFrequencies(int longest);
};

#endif
