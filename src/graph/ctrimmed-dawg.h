#ifndef RELIEF_GRAPH_CTRIMMED_DAWG_H
#define RELIEF_GRAPH_CTRIMMED_DAWG_H

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "relief/graph/kmer-container.h"
#include "relief/graph/trimmed-dawg-vertex.h"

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

  // Builds the graph over the whole text; the constructors call it. A graph
  // is built once: called again, it throws std::logic_error.
  void DAWGBuild(int trim);
  // Appends the text character at pos; returns the vertex that received pos.
  Vertex* Update(Vertex* last, int pos, char c, int trim);
  // Copies q for the shorter words that p extends by c; returns the copy.
  // q loses its out-edges when all the words left in it are trim long.
  Vertex* Split(Vertex* p, Vertex* q, char c, int trim);

  // As CDAWG::findString: for a query of at most trim characters, the end
  // positions of the delimiter-free words of its length within k
  // substitutions, as a set, a vector in frontier order, or (sequence index,
  // offset) pairs; for a longer query, the positions stored along the paths
  // the trimmed graph spells. The containers are never cleared.
  void findString(const std::string& query, int k, std::set<int>& end_positions);
  void findString(const std::string& query, int k, std::vector<int>& end_positions);
  void findString(const std::string& query, int k, std::vector<std::pair<int, int>>& hits);

 private:
  void sumFrequencies(int longest);
};

#endif
