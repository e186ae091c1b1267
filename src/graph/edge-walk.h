#ifndef RELIEF_GRAPH_EDGE_WALK_H
#define RELIEF_GRAPH_EDGE_WALK_H

#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

// Two depth-first walks along out-edges, neither recursive: a graph path can
// be as long as the text, and so can the way back.
//
// The first, for walks that change the graph (cutting it into a tree, ending
// its vertices), visits each vertex before and after the vertices below it.
// It is the walk that the recursive form
//
//   walk(v): enter(v); for each edge i -> t of v, in increasing alphabet
//            index: if follow(v, i, t) then walk(t); then leave(v)
//
// describes, in the same order, without memory of its own: the way back is
// kept in the graph itself. Going down from v along edge i,
// v's slot i holds, until the walk comes back, the vertex v was reached from
// instead of the target, marked in its lowest bit (which no vertex address
// has); coming back, the marked slot tells where to go on and gets its
// target again. No path of a word graph leads back to a vertex on it, so
// the walk never reads a borrowed slot otherwise.
//
// follow may remove the edge it is given (and must then answer false);
// leave may end the vertex it is given, which is not read afterwards. When
// enter throws, every borrowed slot is given back before the exception
// leaves the walk. Since it writes the slots it walks, nothing else may read
// the graph meanwhile.
//
// The second, walkPreorder (below), only reads the graph.
namespace edge_walk {

template <class V>
V* marked(V* v) {
  return reinterpret_cast<V*>(reinterpret_cast<std::uintptr_t>(v) | 1);
}
template <class V>
V* unmarked(V* v) {
  return reinterpret_cast<V*>(reinterpret_cast<std::uintptr_t>(v) & ~std::uintptr_t{1});
}
template <class V>
bool isMarked(V* v) {
  return reinterpret_cast<std::uintptr_t>(v) & 1;
}

// Back from `down` to its parent: gives the parent's borrowed slot back and
// returns its index; `up` becomes the vertex the parent was reached from.
template <class V>
int giveBack(V* parent, V* down, V*& up) {
  int i = 0;
  while (!isMarked(parent->getEdge(i))) ++i;
  up = unmarked(parent->getEdge(i));
  parent->setEdgeAt(i, down);
  return i;
}

}  // namespace edge_walk

template <class V, class Enter, class Follow, class Leave>
void walkDepthFirst(V* start, Enter&& enter, Follow&& follow, Leave&& leave) {
  using namespace edge_walk;
  V* v = start;
  V* from = nullptr;  // the vertex v was reached from
  try {
    enter(v);
    int next = 0;  // the edge of v to look at next
    for (;;) {
      const int end = v->getMaxNEdges();
      V* target = nullptr;
      for (; next < end; ++next) {
        V* t = v->getEdge(next);
        if (t && follow(v, next, t)) {
          target = t;
          break;
        }
      }
      if (target) {
        v->setEdgeAt(next, marked(from));
        from = v;
        v = target;
        next = 0;
        enter(v);
        continue;
      }
      if (!from) {
        leave(v);
        return;
      }
      V* done = v;
      v = from;
      next = giveBack(v, done, from) + 1;
      leave(done);
    }
  } catch (...) {
    while (from) {
      V* down = v;
      v = from;
      giveBack(v, down, from);
    }
    throw;
  }
}

// The depth-first pre-order walk that the recursive form
//
//   walk(v): enter(v); for each edge i -> t of v, in increasing alphabet
//            index: if take(t) then walk(t)
//
// describes, in the same order, reading the graph only: take(t), asked once
// for each edge of every vertex entered, tells whether t is to be entered,
// and takes note of it when it is (by a mark of the walk's own, or of the
// vertex's). The way back is kept on a stack of the walk's own, and only
// where it is needed: a vertex goes on it when the walk goes down one of its
// edges with more edges after it. Down a chain of vertices of one out-edge
// each, as the deep paths of a word graph are (a word that occurs once goes
// on in one way), the stack does not grow.
template <class V, class Take, class Enter>
void walkPreorder(V* start, Take&& take, Enter&& enter) {
  std::vector<std::pair<V*, int>> rest;  // a vertex, and the edge to look at next
  V* v = start;
  int next = 0;
  enter(v);
  for (;;) {
    const int end = v->getMaxNEdges();
    V* target = nullptr;
    for (; next < end; ++next) {
      V* t = v->getEdge(next);
      if (t && take(t)) {
        target = t;
        break;
      }
    }
    if (target) {
      for (int later = next + 1; later < end; ++later)
        if (v->getEdge(later)) {
          rest.emplace_back(v, later);
          break;
        }
      v = target;
      next = 0;
      enter(v);
      continue;
    }
    if (rest.empty()) return;
    std::tie(v, next) = rest.back();
    rest.pop_back();
  }
}

#endif
