#ifndef RELIEF_GRAPH_KMER_CONTAINER_H
#define RELIEF_GRAPH_KMER_CONTAINER_H

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "relief/graph/vertex-pool.h"
#include "relief/io/replacing-file.h"
#include "relief/text/text-container.h"

// Base of the word graphs: the text they are built over, shared with anyone
// who asks for it, and the root vertex with everything reachable from it.
//
// Threads. A graph is built by its constructor, on one thread. Once built,
// everything that reads it may run on any number of threads at once, over
// one graph or over graphs that share a text: the const members of the
// graphs, of the vertices, of the text container and of the search
// (findQuery, CFLIS, CFLI); the exports (toDot, each thread to a stream of
// its own; to one file name, the last export to finish stays), findString
// (each thread with its own result) and hasString; and the vertex reads
// that are not const but only read (list_positions, get_a_position,
// edgesToDot, the edge iterators). What changes a graph must have it to
// itself, nothing else running on it meanwhile: moving it; DAWGBuild,
// Update and Split; setEdge, setEdgeAt, clearEdges, set_llp,
// set_suffix_parent and the suffix-tree upkeep; add_position and
// calc_frequency; destroy_children and isolate; and a vertex's getStrands,
// which makes the vertex's strand map on its first call, in a table of the
// graph's. The walks of the light vertices' marks write the marks, though
// some are declared const (light-dawg-vertex.h).
template <class V>
class CKmerContainer {
 public:
  explicit CKmerContainer(const std::string& s) : text_container(singleText(s)) {}
  explicit CKmerContainer(const std::vector<std::string>& seqs)
      : text_container(joinedText(seqs)) {}
  explicit CKmerContainer(std::shared_ptr<const CTextContainer> t) : text_container(std::move(t)) {}
  CKmerContainer(const CKmerContainer&) = delete;
  CKmerContainer& operator=(const CKmerContainer&) = delete;
  // A graph moves with its vertices, which stay where they are: pointers to
  // them stay valid and now belong to the graph moved to. The graph moved
  // from holds no text and no vertices; it may be destroyed or assigned to,
  // and nothing else.
  CKmerContainer(CKmerContainer&& other) noexcept
      : text_container(std::move(other.text_container)),
        root(std::exchange(other.root, nullptr)),
        pool(std::move(other.pool)) {}
  CKmerContainer& operator=(CKmerContainer&& other) noexcept {
    if (this != &other) {
      pool = std::move(other.pool);
      root = std::exchange(other.root, nullptr);
      text_container = std::move(other.text_container);
    }
    return *this;
  }
  virtual ~CKmerContainer() = default;

  // Writes the graph as a Graphviz digraph. Throws std::runtime_error naming
  // the file when it cannot be written; no partial file is left behind.
  virtual void toDot(const char* filename);
  void toDot(const std::string& filename) { toDot(filename.c_str()); }
  virtual int getNumNodes() const { return root->getNumNodes(); }
  virtual int getNumEdges() const { return root->getNumEdges(); }

  std::shared_ptr<const CTextContainer> getTextContainer() const { return text_container; }
  V* getRoot() const { return root; }

  // The vertices the graph made, in the order made (the root first), for a
  // pass through all of them in memory order; and the place of one of them
  // in that order, for tables beside the graph indexed by vertex.
  std::size_t vertexCount() const { return pool.size(); }
  V* vertexAt(std::size_t i) const { return pool.at(i); }
  std::size_t vertexIndex(const V* v) const { return pool.indexOf(v); }

  // Memory held by the vertices and their edges, plus the text.
  std::size_t size_in_bytes() const {
    return sizeof *this + pool.size_in_bytes() +
           (text_container ? text_container->size_in_bytes() : 0);
  }

 protected:
  // The first step of every DAWGBuild: a graph is built once, by its
  // constructor, and its vertices stay as long as it does.
  void expectUnbuilt(const char* graph) const {
    if (root) throw std::logic_error(std::string(graph) + "::DAWGBuild: already built");
  }
  // Vertices of the graph come from its pool, which reserves room for `most`.
  void reservePool(std::size_t most) { pool.reserve(text_container.get(), most); }
  template <class... Args>
  V* makeVertex(Args&&... args) {
    return pool.make(std::forward<Args>(args)...);
  }
  // The suffix walk of a build step that made w to be reached from v by
  // alphabet index i: v and its suffix ancestors without an i-edge get one to
  // w. Returns w's suffix parent: the root when the walk runs out, otherwise
  // the i-target q of the vertex p where it stopped, or split(p, q) when q's
  // words are longer than p's plus one.
  template <class SplitFn>
  V* linkNewVertex(V* v, V* w, int i, SplitFn&& split) {
    V* p = v;
    while (p && !(i >= 0 && p->poolEdgeAt(i))) {
      p->setEdgeAt(i, w);
      p = p->get_suffix_parent();
    }
    if (!p) return root;
    V* q = p->poolEdgeAt(i);
    return q->llp() > p->llp() + 1 ? split(p, q) : q;
  }
  // What the split of q at p by alphabet index i does in every graph: a copy
  // of q, as long as p's words plus one, takes over the i-edges of p and its
  // suffix ancestors that led to q. Returns the copy.
  V* copyForSplit(V* p, V* q, int i) {
    V* copy = makeVertex(*q);
    copy->set_llp(p->llp() + 1);
    while (p && p->poolEdgeAt(i) == q) {
      p->setEdgeAt(i, copy);
      p = p->get_suffix_parent();
    }
    return copy;
  }
  // The same, and the copy takes q's place in the suffix-link tree, with q
  // as its child.
  V* splitOff(V* p, V* q, int i) {
    V* copy = copyForSplit(p, q, i);
    q->replace_suffix_self(copy);
    copy->add_suffix_child(q);
    return copy;
  }
  std::shared_ptr<const CTextContainer> text_container;
  V* root = nullptr;
  // Owns the vertices: they end with the graph, all at once, rather than by a
  // walk of the suffix-link tree.
  relief::VertexPool<V> pool;

 private:
  static std::shared_ptr<const CTextContainer> singleText(const std::string& s) {
    auto t = std::make_shared<CTextContainer>();
    t->addSequence(s, "");
    return t;
  }
  static std::shared_ptr<const CTextContainer> joinedText(const std::vector<std::string>& seqs) {
    auto t = std::make_shared<CTextContainer>();
    for (const std::string& s : seqs)
      if (!s.empty()) t->addSequence(s, "");
    return t;
  }
};

template <class V>
void CKmerContainer<V>::toDot(const char* filename) {
  relief::ReplacingFile file(filename);
  file.stream() << "digraph G {\n";
  root->toDot(file.stream());
  file.stream() << "}\n";
  file.commit();
}

#endif
