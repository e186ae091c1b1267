#ifndef RELIEF_GRAPH_HEAVY_DAWG_VERTEX_H
#define RELIEF_GRAPH_HEAVY_DAWG_VERTEX_H

#include <list>
#include <map>
#include <ostream>
#include <set>
#include <vector>

#include "relief/graph/heavy-dag-vertex.h"
#include "relief/graph/suffix-linked-vertex.h"

class CDAWG;

// Vertex of the full DAWG: a class of words that end at the same text
// positions. Only the vertex made for a text prefix stores a position (the
// prefix's last one); the positions of any vertex are those found in its
// suffix-link subtree.
template <class C>
class HeavyDAWGVertex final
    : public relief::SuffixLinkedVertex<HeavyDAGVertex<C, HeavyDAWGVertex<C>>, HeavyDAWGVertex<C>> {
  using Base =
      relief::SuffixLinkedVertex<HeavyDAGVertex<C, HeavyDAWGVertex<C>>, HeavyDAWGVertex<C>>;

 public:
  HeavyDAWGVertex(int llp, const CTextContainer* text) : Base(llp, text) {}
  // The copy made when a word class splits: same edges and strands, no
  // frequency, no position, not yet in the suffix-link tree.
  HeavyDAWGVertex(HeavyDAWGVertex& other) : Base(other) {
    if (const std::map<int, int>* s = other.findStrands()) *getStrands() = *s;
  }

  void add_position(int pos) override {
    end_position = pos;
    this->setFrequency(1);
  }
  // The end of the text prefix the vertex was made for; -1 for the root and
  // for the copies made by splits.
  int getEndPosition() const { return end_position; }
  int get_a_position() override {
    const HeavyDAWGVertex* v = relief::SuffixTree::findPreorder(
        this, [](const HeavyDAWGVertex* u) { return u->end_position >= 0; });
    return v ? v->end_position : -1;
  }
  void list_positions(std::list<int>* out) override { appendPositions(out); }
  void list_positions(std::vector<int>* out) override { appendPositions(out); }
  void list_positions(std::set<int>* out) override {
    relief::SuffixTree::forEachPreorder(this, [out](const HeavyDAWGVertex* v) {
      if (v->end_position >= 0) out->insert(v->end_position);
    });
  }

  // Kept beside the graph rather than in every vertex: no graph operation
  // fills one, so most vertices never need one. The first call for a vertex
  // makes its map, in a table that the graph's vertices share: it changes
  // the graph, and must not run while any other thread uses it (see
  // kmer-container.h). The map stays where it is as long as the graph.
  std::map<int, int>* getStrands() {
    if (this->inPool()) return this->space()->strandsOf(this->ownNumber());
    return &this->ownOutsideRefs()->strands;
  }

 private:
  friend struct relief::SuffixTree;
  friend struct relief::VertexLayout;
  friend Base;
  friend class relief::VertexPool<HeavyDAWGVertex>;
  friend class CDAWG;

  void writeNodeLine(std::ostream& os) const {
    os << Base::dotId(this) << " [label=\"" << this->getFrequency() << "\", longest_path=\""
       << this->llp() << "\"];\n";
  }

  HeavyDAWGVertex(relief::InPool pool, int llp, const CTextContainer* text)
      : Base(pool, llp, text) {}
  HeavyDAWGVertex(relief::InPool pool, HeavyDAWGVertex& other) : Base(pool, other) {
    if (const std::map<int, int>* s = other.findStrands()) *getStrands() = *s;
  }

  const std::map<int, int>* findStrands() const {
    if (this->inPool()) {
      const relief::VertexSpace* s = this->space();
      return s->hasStrands() ? s->findStrands(this->ownNumber()) : nullptr;
    }
    const relief::OutsideRefs* r = this->outsideRefs();
    return r ? &r->strands : nullptr;
  }
  template <class Sequence>
  void appendPositions(Sequence* out) {
    relief::SuffixTree::forEachPreorder(this, [out](const HeavyDAWGVertex* v) {
      if (v->end_position >= 0) out->push_back(v->end_position);
    });
  }

  int end_position = -1;
  // The first of the vertex's references (see dag-vertex.h); in a pool the
  // rest follow behind the object.
  relief::VertexSpace::Number refs_start = 0;
};

#endif
