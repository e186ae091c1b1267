#ifndef RELIEF_GRAPH_LIGHT_DAWG_VERTEX_H
#define RELIEF_GRAPH_LIGHT_DAWG_VERTEX_H

#include <cstdint>
#include <ostream>

#include "relief/graph/dag-vertex.h"
#include "relief/graph/edge-walk.h"
#include "relief/graph/vertex-pool.h"

class CLightDAWG;

// Vertex of the light DAWG: edges, longest word and suffix link, and a mark
// for the walks that must take every vertex once. With no suffix-link tree to
// go by, counts, export and freeing walk the edges, depth-first in
// increasing alphabet index; the mark keeps a vertex reached by several
// paths from being taken twice.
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
    flagReachable([](LightDAWGVertex*) {});
    walkFlagged([](LightDAWGVertex*) {}, [](LightDAWGVertex*, int) {});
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

  // clearVisited, then the walk of the same name with Rec. The counts do
  // both in one walk after the flagging one: after clearVisited every
  // vertex below is unmarked, so the marking walk takes exactly the flagged
  // vertices, in the same order.
  int getNumNodes() const override {
    return clearAndCount([](const LightDAWGVertex*) { return 1; });
  }
  int getNumEdges() const override {
    return clearAndCount([](const LightDAWGVertex* v) { return v->getNEdges(); });
  }
  void toDot(std::ostream& os) override {
    clearVisited();
    toDotRec(os);
  }

 private:
  friend class relief::VertexPool<LightDAWGVertex>;
  friend struct relief::VertexLayout;
  friend class CLightDAWG;

  LightDAWGVertex(relief::InPool tag, int llp, const CTextContainer* source)
      : Base(tag, llp, source) {}
  LightDAWGVertex(relief::InPool tag, const LightDAWGVertex& other) : Base(tag, other) {}

  // clearVisited cannot tell by the marks which vertices it has already
  // taken, so for the length of its walk the base's flag says so.
  bool taken() const { return this->flagged(); }
  void flipTaken() { this->setFlagged(!this->flagged()); }

  // The walks of a const vertex borrow edge slots for their way back (see
  // edge-walk.h) and give them back: they start from a vertex of a graph,
  // which is never itself const.
  LightDAWGVertex* self() const { return const_cast<LightDAWGVertex*>(this); }

  // The first half of clearVisited: unmarks and flags every vertex
  // reachable from this one, taking only unflagged ones, and calls enter(v)
  // on each. This one needs no flag: no path leads back to it.
  template <class Enter>
  void flagReachable(Enter&& enter) const;
  // The second half: takes the flagged vertices again in the order the
  // first half took them, this one first, drops their flags and calls
  // enter(v) on each; revisit(v, i) for each edge i of v to a vertex already
  // taken. enter and revisit must not throw, or flags would stay behind.
  template <class Enter, class Revisit>
  void walkFlagged(Enter&& enter, Revisit&& revisit) const;
  // The marking walk over the vertices not yet marked.
  template <class Enter>
  void walkUnmarked(Enter&& enter) const;
  // The sum of count(v) over the vertices reachable from this one, which
  // are marked afterwards.
  template <class Count>
  int clearAndCount(Count&& count) const {
    int sum = 0;
    flagReachable([](LightDAWGVertex*) {});
    walkFlagged(
        [&](LightDAWGVertex* v) {
          v->visited = true;
          sum += count(v);
        },
        [](LightDAWGVertex*, int) {});
    return sum;
  }

  // In the room the base object leaves at its end.
  mutable bool visited = false;
  // The first of the vertex's references (see dag-vertex.h); in a pool the
  // rest follow behind the object.
  relief::VertexSpace::Number refs_start = 0;
};

template <class C>
template <class Enter>
void LightDAWGVertex<C>::flagReachable(Enter&& enter) const {
  walkDepthFirst(
      self(),
      [this, &enter](LightDAWGVertex* v) {
        v->visited = false;
        if (v != this) v->flipTaken();
        enter(v);
      },
      [](LightDAWGVertex*, int, LightDAWGVertex* t) { return !t->taken(); },
      [](LightDAWGVertex*) {});
}

template <class C>
template <class Enter, class Revisit>
void LightDAWGVertex<C>::walkFlagged(Enter&& enter, Revisit&& revisit) const {
  walkDepthFirst(
      self(),
      [this, &enter](LightDAWGVertex* v) {
        if (v != this) v->flipTaken();
        enter(v);
      },
      [&revisit](LightDAWGVertex* v, int i, LightDAWGVertex* t) {
        if (t->taken()) return true;
        revisit(v, i);
        return false;
      },
      [](LightDAWGVertex*) {});
}

template <class C>
template <class Enter>
void LightDAWGVertex<C>::walkUnmarked(Enter&& enter) const {
  walkDepthFirst(
      self(),
      [&enter](LightDAWGVertex* v) {
        v->visited = true;
        enter(v);
      },
      [](LightDAWGVertex*, int, LightDAWGVertex* t) { return !t->visited; },
      [](LightDAWGVertex*) {});
}

template <class C>
int LightDAWGVertex<C>::getNumNodesRec() const {
  int count = 0;
  walkUnmarked([&count](LightDAWGVertex*) { ++count; });
  return count;
}

template <class C>
int LightDAWGVertex<C>::getNumEdgesRec() const {
  int count = 0;
  walkUnmarked([&count](LightDAWGVertex* v) { count += v->getNEdges(); });
  return count;
}

template <class C>
void LightDAWGVertex<C>::toDotRec(std::ostream& os) {
  walkUnmarked([&os](LightDAWGVertex* v) {
    v->edgesToDot(os);
    os << Base::dotId(v) << " [label=\"" << v->llp() << "\"];\n";
  });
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
  // clearVisited and isolate in one walk after the flagging one, as the
  // counts do it.
  flagReachable([](LightDAWGVertex*) {});
  walkFlagged([](LightDAWGVertex* v) { v->visited = true; },
              [](LightDAWGVertex* v, int i) { v->setEdgeAt(i, nullptr); });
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
