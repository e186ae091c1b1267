#ifndef RELIEF_GRAPH_DAG_VERTEX_H
#define RELIEF_GRAPH_DAG_VERTEX_H

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#include "relief/graph/vertex-space.h"
#include "relief/text/text-container.h"

// Tag of the constructors that place a vertex in its graph's pool (see
// vertex-pool.h), naming the space its vertex numbers belong to.
namespace relief {
struct InPool {
  VertexSpace* space;
};
}  // namespace relief

// Base of every vertex: the longest word that reaches it from the root, the
// text it was built over, and its out-edges, one slot per alphabet letter.
// V is the concrete vertex class, so that edges point at it.
//
// Storage. A vertex of a graph's pool keeps its references to other vertices
// (V::kLinks suffix-tree links, then the edge slots) as 32-bit vertex
// numbers of its pool's space, in a row of words that starts at V's last
// field, `refs_start`, and runs on behind the object through the pool's
// block. A vertex made with new keeps them as plain pointers in an
// OutsideRefs record of its own, made on the first link or edge it is
// given. Either way an absent reference reads as null, and a vertex whose
// slots are all empty has no edges.
template <class C, class V>
class DAGVertex {
 public:
  DAGVertex(int llp, const CTextContainer* source)
      : home(reinterpret_cast<std::uintptr_t>(checked(source))), longest_path(llp) {}
  DAGVertex(const DAGVertex& other)
      : home(reinterpret_cast<std::uintptr_t>(other.text())), longest_path(other.longest_path) {
    if (other.hasEdges())
      for (int i = 0; i < getMaxNEdges(); ++i) setEdgeAt(i, other.edgeAt(i));
  }
  DAGVertex& operator=(const DAGVertex&) = delete;
  virtual ~DAGVertex() { delete outsideRefs(); }

  virtual int lsp() const = 0;
  virtual V* get_suffix_parent() const { return nullptr; }
  virtual void toDot(std::ostream& os);
  virtual void destroy_children() = 0;
  virtual int getNumNodes() const = 0;
  virtual int getNumEdges() const = 0;

  int llp() const { return longest_path; }
  void set_llp(int llp) { longest_path = llp; }

  bool hasEdge(C c) const { return edgeAt(text()->c2i(c)) != nullptr; }
  V* getEdge(C c) const { return edgeAt(text()->c2i(c)); }
  void setEdge(C c, V* target) { setEdgeAt(text()->c2i(c), target); }
  void clearEdges() {
    for (int i = 0; i < getMaxNEdges(); ++i) setEdgeAt(i, nullptr);
  }

  int getMaxNEdges() const { return text()->get_dict_size(); }
  int getNEdges() const {
    int n = 0;
    for (int i = 0; i < getMaxNEdges(); ++i) n += edgeAt(i) != nullptr;
    return n;
  }
  bool hasEdges() const {
    for (int i = 0; i < getMaxNEdges(); ++i)
      if (edgeAt(i)) return true;
    return false;
  }
  V* getEdge(int i) const { return i < getMaxNEdges() ? edgeAt(i) : nullptr; }
  char edgeLabel(int i) const { return text()->i2c(i); }
  void edgesToDot(std::ostream& os) { writeEdgeLines(os); }

  // Edge access by alphabet index (already resolved with c2i), for the build
  // and scan loops, which look a character up once per step. setEdgeAt
  // ignores a negative index.
  void setEdgeAt(int i, V* target) {
    if (i >= 0) setRef(V::kLinks + i, target);
  }
  // For a valid index of a vertex of a graph's pool: one load and a
  // multiply-add on the walks of the build and the scan.
  V* poolEdgeAt(int i) const { return static_cast<V*>(space()->at(poolRefs()[V::kLinks + i])); }

  // The node identifier of the DOT export: the vertex's address.
  static long long dotId(const void* v) {
    return static_cast<long long>(reinterpret_cast<std::intptr_t>(v));
  }

 protected:
  DAGVertex(relief::InPool pool, int llp, const CTextContainer* source)
      : home(reinterpret_cast<std::uintptr_t>(pool.space) | kPooled), longest_path(llp) {
    checked(source);
  }
  // A copy in the same pool takes the numbers as they are.
  DAGVertex(relief::InPool pool, const DAGVertex& other)
      : home(reinterpret_cast<std::uintptr_t>(pool.space) | kPooled),
        longest_path(other.longest_path) {
    if ((other.home & ~kFlag) == home) {
      std::memcpy(poolRefs() + V::kLinks, other.poolRefs() + V::kLinks,
                  static_cast<std::size_t>(getMaxNEdges()) * sizeof(relief::VertexSpace::Number));
    } else {
      for (int i = 0; i < getMaxNEdges(); ++i) setEdgeAt(i, other.edgeAt(i));
    }
  }

