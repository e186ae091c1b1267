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
    : public SuffixLinkedVertex<HeavyDAGVertex<C, TrimmedDAWGVertex<C>>, TrimmedDAWGVertex<C>> {
  using Base = SuffixLinkedVertex<HeavyDAGVertex<C, TrimmedDAWGVertex<C>>, TrimmedDAWGVertex<C>>;

 public:
  // Position arrays live on the heap: the pool ends each pooled vertex.
  static constexpr bool kPooledOwnsHeap = true;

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
      setSingle(pos);
    } else if (own_count == 1) {
      const std::int64_t first = single();
      std::int32_t* a = grown(nullptr, 0);
      a[0] = static_cast<std::int32_t>(first);
      a[1] = pos;
      setArray(a);
    } else {
      if (isFull(own_count)) setArray(grown(array(), own_count));
      array()[own_count] = pos;
    }
    ++own_count;
    this->setFrequency(this->getFrequency() + 1);
  }

  // The positions this vertex holds itself, those of its suffix children
  // not counted.
  int get_num_pos() const { return static_cast<int>(own_count); }

  int get_a_position() override {
    const TrimmedDAWGVertex* v =
        SuffixTree::findPreorder(this, [](const TrimmedDAWGVertex* u) { return u->own_count > 0; });
    return v ? v->ownPosition(0) : -1;
  }
  void list_positions(std::list<int>* out) override { appendPositions(out); }
  void list_positions(std::vector<int>* out) override { appendPositions(out); }
  void list_positions(std::set<int>* out) override {
    SuffixTree::forEachPreorder(this, [out](const TrimmedDAWGVertex* v) {
      for (std::uint32_t i = 0; i < v->own_count; ++i) out->insert(v->ownPosition(i));
    });
  }

 private:
  friend struct SuffixTree;
  friend Base;
  friend class VertexPool<TrimmedDAWGVertex>;
  friend class CTrimmedDAWG;

  TrimmedDAWGVertex(InPool pool, int llp, const CTextContainer* text) : Base(pool, llp, text) {}
  TrimmedDAWGVertex(InPool pool, const TrimmedDAWGVertex& other) : Base(pool, other) {}

  void writeNodeLine(std::ostream& os) const { os << Base::dotId(this) << " [label=\"\"];\n"; }

  // An array of n entries has room for the next power of two of them (two
  // at least): the count alone tells when it is full, so the array needs no
  // header.
  static bool isFull(std::uint32_t n) { return (n & (n - 1)) == 0; }
  static std::int32_t* grown(std::int32_t* array, std::uint32_t n) {
    const std::size_t room = n < 2 ? 2 : std::size_t{n} * 2;
    void* p = std::realloc(array, room * sizeof(std::int32_t));
    if (!p) throw std::bad_alloc();
    return static_cast<std::int32_t*>(p);
  }

  int ownPosition(std::uint32_t i) const {
    return static_cast<int>(own_count == 1 ? single() : array()[i]);
  }
  template <class Sequence>
  void appendPositions(Sequence* out) {
    SuffixTree::forEachPreorder(this, [out](const TrimmedDAWGVertex* v) {
      for (std::uint32_t i = 0; i < v->own_count; ++i) out->push_back(v->ownPosition(i));
    });
  }
  void releasePositions() {
    if (own_count > 1) std::free(array());
    setSingle(0);
    own_count = 0;
  }

  // `positions` is read and written whole, through memcpy: as two 4-byte
  // words it packs right behind the count, without a gap for alignment.
  std::int64_t single() const {
    std::int64_t value;
    std::memcpy(&value, positions, sizeof value);
    return value;
  }
  void setSingle(std::int64_t value) { std::memcpy(positions, &value, sizeof value); }
  std::int32_t* array() const {
    std::int32_t* a;
    std::memcpy(&a, positions, sizeof a);
    return a;
  }
  void setArray(std::int32_t* a) { std::memcpy(positions, &a, sizeof a); }

  // The own-position count, kept beside the frequency: it tells which form
  // `positions` holds without a look at the suffix children, so a vertex can
  // release its array on its own whenever it ends.
  std::uint32_t own_count = 0;
  // Zero without positions; the position itself, widened with its sign, for
  // one; the address of the array for two or more.
  std::uint32_t positions[2] = {0, 0};
  // The first of the vertex's references (see dag-vertex.h); in a pool the
  // rest follow behind the object.
  VertexSpace::Number refs_start = 0;
};

#endif
