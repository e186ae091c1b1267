#ifndef RELIEF_GRAPH_VERTEX_POOL_H
#define RELIEF_GRAPH_VERTEX_POOL_H

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "graph/dag-vertex.h"

namespace relief {

// Where a graph keeps its vertices: each vertex is one block, the object
// followed by its edge slots, cut in order of making from one anonymous
// mapping reserved for the whole graph. One block per vertex instead of two
// heap allocations saves the allocator's headers and keeps a vertex and its
// edges on neighbouring cache lines; untouched pages cost no memory, so a
// generous reservation is free until it is used.
//
// Vertices are numbered in the order they were made, and a vertex made later
// always lies at a higher address: comparing vertex pointers compares their
// creation order, the same on every run over the same text. A make beyond
// the reserved room throws std::bad_alloc; the graphs reserve what their
// construction can reach at most.
template <class V>
class VertexPool {
 public:
  VertexPool() = default;
  VertexPool(const VertexPool&) = delete;
  VertexPool& operator=(const VertexPool&) = delete;
  ~VertexPool() {
    releaseAll();
    if (base) munmap(base, bytes);
  }

  // Blocks carry `slots` edge slots; room for `most` vertices (at least one)
  // is reserved. Call once, before the first make.
  void reserve(int slots, std::size_t most) {
    block = sizeof(V) + static_cast<std::size_t>(std::max(slots, 0)) * sizeof(V*);
    planned = std::max<std::size_t>(most, 1);
  }

  template <class... Args>
  V* make(Args&&... args) {
    if (count == capacity) grow();
    V* v = new (first + count * block) V(InPool{}, std::forward<Args>(args)...);
    ++count;
    return v;
  }

  std::size_t size() const { return count; }
  // The vertex made i-th, 0-based.
  V* at(std::size_t i) const { return i < count ? reinterpret_cast<V*>(first + i * block) : nullptr; }

  // Ends the life of a vertex made here or with new.
  static void release(V* v) {
    if (v->inPool()) {
      v->~V();
      std::memset(static_cast<void*>(v), 0, sizeof(void*));  // marks the block as free
    } else {
      delete v;
    }
  }

  // visit(v) for every vertex of the pool not yet released, in the order
  // they were made: one pass through memory.
  template <class F>
  void forEachLive(F&& visit) const {
    for (std::size_t i = 0; i < count; ++i) {
      char* b = first + i * block;
      void* marker;
      std::memcpy(&marker, b, sizeof marker);
      if (marker) visit(reinterpret_cast<V*>(b));
    }
  }
  // Ends the life of every vertex of the pool not yet released.
  void releaseAll() { forEachLive(release); }

  std::size_t size_in_bytes() const { return count * block; }

 private:
  static constexpr std::size_t kHugePage = std::size_t{2} << 20;

  static std::size_t pageRounded(std::size_t n) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return (n + page - 1) / page * page;
  }

  // The one reservation, made on the first make: the pool never maps more,
  // since a second mapping could lie below the first.
  void grow() {
    if (base) throw std::bad_alloc();
    const std::size_t wanted = planned * block;
    // Huge pages must start on their size: room to align the first block.
    const bool huge = wanted >= 4 * kHugePage;
    const std::size_t n = pageRounded(wanted + (huge ? kHugePage : 0));
    void* at = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                    -1, 0);
    if (at == MAP_FAILED) throw std::bad_alloc();
    base = at;
    bytes = n;
    first = static_cast<char*>(at);
    if (huge) {
      const auto address = reinterpret_cast<std::uintptr_t>(first);
      first += (kHugePage - address % kHugePage) % kHugePage;
      madvise(first, n - static_cast<std::size_t>(first - static_cast<char*>(base)), MADV_HUGEPAGE);
    }
    capacity = (n - static_cast<std::size_t>(first - static_cast<char*>(base))) / block;
  }

  void* base = nullptr;  // the reservation
  std::size_t bytes = 0;
  char* first = nullptr;  // the first block
  std::size_t capacity = 0;  // blocks
  std::size_t count = 0;
  std::size_t block = sizeof(V);
  std::size_t planned = 1;
};

}  // namespace relief

#endif