  // The edge lines of the DOT export, for the walks that only read.
  void writeEdgeLines(std::ostream& os) const {
    for (int i = 0; i < getMaxNEdges(); ++i)
      if (const V* target = edgeAt(i))
        os << dotId(this) << " -> " << dotId(target) << " [label=\"" << edgeLabel(i) << "\"]\n";
  }

  bool inPool() const { return home & kPooled; }
  // A bit of the vertex class's own.
  bool flagged() const { return home & kFlag; }
  void setFlagged(bool on) { home = on ? home | kFlag : home & ~kFlag; }
  relief::VertexSpace* space() const {
    return reinterpret_cast<relief::VertexSpace*>(home & ~kTags);
  }
  // This vertex's number in its pool's space.
  relief::VertexSpace::Number ownNumber() const { return space()->blockNumber(this); }
  // The record of a vertex outside a pool, or null.
  relief::OutsideRefs* outsideRefs() const {
    return home & kOutsideRefs ? reinterpret_cast<relief::OutsideRefs*>(home & ~kTags) : nullptr;
  }
  relief::OutsideRefs* ownOutsideRefs() {
    if (!(home & kOutsideRefs))
      home = reinterpret_cast<std::uintptr_t>(new relief::OutsideRefs(
                 text(), V::kLinks + static_cast<std::size_t>(getMaxNEdges()))) |
             kOutsideRefs;
    return outsideRefs();
  }

  // Reference k: a suffix-tree link below V::kLinks, an edge slot from there.
  V* ref(int k) const {
    if (inPool()) return static_cast<V*>(space()->at(poolRefs()[k]));
    const relief::OutsideRefs* r = outsideRefs();
    return r ? static_cast<V*>(r->refs[static_cast<std::size_t>(k)]) : nullptr;
  }
  void setRef(int k, V* target) {
    if (inPool()) {
      poolRefs()[k] = space()->numberOf(target);
    } else if (target || outsideRefs()) {
      ownOutsideRefs()->refs[static_cast<std::size_t>(k)] = target;
    }
  }

 private:
  static constexpr std::uintptr_t kPooled = 1;
  static constexpr std::uintptr_t kOutsideRefs = 2;
  static constexpr std::uintptr_t kFlag = 4;
  static constexpr std::uintptr_t kTags = 7;

  const CTextContainer* text() const {
    if (inPool()) return space()->text();
    if (const relief::OutsideRefs* r = outsideRefs()) return r->text;
    return reinterpret_cast<const CTextContainer*>(home & ~kTags);
  }
  V* edgeAt(int i) const { return i >= 0 ? ref(V::kLinks + i) : nullptr; }
  static const CTextContainer* checked(const CTextContainer* t) {
    if (!t) throw std::string("Attempted to create a vertex with no source text pointer");
    return t;
  }
  // The row starts at V's last field, which this base reaches without a
  // downcast: it starts the vertex object (single inheritance), and the
  // address is also needed while V is still being constructed. (Through an
  // integer: the row runs past the object, over the block.)
  relief::VertexSpace::Number* poolRefs() const {
    return reinterpret_cast<relief::VertexSpace::Number*>(reinterpret_cast<std::uintptr_t>(this) +
                                                          relief::VertexLayout::refsOffset<V>());
  }

  // For a vertex of a pool its space, tagged kPooled; for one made with new
  // its OutsideRefs, tagged kOutsideRefs, or until it has one its text. All
  // three are 8-byte aligned, which leaves room for kFlag.
  std::uintptr_t home;
  int longest_path;
};

// Every vertex class overrides this; the base form writes the vertex with
// its height and hands each edge target to that target's own export.
template <class C, class V>
void DAGVertex<C, V>::toDot(std::ostream& os) {
  edgesToDot(os);
  os << dotId(this) << " [label=\"h=" << llp() << "\"];\n";
  for (int i = 0; i < getMaxNEdges(); ++i)
    if (V* target = edgeAt(i)) target->toDot(os);
}

#endif
