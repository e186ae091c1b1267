#ifndef RELIEF_GRAPH_EDGE_ITERATOR_H
#define RELIEF_GRAPH_EDGE_ITERATOR_H

// A place among the out-edges of one vertex, in increasing alphabet index.
// Two words, handed out by value; meaningful while the vertex's edges stay
// as they are. V may be const, for walks that must not change the graph.
template <class V>
class OutEdgeCursor {
 public:
  OutEdgeCursor(int i, V* v) : edge_index(i), vertex(v) {}

  // Moves to the next existing edge, or to the end; at the end it stays.
  void operator++(int) {
    const int end = vertex->getMaxNEdges();
    if (edge_index >= end) return;
    ++edge_index;
    while (edge_index < end && !vertex->getEdge(edge_index)) ++edge_index;
  }
  bool operator!=(const OutEdgeCursor& other) const {
    return edge_index != other.edge_index || vertex != other.vertex;
  }
  char label() const { return vertex->edgeLabel(edge_index); }
  V* pointsTo() const { return vertex->getEdge(edge_index); }

 private:
  int edge_index;
  V* vertex;
};

template <class C, class V>
using EdgeIterator = OutEdgeCursor<V>;
template <class C, class V>
using ConstEdgeIterator = OutEdgeCursor<const V>;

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

#endif
