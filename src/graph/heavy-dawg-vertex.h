#ifndef RELIEF_GRAPH_HEAVY_DAWG_VERTEX_H
#define RELIEF_GRAPH_HEAVY_DAWG_VERTEX_H

#include <list>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <vector>

#include "graph/heavy-dag-vertex.h"
#include "graph/suffix-link-tree.h"
#include "graph/vertex-pool.h"

class CDAWG;

// Vertex of the full DAWG: a class of words that end at the same text
// positions. Only the vertex made for a text prefix stores a position (the
// prefix's last one); the positions of any vertex are those found in its
// suffix-link subtree.
template <class C>
class HeavyDAWGVertex final : public HeavyDAGVertex<C, HeavyDAWGVertex<C>> {
  using Base = HeavyDAGVertex<C, HeavyDAWGVertex<C>>;

 public:
  HeavyDAWGVertex(int llp, const CTextContainer* text) : Base(llp, text) {}
  // The copy made when a word class splits: same edges and strands, no
  // frequency, no position, not yet in the suffix-link tree.
  HeavyDAWGVertex(HeavyDAWGVertex& other) : Base(other), strands(copyOf(other.strands)) {}

  void add_position(int pos) override {
    end_position = pos;
    this->setFrequency(1);
  }
  int get_a_position() override {
    const HeavyDAWGVertex* v = SuffixTree::findPreorder(
        this, [](const HeavyDAWGVertex* u) { return u->end_position >= 0; });
    return v ? v->end_position : -1;
  }
  void list_positions(std::list<int>* out) override { appendPositions(out); }
  void list_positions(std::vector<int>* out) override { appendPositions(out); }
  void list_positions(std::set<int>* out) override {
    SuffixTree::forEachPreorder(this, [out](const HeavyDAWGVertex* v) {
      if (v->end_position >= 0) out->insert(v->end_position);
    });
  }

  // Every frequency of the subtree becomes the number of positions below.
  void calc_frequency() {
    SuffixTree::forEachBelowPostorder(this, [](HeavyDAWGVertex* v) {
      v->links.parent->setFrequency(v->links.parent->getFrequency() + v->getFrequency());
    });
  }

  int lsp() const override { return links.parent ? links.parent->llp() + 1 : 0; }
  HeavyDAWGVertex* get_suffix_parent() const override { return links.parent; }
  void set_suffix_parent(HeavyDAWGVertex* parent) { links.parent = parent; }
  void add_suffix_child(HeavyDAWGVertex* child) { SuffixTree::attach(this, child); }
  void replace_suffix_self(HeavyDAWGVertex* other) { SuffixTree::replace(this, other); }

  void destroy_children() override {
    SuffixTree::forEachBelowPostorder(this, VertexPool<HeavyDAWGVertex>::release);
    links.first_child = nullptr;
  }

  std::map<int, int>* getStrands() {
    if (!strands) strands = std::make_unique<std::map<int, int>>();
    return strands.get();
  }

  void toDot(std::ostream& os) override {
    SuffixTree::forEachPreorder(this, [&os](HeavyDAWGVertex* v) {
      v->edgesToDot(os);
      os << Base::dotId(v) << " [label=\"" << v->getFrequency() << "\", longest_path=\"" << v->llp()
         << "\"];\n";
    });
  }
  int getNumNodes() const override { return SuffixTree::countVertices(this); }
  int getNumEdges() const override { return SuffixTree::countEdges(this); }

 private:
  friend struct SuffixTree;
  friend class VertexPool<HeavyDAWGVertex>;
  friend class CDAWG;

  HeavyDAWGVertex(InPool tag, int llp, const CTextContainer* text) : Base(tag, llp, text) {}
  HeavyDAWGVertex(InPool tag, HeavyDAWGVertex& other)
      : Base(tag, other), strands(copyOf(other.strands)) {}

  static std::unique_ptr<std::map<int, int>> copyOf(const std::unique_ptr<std::map<int, int>>& m) {
    return m ? std::make_unique<std::map<int, int>>(*m) : nullptr;
  }
  template <class Sequence>
  void appendPositions(Sequence* out) {
    SuffixTree::forEachPreorder(this, [out](const HeavyDAWGVertex* v) {
      if (v->end_position >= 0) out->push_back(v->end_position);
    });
  }

  int end_position = -1;
  // Made on first use: no graph operation fills it, so most vertices never need one.
  std::unique_ptr<std::map<int, int>> strands;
  SuffixLinks<HeavyDAWGVertex> links;
};

#endif
