#ifndef RELIEF_GRAPH_SUFFIX_LINK_TREE_H
#define RELIEF_GRAPH_SUFFIX_LINK_TREE_H

namespace relief {

// The suffix link of a vertex and its place among the vertices that share
// that link. Together they form the suffix-link tree through which the full
// and trimmed graphs reach, count, export and free their vertices.
//
// That tree can be as deep as the text is long (a run of equal characters
// makes a chain), so the walks below climb back through the parent links
// instead of recursing, and need no memory of their own.
template <class V>
struct SuffixLinks {
  V* parent = nullptr;
  V* first_child = nullptr;
  V* next_sibling = nullptr;
  V* prev_sibling = nullptr;
};

// The walks and the upkeep of the tree. Vertex classes grant it access to
// their links.
struct SuffixTree {
  // child, detached, becomes the head of parent's child list.
  template <class V>
  static void attach(V* parent, V* child) {
    SuffixLinks<V>& p = parent->links;
    if (p.first_child) {
      child->links.next_sibling = p.first_child;
      p.first_child->links.prev_sibling = child;
    }
    p.first_child = child;
    child->links.parent = parent;
  }

  // other takes self's place under self's parent; self keeps its children.
  template <class V>
  static void replace(V* self, V* other) {
    SuffixLinks<V>& s = self->links;
    if (s.next_sibling) s.next_sibling->links.prev_sibling = other;
    if (s.prev_sibling)
      s.prev_sibling->links.next_sibling = other;
    else if (s.parent)
      s.parent->links.first_child = other;
    other->links.parent = s.parent;
    other->links.next_sibling = s.next_sibling;
    other->links.prev_sibling = s.prev_sibling;
    s.parent = s.next_sibling = s.prev_sibling = nullptr;
  }

  // The first vertex of top's subtree, in pre-order with children in list
  // order, for which found(v) holds; null when there is none.
  template <class V, class F>
  static V* findPreorder(V* top, F&& found) {
    V* v = top;
    for (;;) {
      if (found(v)) return v;
      if (v->links.first_child) {
        v = v->links.first_child;
        continue;
      }
      while (v != top && !v->links.next_sibling) v = v->links.parent;
      if (v == top) return nullptr;
      v = v->links.next_sibling;
    }
  }

  template <class V, class F>
  static void forEachPreorder(V* top, F&& visit) {
    findPreorder(top, [&visit](V* v) {
      visit(v);
      return false;
    });
  }

  // The size of top's subtree, and the number of out-edges in it.
  template <class V>
  static int countVertices(const V* top) {
    int n = 0;
    forEachPreorder(top, [&n](const V*) { ++n; });
    return n;
  }
  template <class V>
  static int countEdges(const V* top) {
    int n = 0;
    forEachPreorder(top, [&n](const V* v) { n += v->getNEdges(); });
    return n;
  }

  // visit(v) for every vertex below top, each after all of its children, the
  // children in list order. visit may delete v: nothing of v is read after.
  template <class V, class F>
  static void forEachBelowPostorder(V* top, F&& visit) {
    V* v = top->links.first_child;
    if (!v) return;
    while (v->links.first_child) v = v->links.first_child;
    for (;;) {
      V* next = v->links.next_sibling;
      V* parent = v->links.parent;
      visit(v);
      if (next) {
        v = next;
        while (v->links.first_child) v = v->links.first_child;
      } else {
        v = parent;
        if (v == top) return;
      }
    }
  }
};

}  // namespace relief

#endif
