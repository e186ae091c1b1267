#ifndef RELIEF_PAIRS_SHARED_MATCHES_H
#define RELIEF_PAIRS_SHARED_MATCHES_H

#include <cstdint>
#include <string_view>
#include <vector>

#include "relief/pairs/item-lists.h"
#include "relief/pairs/match-letters.h"
#include "relief/sequences/reference-layout.h"
#include "relief/graph/cdawg.h"
#include "relief/tracks/repeat-pair.h"

// Every maximal exact match of at least `min_length` bases between the
// records of a target and the reference whose graph it is given: a word of a
// target record and a copy of it in a reference record (or, with both
// strands, in a record's reverse complement: an inverted match) that cannot
// both be extended to the left or to the right with the two still equal.
// A match holds only the bases a, c, g and t; any other character ends it
// (see match-letters.h). The target's copy comes first, the reference's
// second, in the coordinates of their records.
class SharedMatches {
 public:
  using Vertex = CDAWG::Vertex;

  // Throws std::invalid_argument when the layout does not fit the graph's
  // text. The graph must outlive the object.
  SharedMatches(const CDAWG& graph, ReferenceLayout layout, int min_length);

  // Walks one target record through the graph; `record` is its index among
  // the target's records.
  void addTarget(int record, std::string_view sequence);

  // The matches of every target added, sorted as sortRepeatPairs says.
  std::vector<RepeatPair> matches();

  std::size_t size_in_bytes() const;

 private:
  // A target position whose match ends at a vertex below which the
  // reference's words of at least min_length occur more than once: its pairs
  // are found in the walk of that subtree.
  struct Hanging {
    const Vertex* vertex;
    int record;
    int end;
    int length;
    int class_after;
  };
  struct Ends;

  // One bit per vertex of the graph.
  class VertexBits {
   public:
    explicit VertexBits(const CDAWG& graph) : graph(graph), words(graph.vertexCount() / 64 + 1) {}
    bool operator[](const Vertex* v) const {
      const std::size_t k = graph.vertexIndex(v);
      return words[k / 64] >> (k % 64) & 1;
    }
    void set(const Vertex* v) {
      const std::size_t k = graph.vertexIndex(v);
      words[k / 64] |= std::uint64_t{1} << (k % 64);
    }
    std::size_t size_in_bytes() const { return words.capacity() * sizeof(std::uint64_t); }

   private:
    const CDAWG& graph;
    std::vector<std::uint64_t> words;
  };

  Ends finish(const Vertex* v, Ends* children, std::size_t count);
  void addReferences(const Vertex* v, Ends& ends);
  void pairAcross(const Ends& targets, const Ends& references, int word);
  void report(int record, int end, int reference_end, int word);

  const CDAWG& graph;
  const CTextContainer& text;
  const ReferenceLayout layout;
  const UnmatchableRuns runs;
  const int least;
  std::vector<Vertex*> tops;
  VertexBits repeats;  // the vertices of at least min_length that occur twice or more
  std::vector<Hanging> hanging;
  VertexBits below;  // the vertices with target positions hanging in their subtree
  ItemNodes nodes;
  std::vector<RepeatPair> found;
};

// The matches of the target's records, in order, against the reference.
std::vector<RepeatPair> findSharedMatches(const CDAWG& graph, const ReferenceLayout& layout,
                                          const std::vector<std::string_view>& targets,
                                          int min_length);

// What a target's pairs are: for the reference against itself (`self`), its
// repeat pairs; otherwise the shared matches of the target's records.
std::vector<RepeatPair> findTargetPairs(const CDAWG& graph, const ReferenceLayout& layout,
                                        bool self, const std::vector<std::string_view>& targets,
                                        int min_length);

#endif
