#ifndef RELIEF_GRAPH_SUFFIX_LINK_TREE_H
#define RELIEF_GRAPH_SUFFIX_LINK_TREE_H

namespace relief {

// The suffix link of a vertex and its place among the vertices that share
// that link form the suffix-link tree, through which the full and trimmed
// graphs reach, count, export and free their vertices. A vertex keeps them
// as its first four references (see dag-vertex.h).
//
// That tree can be as deep as the text is long (a run of equal characters
// makes a chain), so the walks below climb back through the parent links
// instead of recursing, and need no memory of their own.
//
// The walks and the upkeep of the tree. Vertex classes grant it access to
// their references.
struct SuffixTree {
  enum Link { kParent, kFirstChild, kNextSibling, kPrevSibling, kLinks };

  template <class V>
  static V* parent(const V* v) {
    return v->ref(kParent);
  }
  template <class V>
  static V* firstChild(const V* v) {
    return v->ref(kFirstChild);
  }
  template <class V>
  static V* nextSibling(const V* v) {
    return v->ref(kNextSibling);
  }

  // child, detached, becomes the head of parent's child list.
  template <class V>
  static void attach(V* parent, V* child) {
    if (V* head = firstChild(parent)) {
      child->setRef(kNextSibling, head);
      head->setRef(kPrevSibling, child);
    }
    parent->setRef(kFirstChild, child);
    child->setRef(kParent, parent);
  }

  // other takes self's place under self's parent; self keeps its children.
  template <class V>
  static void replace(V* self, V* other) {
    V* up = parent(self);
    V* next = nextSibling(self);
    V* prev = self->ref(kPrevSibling);
    if (next) next->setRef(kPrevSibling, other);
    if (prev)
      prev->setRef(kNextSibling, other);
    else if (up)
      up->setRef(kFirstChild, other);
    other->setRef(kParent, up);
    other->setRef(kNextSibling, next);
    other->setRef(kPrevSibling, prev);
    self->setRef(kParent, nullptr);
    self->setRef(kNextSibling, nullptr);
    self->setRef(kPrevSibling, nullptr);
  }

  // The first vertex of top's subtree, in pre-order with children in list
  // order, for which found(v) holds; null when there is none.
  template <class V, class F>
  static V* findPreorder(V* top, F&& found) {
    V* v = top;
    for (;;) {
      if (found(v)) return v;
      if (V* child = firstChild(v)) {
        v = child;
        continue;
      }
      V* next = nullptr;
      while (v != top && !(next = nextSibling(v))) v = parent(v);
      if (v == top) return nullptr;
      v = next;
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
    V* v = firstChild(top);
    if (!v) return;
    while (V* child = firstChild(v)) v = child;
    for (;;) {
      V* next = nextSibling(v);
      V* up = parent(v);
      visit(v);
      if (next) {
        v = next;
        while (V* child = firstChild(v)) v = child;
      } else {
        v = up;
        if (v == top) return;
      }
    }
  }
};

}  // namespace relief

#endif
