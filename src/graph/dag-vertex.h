#ifndef RELIEF_GRAPH_DAG_VERTEX_H
#define RELIEF_GRAPH_DAG_VERTEX_H

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#include "text/text-container.h"

namespace relief {
// Tag of the constructors that place a vertex in its graph's pool, with its
// edge slots right behind the object (see vertex-pool.h).
struct InPool {};
}  // namespace relief

// Base of every vertex: the longest word that reaches it from the root, the
// text it was built over, and its out-edges, one slot per alphabet letter.
// V is the concrete vertex class, so that edges point at it.
template <class C, class V>
class DAGVertex {
 public:
  DAGVertex(int llp, const CTextContainer* source) : longest_path(llp), text(checked(source)) {}
  DAGVertex(const DAGVertex& other) : longest_path(other.longest_path), text(other.text) {
    if (other.edges) std::memcpy(acquireSlots(), other.edges, slotBytes());
  }
  DAGVertex& operator=(const DAGVertex&) = delete;
  virtual ~DAGVertex() {
    if (!pooled) delete[] edges;
  }

  virtual int lsp() const = 0;
  virtual V* get_suffix_parent() const { return nullptr; }
  virtual void toDot(std::ostream& os);
  virtual void destroy_children() = 0;
  virtual int getNumNodes() const = 0;
  virtual int getNumEdges() const = 0;

  int llp() const { return longest_path; }
  void set_llp(int llp) { longest_path = llp; }

  bool hasEdge(C c) const { return edgeAt(text->c2i(c)) != nullptr; }
  V* getEdge(C c) const { return edgeAt(text->c2i(c)); }
  void setEdge(C c, V* target) { setEdgeAt(text->c2i(c), target); }
  void clearEdges() { releaseSlots(); }

  int getMaxNEdges() const { return text->get_dict_size(); }
  int getNEdges() const {
    int n = 0;
    for (int i = 0; edges && i < getMaxNEdges(); ++i) n += edges[i] != nullptr;
    return n;
  }
  bool hasEdges() const {
    for (int i = 0; edges && i < getMaxNEdges(); ++i)
      if (edges[i]) return true;
    return false;
  }
  V* getEdge(int i) const { return i < getMaxNEdges() ? edgeAt(i) : nullptr; }
  char edgeLabel(int i) const { return text->i2c(i); }
  void edgesToDot(std::ostream& os) {
    for (int i = 0; edges && i < getMaxNEdges(); ++i)
      if (edges[i])
        os << dotId(this) << " -> " << dotId(edges[i]) << " [label=\"" << edgeLabel(i) << "\"]\n";
  }

  // Edge access by alphabet index (already resolved with c2i), for the build
  // and scan loops, which look a character up once per step. setEdgeAt
  // ignores a negative index.
  void setEdgeAt(int i, V* target) {
    if (i < 0) return;
    if (!edges) acquireSlots();
    edges[i] = target;
  }
  // For a vertex of a graph's pool and a valid index, read straight from the
  // slots behind the vertex, which hold null while it has no edge array: one
  // load instead of two on the walks of the build and the scan.
  V* poolEdgeAt(int i) const { return poolSlots()[i]; }

  // The node identifier of the DOT export: the vertex's address.
  static long long dotId(const void* v) {
    return static_cast<long long>(reinterpret_cast<std::intptr_t>(v));
  }

 protected:
  DAGVertex(relief::InPool, int llp, const CTextContainer* source)
      : longest_path(llp), pooled(true), text(checked(source)) {}
  DAGVertex(relief::InPool, const DAGVertex& other)
      : longest_path(other.longest_path), pooled(true), text(other.text) {
    if (other.edges) std::memcpy(acquireSlots(), other.edges, slotBytes());
  }

  bool inPool() const { return pooled; }

 private:
  V* edgeAt(int i) const { return i >= 0 && edges ? edges[i] : nullptr; }
  static const CTextContainer* checked(const CTextContainer* t) {
    if (!t) throw std::string("Attempted to create a vertex with no source text pointer");
    return t;
  }
  std::size_t slotBytes() const { return static_cast<std::size_t>(getMaxNEdges()) * sizeof(V*); }
  // This base starts the vertex object (single inheritance), so the slots
  // lie sizeof(V) bytes on; the address is taken without a downcast, as it is
  // also needed while V is still being constructed.
  V* const* poolSlots() const {
    return reinterpret_cast<V* const*>(reinterpret_cast<const char*>(this) + sizeof(V));
  }
  // A pool's slots start zeroed and are zeroed again on release.
  V** acquireSlots() {
    edges =
        pooled ? const_cast<V**>(poolSlots()) : new V*[static_cast<std::size_t>(getMaxNEdges())]();
    return edges;
  }
  void releaseSlots() {
    if (pooled && edges)
      std::memset(static_cast<void*>(edges), 0, slotBytes());
    else
      delete[] edges;
    edges = nullptr;
  }

  int longest_path;
  bool pooled = false;
  const CTextContainer* text;
  V** edges = nullptr;
};

// Every vertex class overrides this; the base form writes the vertex with
// its height and hands each edge target to that target's own export.
template <class C, class V>
void DAGVertex<C, V>::toDot(std::ostream& os) {
  edgesToDot(os);
  os << dotId(this) << " [label=\"h=" << llp() << "\"];\n";
  for (int i = 0; edges && i < getMaxNEdges(); ++i)
    if (edges[i]) edges[i]->toDot(os);
}

#endif
