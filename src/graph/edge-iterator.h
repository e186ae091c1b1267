#ifndef RELIEF_GRAPH_EDGE_ITERATOR_H
#define RELIEF_GRAPH_EDGE_ITERATOR_H

#include <cstddef>
#include <iterator>

namespace relief {

// An out-edge as the iterators hand it out: its character and its target.
template <class V>
struct OutEdge {
  char label;
  V* target;
};

// A place among the out-edges of one vertex, in increasing alphabet index.
// Two words, handed out by value; meaningful while the vertex's edges stay
// as they are. V may be const, for walks that must not change the graph.
//
// A forward iterator: it can be copied, compared and read again, and two
// copies step alike. Its elements are made as they are read (an OutEdge, by
// value), which C++20's iterator concepts allow a forward iterator
// (iterator_concept; outEdges is a forward range) but C++17's categories do
// not, since they ask a forward iterator for a reference to a stored
// element: by its iterator_category it is an input iterator, and the
// standard algorithms take it as one.
template <class V>
class OutEdgeCursor {
 public:
  using iterator_concept = std::forward_iterator_tag;
  using iterator_category = std::input_iterator_tag;
  using value_type = OutEdge<V>;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = OutEdge<V>;

  // On no vertex: equal to every other iterator made so, and good for
  // nothing but being assigned to.
  OutEdgeCursor() = default;
  OutEdgeCursor(int i, V* v) : edge_index(i), vertex(v) {}

  // Moves to the next existing edge, or to the end; at the end it stays.
  OutEdgeCursor& operator++() {
    const int end = vertex->getMaxNEdges();
    if (edge_index >= end) return *this;
    ++edge_index;
    while (edge_index < end && !vertex->getEdge(edge_index)) ++edge_index;
    return *this;
  }
  // The same, answering where it stood before.
  OutEdgeCursor operator++(int) {
    const OutEdgeCursor before = *this;
    ++*this;
    return before;
  }
  bool operator==(const OutEdgeCursor& other) const {
    return edge_index == other.edge_index && vertex == other.vertex;
  }
  bool operator!=(const OutEdgeCursor& other) const { return !(*this == other); }
  OutEdge<V> operator*() const { return {label(), pointsTo()}; }
  char label() const { return vertex->edgeLabel(edge_index); }
  V* pointsTo() const { return vertex->getEdge(edge_index); }

 private:
  int edge_index = 0;
  V* vertex = nullptr;
};

}  // namespace relief

template <class C, class V>
using EdgeIterator = relief::OutEdgeCursor<V>;
template <class C, class V>
using ConstEdgeIterator = relief::OutEdgeCursor<const V>;

template <class V>
EdgeIterator<char, V> edgesEnd(V* v) {
  return EdgeIterator<char, V>(v->getMaxNEdges(), v);
}
template <class V>
EdgeIterator<char, V> edgesBegin(V* v) {
  int i = 0;
  while (i < v->getMaxNEdges() && !v->getEdge(i)) ++i;
  return EdgeIterator<char, V>(i, v);
}
template <class V>
ConstEdgeIterator<char, V> constEdgesEnd(const V* v) {
  return ConstEdgeIterator<char, V>(v->getMaxNEdges(), v);
}
template <class V>
ConstEdgeIterator<char, V> constEdgesBegin(const V* v) {
  int i = 0;
  while (i < v->getMaxNEdges() && !v->getEdge(i)) ++i;
  return ConstEdgeIterator<char, V>(i, v);
}

namespace relief {

// The out-edges of a vertex for a range-for, read-only when v is const:
//   for (auto [label, target] : relief::outEdges(v)) ...
template <class V>
class OutEdgeRange {
 public:
  explicit OutEdgeRange(V* v) : vertex(v) {}
  EdgeIterator<char, V> begin() const { return edgesBegin(vertex); }
  EdgeIterator<char, V> end() const { return edgesEnd(vertex); }

 private:
  V* vertex;
};

template <class V>
OutEdgeRange<V> outEdges(V* v) {
  return OutEdgeRange<V>(v);
}

}  // namespace relief

#endif
