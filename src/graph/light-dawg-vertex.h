#ifndef RELIEF_GRAPH_LIGHT_DAWG_VERTEX_H
#define RELIEF_GRAPH_LIGHT_DAWG_VERTEX_H

#include <cstdint>
#include <ostream>
#include <vector>

#include "graph/dag-vertex.h"
#include "graph/edge-walk.h"
#include "graph/vertex-pool.h"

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
  LightDAWGVertex(int llp, const CTextContainer* text) : Base(llp, text) {}
  // The copy made when a word class splits: same edges, no suffix link, not
  // visited.
  LightDAWGVertex(const LightDAWGVertex& other) : Base(other) {}
  LightDAWGVertex& operator=(const LightDAWGVertex&) = delete;

  int lsp() const override { return suffix_parent ? suffix_parent->llp() + 1 : 0; }
  LightDAWGVertex* get_suffix_parent() const override { return suffix_parent; }
  void set_suffix_parent(LightDAWGVertex* parent) { suffix_parent = parent; }
  // Light vertices keep no occurrence counts.
  int getFrequency() const { return 0; }

  // Unmarks every vertex reachable from this one, whatever marks earlier
  // walks left, taking each once.
  void clearVisited() const;
  // Marks the vertices reachable from this one and removes every edge that
  // leads to a vertex already marked when the walk comes to it: after
  // clearVisited, what is left is a spanning tree of them.
  void isolate();
  // Ends every vertex below this one along the edges left, children before
  // their parents; this vertex stays.
  void destroy_children_rec();
  void destroy_children() override {
    clearVisited();
    isolate();
    destroy_children_rec();
  }

  // The walks from this vertex over the vertices not yet marked, marking
  // them: how many there are, how many out-edges they have, and their DOT
  // lines in depth-first pre-order.
  int getNumNodesRec() const;
  int getNumEdgesRec() const;
  void toDotRec(std::ostream& os);

  int getNumNodes() const override {
    clearVisited();
    return getNumNodesRec();
  }
  int getNumEdges() const override {
    clearVisited();
    return getNumEdgesRec();
  }
  void toDot(std::ostream& os) override {
    clearVisited();
    toDotRec(os);
  }

 private:
  friend class VertexPool<LightDAWGVertex>;
  friend class CLightDAWG;

  LightDAWGVertex(InPool tag, int llp, const CTextContainer* text) : Base(tag, llp, text) {}
  LightDAWGVertex(InPool tag, const LightDAWGVertex& other) : Base(tag, other) {}

  // clearVisited cannot tell by the marks which vertices it has already
  // taken, so for the length of its walk the lowest bit of a vertex's suffix
  // link, always zero otherwise (vertices are pointer-aligned), says so.
  bool taken() const { return reinterpret_cast<std::uintptr_t>(suffix_parent) & 1; }
  void flipTaken() {
    suffix_parent = reinterpret_cast<LightDAWGVertex*>(
        reinterpret_cast<std::uintptr_t>(suffix_parent) ^ std::uintptr_t{1});
  }

  template <class Enter, class Follow>
  void walkUnmarked(Enter&& enter, Follow&& follow) const;

  // First, so that it sits in the tail of the base object.
  mutable bool visited = false;
  LightDAWGVertex* suffix_parent = nullptr;
};

template <class C>
void LightDAWGVertex<C>::clearVisited() const {
  // Two walks: the first unmarks and flags every vertex it takes, entering
  // only unflagged ones, the second takes the same vertices in the same
  // order again and drops the flags. The start needs none: no path leads
  // back to it. The second walk never goes deeper than the first and reuses
  // its stack, so it also runs, without allocating, when the first one runs
  // out of memory.
  std::vector<const LightDAWGVertex*> stack;
  const auto none = [](const LightDAWGVertex*) {};
  auto dropFlags = [&] {
    walkDepthFirst(
        this, stack, [this](const LightDAWGVertex* v) {
          if (v != this) const_cast<LightDAWGVertex*>(v)->flipTaken();
        },
        [](const LightDAWGVertex*, int, const LightDAWGVertex* t) { return t->taken(); }, none);
  };
  try {
    walkDepthFirst(
        this, stack,
        [this](const LightDAWGVertex* v) {
          v->visited = false;
          if (v != this) const_cast<LightDAWGVertex*>(v)->flipTaken();
        },
        [](const LightDAWGVertex*, int, const LightDAWGVertex* t) { return !t->taken(); }, none);
  } catch (...) {
    dropFlags();
    throw;
  }
  dropFlags();
}

template <class C>
template <class Enter, class Follow>
void LightDAWGVertex<C>::walkUnmarked(Enter&& enter, Follow&& follow) const {
  std::vector<const LightDAWGVertex*> stack;
  walkDepthFirst(
      this, stack,
      [&enter](const LightDAWGVertex* v) {
        v->visited = true;
        enter(v);
      },
      follow, [](const LightDAWGVertex*) {});
}

template <class C>
int LightDAWGVertex<C>::getNumNodesRec() const {
  int count = 0;
  walkUnmarked([&count](const LightDAWGVertex*) { ++count; },
               [](const LightDAWGVertex*, int, const LightDAWGVertex* t) { return !t->visited; });
  return count;
}

template <class C>
int LightDAWGVertex<C>::getNumEdgesRec() const {
  int count = 0;
  walkUnmarked([&count](const LightDAWGVertex* v) { count += v->getNEdges(); },
               [](const LightDAWGVertex*, int, const LightDAWGVertex* t) { return !t->visited; });
  return count;
}

template <class C>
void LightDAWGVertex<C>::toDotRec(std::ostream& os) {
  walkUnmarked(
      [&os](const LightDAWGVertex* v) {
        LightDAWGVertex* w = const_cast<LightDAWGVertex*>(v);
        w->edgesToDot(os);
        os << Base::dotId(w) << " [label=\"" << w->llp() << "\"];\n";
      },
      [](const LightDAWGVertex*, int, const LightDAWGVertex* t) { return !t->visited; });
}

template <class C>
void LightDAWGVertex<C>::isolate() {
  std::vector<LightDAWGVertex*> stack;
  walkDepthFirst(
      this, stack, [](LightDAWGVertex* v) { v->visited = true; },
      [](LightDAWGVertex* v, int i, LightDAWGVertex* t) {
        if (!t->visited) return true;
        v->setEdgeAt(i, nullptr);
        return false;
      },
      [](LightDAWGVertex*) {});
}

template <class C>
void LightDAWGVertex<C>::destroy_children_rec() {
  std::vector<LightDAWGVertex*> stack;
  walkDepthFirst(
      this, stack, [](LightDAWGVertex*) {}, [](LightDAWGVertex*, int, LightDAWGVertex*) { return true; },
      [this](LightDAWGVertex* v) {
        if (v != this) VertexPool<LightDAWGVertex>::release(v);
      });
}

#endif
