#ifndef RELIEF_GRAPH_EDGE_WALK_H
#define RELIEF_GRAPH_EDGE_WALK_H

#include <cstdint>

// The depth-first walk along out-edges that the recursive form
//
//   walk(v): enter(v); for each edge i -> t of v, in increasing alphabet
//            index: if follow(v, i, t) then walk(t); then leave(v)
//
// describes, in the same order, without recursion and without memory of its
// own: a graph path can be as long as the text, and so can the way back.
// That way is kept in the graph itself. Going down from v along edge i,
// v's slot i holds, until the walk comes back, the vertex v was reached from
// instead of the target, marked in its lowest bit (which no vertex address
// has); coming back, the marked slot tells where to go on and gets its
// target again. No path of a word graph leads back to a vertex on it, so
// the walk never reads a borrowed slot otherwise.
//
// follow may remove the edge it is given (and must then answer false);
// leave may end the vertex it is given, which is not read afterwards. When
// enter throws, every borrowed slot is given back before the exception
// leaves the walk.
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

#endif
