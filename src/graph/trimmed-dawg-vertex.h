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

#include "relief/graph/heavy-dag-vertex.h"
#include "relief/graph/suffix-linked-vertex.h"

class CTrimmedDAWG;

// Vertex of the trimmed DAWG, the graph of the words of at most k
// characters. Each text position is recorded at the vertex its build step
// ended on, so a vertex may own many positions: one is kept in the vertex
// itself, two or more in a list of their own. The positions of a vertex's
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

  // Positions arrive in increasing order, so a list is sorted and starts
  // with the vertex's earliest position.
  void add_position(int pos) override {
    const std::uint32_t n = ownCount();
    if (n == 0) {
      positions = static_cast<std::uint32_t>(pos) + 1;
    } else if (n == 1) {
      std::int32_t* list = grown(nullptr, 0);
      list[1] = static_cast<std::int32_t>(positions - 1);
      list[2] = pos;
      list[0] = 2;
      attachList(list);
    } else {
      std::int32_t* list = positionList();
      if (isFull(n)) {
        list = grown(list, n);
        positionList() = list;
      }
      list[n + 1] = pos;
      list[0] = static_cast<std::int32_t>(n + 1);
    }
    this->setFrequency(this->getFrequency() + 1);
  }

  // The positions this vertex holds itself, those of its suffix children
  // not counted.
  int get_num_pos() const { return static_cast<int>(ownCount()); }

  int get_a_position() override {
    const TrimmedDAWGVertex* v = relief::SuffixTree::findPreorder(
        this, [](const TrimmedDAWGVertex* u) { return u->ownCount() > 0; });
    return v ? v->ownPosition(0) : -1;
  }
  void list_positions(std::list<int>* out) override { appendPositions(out); }
  void list_positions(std::vector<int>* out) override { appendPositions(out); }
  void list_positions(std::set<int>* out) override {
    relief::SuffixTree::forEachPreorder(this, [out](const TrimmedDAWGVertex* v) {
      v->forEachOwnPosition([out](int pos) { out->insert(pos); });
    });
  }

 private:
  friend struct relief::SuffixTree;
  friend struct relief::VertexLayout;
  friend Base;
  friend class relief::VertexPool<TrimmedDAWGVertex>;
  friend class CTrimmedDAWG;

  TrimmedDAWGVertex(relief::InPool pool, int llp, const CTextContainer* text)
      : Base(pool, llp, text) {}
  TrimmedDAWGVertex(relief::InPool pool, const TrimmedDAWGVertex& other) : Base(pool, other) {}

  void writeNodeLine(std::ostream& os) const { os << Base::dotId(this) << " [label=\"\"];\n"; }

  // A list of n positions holds n in its first entry and has room for the
  // next power of two of them (two at least): the count alone tells when it
  // is full.
  static bool isFull(std::uint32_t n) { return (n & (n - 1)) == 0; }
  static std::int32_t* grown(std::int32_t* list, std::uint32_t n) {
    const std::size_t room = n < 2 ? 2 : std::size_t{n} * 2;
    void* p = std::realloc(list, (room + 1) * sizeof(std::int32_t));
    if (!p) throw std::bad_alloc();
    return static_cast<std::int32_t*>(p);
  }

  std::uint32_t ownCount() const {
    if (this->flagged()) return static_cast<std::uint32_t>(positionList()[0]);
    return positions != 0;
  }
  int ownPosition(std::uint32_t i) const {
    return this->flagged() ? positionList()[i + 1] : static_cast<int>(positions - 1);
  }
  template <class F>
  void forEachOwnPosition(F&& f) const {
    if (this->flagged()) {
      const std::int32_t* list = positionList();
      for (std::int32_t i = 1; i <= list[0]; ++i) f(list[i]);
    } else if (positions != 0) {
      f(static_cast<int>(positions - 1));
    }
  }
  // A list lives beside the graph in a pool, in the vertex's own record
  // outside one; the flag says that `positions` is a list.
  const std::int32_t* positionList() const {
    const relief::VertexSpace* space = this->space();
    return this->inPool() ? space->positionList(positions) : this->outsideRefs()->position_list;
  }
  std::int32_t*& positionList() {
    if (this->inPool()) return this->space()->positionList(positions);
    return this->ownOutsideRefs()->position_list;
  }
  void attachList(std::int32_t* list) {
    if (this->inPool()) {
      try {
        positions = this->space()->addPositionList(list);
      } catch (...) {
        std::free(list);
        throw;
      }
    } else {
      relief::OutsideRefs* refs;
      try {
        refs = this->ownOutsideRefs();
      } catch (...) {
        std::free(list);
        throw;
      }
      refs->position_list = list;
    }
    this->setFlagged(true);
  }
  template <class Sequence>
  void appendPositions(Sequence* out) {
    relief::SuffixTree::forEachPreorder(this, [out](const TrimmedDAWGVertex* v) {
      v->forEachOwnPosition([out](int pos) { out->push_back(pos); });
    });
  }
  void releasePositions() {
    if (this->flagged()) {
      std::int32_t*& list = positionList();
      std::free(list);
      list = nullptr;
      this->setFlagged(false);
    }
    positions = 0;
  }

  // Zero without own positions; the position plus one for one; for two or
  // more, while the flag is set, the number of their list in the pool's
  // space.
  std::uint32_t positions = 0;
  // The first of the vertex's references (see dag-vertex.h); in a pool the
  // rest follow behind the object.
  relief::VertexSpace::Number refs_start = 0;
};

#endif
