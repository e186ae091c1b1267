#ifndef RELIEF_GRAPH_TRIMMED_DAWG_VERTEX_H
#define RELIEF_GRAPH_TRIMMED_DAWG_VERTEX_H

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <list>
#include <new>
#include <ostream>
#include <set>
#include <vector>

#include "graph/heavy-dag-vertex.h"
#include "graph/suffix-linked-vertex.h"

class CTrimmedDAWG;

// Vertex of the trimmed DAWG, the graph of the words of at most k
// characters. Each text position is recorded at the vertex its build step
// ended on, so a vertex may own many positions: one is kept in the vertex
// itself, two or more in an array of their own. The positions of a vertex's
// words are its own and those found in its suffix-link subtree, which is at
// most k levels deep.
template <class C>
class TrimmedDAWGVertex final
    : public relief::SuffixLinkedVertex<HeavyDAGVertex<C, TrimmedDAWGVertex<C>>,
                                        TrimmedDAWGVertex<C>> {
  using Base =
      relief::SuffixLinkedVertex<HeavyDAGVertex<C, TrimmedDAWGVertex<C>>, TrimmedDAWGVertex<C>>;

 public:
  TrimmedDAWGVertex(int llp, const CTextContainer* text) : Base(llp, text) {}
  // The copy made when a word class splits: same edges, no frequency, no
  // positions, not yet in the suffix-link tree.
  TrimmedDAWGVertex(const TrimmedDAWGVertex& other) : Base(other) {}
  TrimmedDAWGVertex& operator=(const TrimmedDAWGVertex&) = delete;
  ~TrimmedDAWGVertex() override { releasePositions(); }

  // Positions arrive in increasing order, so an array is sorted and starts
  // with the vertex's earliest position.
  void add_position(int pos) override {
    if (own_count == 0) {
      positions.single = pos;
    } else if (own_count == 1) {
      const std::int64_t first = positions.single;
      positions.array = grown(nullptr, 0);
      positions.array[0] = first;
      positions.array[1] = pos;
    } else {
      if (isFull(own_count)) positions.array = grown(positions.array, own_count);
      positions.array[own_count] = pos;
    }
    ++own_count;
    this->setFrequency(this->getFrequency() + 1);
  }

  // The positions this vertex holds itself, those of its suffix children
  // not counted.
  int get_num_pos() const { return static_cast<int>(own_count); }

  int get_a_position() override {
    const TrimmedDAWGVertex* v = relief::SuffixTree::findPreorder(
        this, [](const TrimmedDAWGVertex* u) { return u->own_count > 0; });
    return v ? v->ownPosition(0) : -1;
  }
  void list_positions(std::list<int>* out) override { appendPositions(out); }
  void list_positions(std::vector<int>* out) override { appendPositions(out); }
  void list_positions(std::set<int>* out) override {
    relief::SuffixTree::forEachPreorder(this, [out](const TrimmedDAWGVertex* v) {
      for (std::uint32_t i = 0; i < v->own_count; ++i) out->insert(v->ownPosition(i));
    });
  }

 private:
  friend struct relief::SuffixTree;
  friend Base;
  friend class relief::VertexPool<TrimmedDAWGVertex>;
  friend class CTrimmedDAWG;

  TrimmedDAWGVertex(relief::InPool tag, int llp, const CTextContainer* text)
      : Base(tag, llp, text) {}
  TrimmedDAWGVertex(relief::InPool tag, const TrimmedDAWGVertex& other) : Base(tag, other) {}

  void writeNodeLine(std::ostream& os) const { os << Base::dotId(this) << " [label=\"\"];\n"; }

  // An array of n entries has room for the next power of two of them (two
  // at least): the count alone tells when it is full, so the array needs no
  // header.
  static bool isFull(std::uint32_t n) { return (n & (n - 1)) == 0; }
  static std::int64_t* grown(std::int64_t* array, std::uint32_t n) {
    const std::size_t room = n < 2 ? 2 : std::size_t{n} * 2;
    void* p = std::realloc(array, room * sizeof(std::int64_t));
    if (!p) throw std::bad_alloc();
    return static_cast<std::int64_t*>(p);
  }

  int ownPosition(std::uint32_t i) const {
    return static_cast<int>(own_count == 1 ? positions.single : positions.array[i]);
  }
  template <class Sequence>
  void appendPositions(Sequence* out) {
    relief::SuffixTree::forEachPreorder(this, [out](const TrimmedDAWGVertex* v) {
      for (std::uint32_t i = 0; i < v->own_count; ++i) out->push_back(v->ownPosition(i));
    });
  }
  void releasePositions() {
    if (own_count > 1) std::free(positions.array);
    positions.single = 0;
    own_count = 0;
  }

  // The own-position count, kept beside the frequency (it fills the room the
  // frequency leaves before the next 8-byte field): it tells which form
  // `positions` holds without a look at the suffix children, so a vertex can
  // release its array on its own whenever it ends.
  std::uint32_t own_count = 0;
  // Zero without positions; the position itself, widened with its sign, for
  // one; the array for two or more.
  union Positions {
    std::int64_t single;
    std::int64_t* array;
  } positions{0};
  relief::SuffixLinks<TrimmedDAWGVertex> links;
};

#endif
