#ifndef RELIEF_GRAPH_EDGE_WALK_H
#define RELIEF_GRAPH_EDGE_WALK_H

#include <vector>

// The depth-first walk along out-edges that the recursive form
//
//   walk(v): enter(v); for each edge i -> t of v, in increasing alphabet
//            index: if follow(v, i, t) then walk(t); then leave(v)
//
// describes, in the same order, on an explicit stack: a graph path can be
// as long as the text. follow may remove the edge it is given (and then
// must answer false); leave may end the vertex it is given, which is not
// read afterwards. The stack is the caller's, so that a walk repeated over
// the same vertices needs no memory of its own (see clearVisited).
//
// P is the vertex pointer type, const or not.
template <class P, class Enter, class Follow, class Leave>
void walkDepthFirst(P start, std::vector<P>& stack, Enter&& enter, Follow&& follow,
                    Leave&& leave) {
  stack.clear();
  stack.push_back(start);
  enter(start);
  int next = 0;  // the edge of stack.back() to look at next
  while (!stack.empty()) {
    P v = stack.back();
    const int end = v->getMaxNEdges();
    P target = nullptr;
    for (; next < end; ++next) {
      P t = v->getEdge(next);
      if (t && follow(v, next, t)) {
        target = t;
        break;
      }
    }
    if (target) {
      stack.push_back(target);
      enter(target);
      next = 0;
      continue;
    }
    stack.pop_back();
    // Where the parent goes on: past its edge to v. In a word graph no two
    // edges of one vertex lead to the same vertex.
    if (!stack.empty()) {
      P parent = stack.back();
      next = 0;
      while (parent->getEdge(next) != v) ++next;
      ++next;
    }
    leave(v);
  }
}

#endif
