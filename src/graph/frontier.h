#ifndef RELIEF_GRAPH_FRONTIER_H
#define RELIEF_GRAPH_FRONTIER_H

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <numeric>
#include <set>
#include <utility>
#include <vector>

#include "relief/graph/edge-iterator.h"
#include "relief/graph/mismatch-list.h"
#include "relief/text/text-container.h"

// The frontier of an approximate search: the paths from a graph's root that
// spell the query read so far with at most k substitutions (the Hamming
// distance; no insertions, no deletions). Every step reads one query
// character and follows one out-edge of each path. V is any vertex class;
// items and sets hold plain pointers into the graph, which must outlive
// them and stay unchanged.

template <class V>
class CFLIS;

// A frontier item: one path from the root, told by the vertex it reached,
// the number of query characters it consumed and the query indices where
// its edge labels differed from the query (increasing).
template <class V>
class CFLI {
 public:
  // A path of no characters that starts at v.
  explicit CFLI(V* v) : vptr(v) {}
  // parent extended by its vertex's edge labelled edge_char; mismatch tells
  // whether that label differs from the query character at parent's end.
  CFLI(const CFLI& parent, char edge_char, bool mismatch)
      : CFLI(parent, parent.vptr->getEdge(edge_char), mismatch) {}
  CFLI(const CFLI&) = default;
  CFLI(CFLI&&) noexcept = default;
  CFLI& operator=(const CFLI&) = default;
  CFLI& operator=(CFLI&&) noexcept = default;
  virtual ~CFLI() = default;

  V* get_vptr() const { return vptr; }
  int get_nch() const { return nch; }
  virtual int get_nMM() const { return mm_pos.size(); }
  const MismatchList& get_mm_pos() const { return mm_pos; }

  // Adds to next_set every extension of this path by one out-edge that the
  // budget k allows for the query character c (a negative k allows all);
  // no path takes a delimiter edge or reads a delimiter from the query. With
  // freq_total given, the frequency of every child's vertex is added to it.
  void advance(CFLIS<V>* next_set, char c, int k, bool prune, int* freq_total) const;

 private:
  CFLI(const CFLI& parent, V* target, bool mismatch)
      : vptr(target), nch(parent.nch + 1), mm_pos(parent.mm_pos) {
    if (mismatch) mm_pos.push_back(parent.nch);
  }

  V* vptr;  // null marks a dead item
  int nch = 0;
  MismatchList mm_pos;
};

// A frontier set: the items alive after a step. Iteration (advance,
// getPosSet, item) visits them in increasing order of their vertex pointers
// and, at one vertex, in the order they were added. The graphs cut their
// vertices from one reservation in the order they make them, so this is the
// vertices' creation order: the same on every run over the same text.
//
// The items are kept in the order they were added, and the iteration order
// is sorted out of them when first asked for. The const members may be
// called from several threads at once: the first of them to need the order
// sorts it, under a lock, and the others wait for it.
template <class V>
class CFLIS {
 public:
  CFLIS() = default;
  CFLIS(const CFLIS& other) { copyFrom(other); }
  CFLIS(CFLIS&& other)
  noexcept
      : items(std::move(other.items)),
        order(std::move(other.order)),
        sorted(other.sorted.load(std::memory_order_relaxed)) {
    other.sorted.store(true, std::memory_order_relaxed);
  }
  CFLIS& operator=(const CFLIS& other) {
    if (this != &other) copyFrom(other);
    return *this;
  }
  CFLIS& operator=(CFLIS&& other) noexcept {
    if (this != &other) takeFrom(other);
    return *this;
  }

  // Stores item, unless its vertex is null. With prune, an item is dropped
  // when one at the same vertex consumed at least as many characters with
  // at most as many mismatches (a stored equal wins); stored items it
  // dominates that way go.
  void addFLI(CFLI<V> item, bool prune);

  // The frontier after one more query character c, budget k. freq_total,
  // when given, ends as the sum of the frequencies of all children built.
  CFLIS advance(char c, int k, bool prune, int* freq_total) const {
    CFLIS next;
    advance(&next, c, k, prune, freq_total);
    return next;
  }
  // The same into next (another set), which is emptied first and keeps its
  // storage. On a set the caller has to itself (not const), the order is
  // sorted without taking the lock.
  void advance(CFLIS* next, char c, int k, bool prune, int* freq_total) const {
    sortOrder();
    stepInto(next, c, k, prune, freq_total);
  }
  void advance(CFLIS* next, char c, int k, bool prune, int* freq_total) {
    sortOwnOrder();
    stepInto(next, c, k, prune, freq_total);
  }

  int get_num_FLIs() const { return static_cast<int>(items.size()); }
  // The i-th item in iteration order, 0 <= i < get_num_FLIs().
  const CFLI<V>& item(int i) const {
    sortOrder();
    return items[order[static_cast<std::size_t>(i)]];
  }

  // Adds the positions of every item's vertex (its list_positions), in
  // iteration order; earlier contents stay.
  void getPosSet(std::set<int>* out) const { listPositions(out); }
  void getPosSet(std::vector<int>* out) const { listPositions(out); }

