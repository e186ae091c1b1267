#ifndef RELIEF_GRAPH_SUFFIX_LINKED_VERTEX_H
#define RELIEF_GRAPH_SUFFIX_LINKED_VERTEX_H

#include <ostream>

#include "relief/graph/suffix-link-tree.h"
#include "relief/graph/vertex-pool.h"

namespace relief {

// What the vertices of the full and the trimmed DAWG do alike through the
// suffix-link tree they sit in: its upkeep, the frequency sums, the counts,
// the export, and freeing a subtree. Base is the vertex's position-carrying
// base, V the vertex class itself (this class adds no field, so V's own
// fields pack right behind Base's), which writes its DOT node line with
// writeNodeLine.
template <class Base, class V>
class SuffixLinkedVertex : public Base {
 public:
  using Base::Base;

  static constexpr int kLinks = SuffixTree::kLinks;

  int lsp() const override {
    const V* parent = SuffixTree::parent(self());
    return parent ? parent->llp() + 1 : 0;
  }
  V* get_suffix_parent() const override { return SuffixTree::parent(self()); }
  void set_suffix_parent(V* parent) { self()->setRef(SuffixTree::kParent, parent); }
  void add_suffix_child(V* child) { SuffixTree::attach(self(), child); }
  void replace_suffix_self(V* other) { SuffixTree::replace(self(), other); }

  // Every frequency of the subtree becomes the number of positions below,
  // the vertex's own included.
  void calc_frequency() {
    SuffixTree::forEachBelowPostorder(self(), [](V* v) {
      V* parent = SuffixTree::parent(v);
      parent->setFrequency(parent->getFrequency() + v->getFrequency());
    });
  }

  // Ends every vertex below this one, children before their parents.
  void destroy_children() override {
    SuffixTree::forEachBelowPostorder(self(), VertexPool<V>::release);
    self()->setRef(SuffixTree::kFirstChild, nullptr);
  }

  // The subtree in pre-order: each vertex's edge lines, then its node line.
  void toDot(std::ostream& os) override {
    SuffixTree::forEachPreorder(self(), [&os](V* v) {
      v->edgesToDot(os);
      v->writeNodeLine(os);
    });
  }
  int getNumNodes() const override { return SuffixTree::countVertices(self()); }
  int getNumEdges() const override { return SuffixTree::countEdges(self()); }

 private:
  V* self() { return static_cast<V*>(this); }
  const V* self() const { return static_cast<const V*>(this); }
};

}  // namespace relief

#endif
