#ifndef RELIEF_GRAPH_CLIGHT_DAWG_H
#define RELIEF_GRAPH_CLIGHT_DAWG_H

#include <memory>
#include <string>
#include <vector>

#include "relief/graph/kmer-container.h"
#include "relief/graph/light-dawg-vertex.h"

// The DAWG of a text, or with a trim length k that of its words of at most
// k characters, without positions or counts: the edges, longest words and
// suffix links of the full or the trimmed DAWG and nothing else, for the
// smallest graph that tells whether a word occurs.
class CLightDAWG : public CKmerContainer<LightDAWGVertex<char>> {
 public:
  using Vertex = LightDAWGVertex<char>;

  explicit CLightDAWG(const std::string& s);
  explicit CLightDAWG(const std::vector<std::string>& seqs);
  explicit CLightDAWG(std::shared_ptr<const CTextContainer> t);
  // A negative trim builds the untrimmed graph, and prints nothing; any
  // other prints the build message first. A trim of 0 over a non-empty text
  // throws std::invalid_argument.
  CLightDAWG(const std::string& s, int trim);
  CLightDAWG(const std::vector<std::string>& seqs, int trim);
  CLightDAWG(std::shared_ptr<const CTextContainer> t, int trim);

  // Builds the graph over the whole text; the constructors call it. A graph
  // is built once: called again, it throws std::logic_error.
  void DAWGBuild(int trim);
  // Appends the text character at pos to the untrimmed graph; returns the
  // vertex of the prefix that ends there.
  Vertex* Update(Vertex* last, int pos, char c);
  // Appends the text character at pos to the trimmed graph; returns the
  // vertex of the (at most trim long) word that ends there.
  Vertex* Update_mod(Vertex* last, int pos, char c, int trim);
  // Copies q for the shorter words that p extends by c; returns the copy.
  // With a trim above 0, q loses its out-edges when all the words left in
  // it are trim long.
  Vertex* Split(Vertex* p, Vertex* q, char c, int trim);

  // Whether the query occurs with at most k substitutions (any number for a
  // negative k): whether some path of the query's length from the root
  // spells a delimiter-free word within the budget. The empty query always
  // occurs. A trimmed graph finds a query longer than its trim only where a
  // path for it exists: not every longer word of the text has one.
  bool hasString(const std::string& query, int k) const;
};

#endif