  // Memory held by the set: its items with their mismatch lists, and the
  // iteration order.
  std::size_t size_in_bytes() const {
    std::size_t bytes = sizeof *this + items.capacity() * sizeof(CFLI<V>);
    {
      const std::lock_guard<std::mutex> lock(ordering);
      bytes += order.capacity() * sizeof(std::uint32_t);
    }
    for (const CFLI<V>& item : items) bytes += item.get_mm_pos().heap_bytes();
    return bytes;
  }

  void clear() {
    items.clear();
    order.clear();
    sorted.store(true, std::memory_order_relaxed);
  }

 private:
  template <class Out>
  void listPositions(Out* out) const {
    sortOrder();
    for (std::uint32_t i : order) items[i].get_vptr()->list_positions(out);
  }
  // The iteration order, sorted if it is not yet: by whichever const reader
  // asks first, under the lock; or by the set's one user.
  void sortOrder() const;
  void sortOwnOrder();
  void sortItems() const;
  // advance, the order sorted.
  void stepInto(CFLIS* next, char c, int k, bool prune, int* freq_total) const;
  // The first two cache lines of a vertex, where its fields and (in a
  // graph's pool) its first edge slots lie.
  static void prefetchVertex(const V* v) {
    __builtin_prefetch(v);
    __builtin_prefetch(reinterpret_cast<const char*>(v) + 64);
  }

  void copyFrom(const CFLIS& other) {
    other.sortOrder();
    items = other.items;
    order = other.order;
    sorted.store(true, std::memory_order_relaxed);
  }
  void takeFrom(CFLIS& other) {
    items = std::move(other.items);
    order = std::move(other.order);
    sorted.store(other.sorted.load(std::memory_order_relaxed), std::memory_order_relaxed);
    other.clear();
  }

  std::vector<CFLI<V>> items;                // in the order added
  mutable std::vector<std::uint32_t> order;  // iteration order, as indexes into items
  // Whether order is that of the items; set (release) only once it is.
  mutable std::atomic<bool> sorted{true};
  mutable std::mutex ordering;  // taken to sort order
};

template <class V>
void CFLI<V>::advance(CFLIS<V>* next_set, char c, int k, bool prune, int* freq_total) const {
  const char delimiter = char_delim();
  if (!vptr || c == delimiter) return;
  const bool spent = get_nMM() == k;
  for (auto edge = edgesBegin(vptr), end = edgesEnd(vptr); edge != end; ++edge) {
    const char edge_char = edge.label();
    if (edge_char == delimiter) continue;
    const bool mismatch = edge_char != c;
    if (mismatch && spent) continue;
    V* target = edge.pointsTo();
    next_set->addFLI(CFLI(*this, target, mismatch), prune);
    if (freq_total) *freq_total += target->getFrequency();
  }
}

template <class V>
void CFLIS<V>::addFLI(CFLI<V> item, bool prune) {
  V* v = item.get_vptr();
  if (!v) return;
  if (prune) {
    auto here = [v](const CFLI<V>& e) { return e.get_vptr() == v; };
    const bool dominated = std::any_of(items.begin(), items.end(), [&](const CFLI<V>& e) {
      return here(e) && e.get_nch() >= item.get_nch() && e.get_nMM() <= item.get_nMM();
    });
    if (dominated) return;
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&](const CFLI<V>& e) {
                                 return here(e) && e.get_nch() <= item.get_nch() &&
                                        e.get_nMM() >= item.get_nMM();
                               }),
                items.end());
  }
  items.push_back(std::move(item));
  sorted.store(false, std::memory_order_relaxed);
}

template <class V>
void CFLIS<V>::stepInto(CFLIS* next, char c, int k, bool prune, int* freq_total) const {
  next->clear();
  if (freq_total) *freq_total = 0;
  // The vertices lie all over the graph: asking for those of the items a few
  // places ahead lets their cache misses overlap with this item's work.
  constexpr std::size_t kAhead = 4;
  const std::size_t n = order.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) prefetchVertex(items[order[i + kAhead]].get_vptr());
    items[order[i]].advance(next, c, k, prune, freq_total);
  }
}

template <class V>
void CFLIS<V>::sortOrder() const {
  if (sorted.load(std::memory_order_acquire)) return;
  const std::lock_guard<std::mutex> lock(ordering);
  if (sorted.load(std::memory_order_relaxed)) return;
  sortItems();
  sorted.store(true, std::memory_order_release);
}

template <class V>
void CFLIS<V>::sortOwnOrder() {
  if (sorted.load(std::memory_order_relaxed)) return;
  sortItems();
  sorted.store(true, std::memory_order_relaxed);
}

template <class V>
void CFLIS<V>::sortItems() const {
  order.resize(items.size());
  std::iota(order.begin(), order.end(), std::uint32_t{0});
  const std::less<V*> before;
  std::sort(order.begin(), order.end(), [this, &before](std::uint32_t a, std::uint32_t b) {
    V* va = items[a].get_vptr();
    V* vb = items[b].get_vptr();
    return before(va, vb) || (va == vb && a < b);
  });
}

#endif
