#ifndef RELIEF_GRAPH_LIGHT_DAWG_VERTEX_H
#define RELIEF_GRAPH_LIGHT_DAWG_VERTEX_H

#include <ostream>
#include <utility>

#include "relief/graph/dag-vertex.h"
#include "relief/graph/edge-walk.h"
#include "relief/graph/taken-vertices.h"
#include "relief/graph/vertex-pool.h"

class CLightDAWG;

// Vertex of the light DAWG: edges, longest word and suffix link, and a mark
// for the walks that must take every vertex once. With no suffix-link tree to
// go by, counts, export and freeing walk the edges, depth-first in
// increasing alphabet index, each reachable vertex once.
//
// Two kinds of walk. The counts (getNumNodes, getNumEdges) and the export
// (toDot) keep what they have taken to themselves and only read the graph:
// like every other read of a built graph they may run on several threads at
// once, and they leave the marks as they were. The walks of the marks
// (clearVisited, getNumNodesRec, getNumEdgesRec, toDotRec, isolate,
// destroy_children) write the marks of the vertices they reach, const or
// not, and isolate and destroy_children the edges too: while one of them
// runs, no other walk of the marks may run over the same vertices, and
// nothing at all may read a graph that isolate or destroy_children walks.
template <class C>
class LightDAWGVertex final : public DAGVertex<C, LightDAWGVertex<C>> {
  using Base = DAGVertex<C, LightDAWGVertex<C>>;

 public:
  LightDAWGVertex(int llp, const CTextContainer* source) : Base(llp, source) {}
  // The copy made when a word class splits: same edges, no suffix link, not
  // visited.
  LightDAWGVertex(const LightDAWGVertex& other) : Base(other) {}
  LightDAWGVertex& operator=(const LightDAWGVertex&) = delete;

  // The suffix link is the vertex's one reference before its edge slots.
  static constexpr int kLinks = 1;

  int lsp() const override {
    const LightDAWGVertex* parent = get_suffix_parent();
    return parent ? parent->llp() + 1 : 0;
  }
  LightDAWGVertex* get_suffix_parent() const override { return this->ref(0); }
  void set_suffix_parent(LightDAWGVertex* parent) { this->setRef(0, parent); }
  // Light vertices keep no occurrence counts.
  int getFrequency() const { return 0; }

  // Unmarks every vertex reachable from this one, whatever marks earlier
  // walks left, taking each once.
  void clearVisited() const {
    walkEachOnce([](const LightDAWGVertex* v) { v->visited = false; });
  }
  // Marks the vertices reachable from this one and removes every edge that
  // leads to a vertex already marked when the walk comes to it: after
  // clearVisited, what is left is a spanning tree of them.
  void isolate();
  // Ends every vertex below this one along the edges left, children before
  // their parents; this vertex stays, without edges.
  void destroy_children_rec();
  // clearVisited, isolate, destroy_children_rec.
  void destroy_children() override;

  // The walks from this vertex over the vertices not yet marked, marking
  // them: how many there are, how many out-edges they have, and their DOT
  // lines in depth-first pre-order.
  int getNumNodesRec() const;
  int getNumEdgesRec() const;
  void toDotRec(std::ostream& os);

  // The vertices reachable from this one, itself included, each once: how
  // many there are, how many out-edges they have, and their DOT lines in
  // depth-first pre-order. What clearVisited and the walk of the same name
  // with Rec give, without the marks.
  int getNumNodes() const override {
    int count = 0;
    walkEachOnce([&count](const LightDAWGVertex*) { ++count; });
    return count;
  }
  int getNumEdges() const override {
    int count = 0;
    walkEachOnce([&count](const LightDAWGVertex* v) { count += v->getNEdges(); });
    return count;
  }
  void toDot(std::ostream& os) override {
    walkEachOnce([&os](const LightDAWGVertex* v) { v->writeDot(os); });
  }

 private:
  friend class relief::VertexPool<LightDAWGVertex>;
  friend struct relief::VertexLayout;

  LightDAWGVertex(relief::InPool tag, int llp, const CTextContainer* source)
      : Base(tag, llp, source) {}
  LightDAWGVertex(relief::InPool tag, const LightDAWGVertex& other) : Base(tag, other) {}

  // enter(v) for this vertex and each vertex reachable from it, once, in
  // depth-first pre-order; what the walk has taken is its own.
  template <class Enter>
  void walkEachOnce(Enter&& enter) const {
    relief::TakenVertices taken(this->inPool() ? this->space() : nullptr);
    walkPreorder(
        this, [&taken](const LightDAWGVertex* t) { return taken.take(t); },
        std::forward<Enter>(enter));
  }
  // enter(v) for this vertex and each vertex reachable from it along
  // vertices not yet marked, marking them.
  template <class Enter>
  void walkUnmarked(Enter&& enter) const {
    walkPreorder(
        this, [](const LightDAWGVertex* t) { return !t->visited; },
        [&enter](const LightDAWGVertex* v) {
          v->visited = true;
          enter(v);
        });
  }
  // The vertex's edge lines and node line.
  void writeDot(std::ostream& os) const {
    this->writeEdgeLines(os);
    os << Base::dotId(this) << " [label=\"" << this->llp() << "\"];\n";
  }

  // In the room the base object leaves at its end.
  mutable bool visited = false;
  // The first of the vertex's references (see dag-vertex.h); in a pool the
  // rest follow behind the object.
  relief::VertexSpace::Number refs_start = 0;
};

template <class C>
int LightDAWGVertex<C>::getNumNodesRec() const {
  int count = 0;
  walkUnmarked([&count](const LightDAWGVertex*) { ++count; });
  return count;
}

template <class C>
int LightDAWGVertex<C>::getNumEdgesRec() const {
  int count = 0;
  walkUnmarked([&count](const LightDAWGVertex* v) { count += v->getNEdges(); });
  return count;
}

template <class C>
void LightDAWGVertex<C>::toDotRec(std::ostream& os) {
  walkUnmarked([&os](const LightDAWGVertex* v) { v->writeDot(os); });
}

template <class C>
void LightDAWGVertex<C>::isolate() {
  walkDepthFirst(
      this, [](LightDAWGVertex* v) { v->visited = true; },
      [](LightDAWGVertex* v, int i, LightDAWGVertex* t) {
        if (!t->visited) return true;
        v->setEdgeAt(i, nullptr);
        return false;
      },
      [](LightDAWGVertex*) {});
}

template <class C>
void LightDAWGVertex<C>::destroy_children() {
  clearVisited();
  isolate();
  destroy_children_rec();
}

template <class C>
void LightDAWGVertex<C>::destroy_children_rec() {
  walkDepthFirst(
      this, [](LightDAWGVertex*) {}, [](LightDAWGVertex*, int, LightDAWGVertex*) { return true; },
      [this](LightDAWGVertex* v) {
        if (v != this) relief::VertexPool<LightDAWGVertex>::release(v);
      });
  // Its edges led to vertices that are no more.
  this->clearEdges();
}

#endif
