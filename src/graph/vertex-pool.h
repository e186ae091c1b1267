#ifndef RELIEF_GRAPH_VERTEX_POOL_H
#define RELIEF_GRAPH_VERTEX_POOL_H

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "graph/dag-vertex.h"

namespace relief {

// Where a graph keeps its vertices: each vertex is one block, the object
// followed by its edge slots, cut in order of making from large anonymous
// mappings. One block per vertex instead of two heap allocations saves the
// allocator's headers and keeps a vertex and its edges on neighbouring cache
// lines; untouched pages cost no memory, so a generous mapping is free until
// it is used. Vertices are numbered in the order they were made.
template <class V>
class VertexPool {
 public:
  VertexPool() = default;
  VertexPool(const VertexPool&) = delete;
  VertexPool& operator=(const VertexPool&) = delete;
  ~VertexPool() {
    releaseAll();
    for (const Mapping& m : mappings) munmap(m.base, m.bytes);
  }

  // Blocks carry `slots` edge slots; `expected` vertices sizes the first
  // mapping. Call once, before the first make.
  void reserve(int slots, std::size_t expected) {
    block = sizeof(V) + static_cast<std::size_t>(std::max(slots, 0)) * sizeof(V*);
    next_mapping = std::clamp(expected * block, kMinMapping, kMaxMapping);
  }

  template <class... Args>
  V* make(Args&&... args) {
    if (mappings.empty() || mappings.back().used == mappings.back().capacity) grow();
    Mapping& m = mappings.back();
    V* v = new (m.first + m.used * block) V(InPool{}, std::forward<Args>(args)...);
    ++m.used;
    ++count;
    return v;
  }

  std::size_t size() const { return count; }
  // The vertex made i-th, 0-based.
  V* at(std::size_t i) const {
    for (const Mapping& m : mappings) {
      if (i < m.used) return reinterpret_cast<V*>(m.first + i * block);
      i -= m.used;
    }
    return nullptr;
  }

  // Ends the life of a vertex made here or with new.
  static void release(V* v) {
    if (v->inPool()) {
      v->~V();
      std::memset(static_cast<void*>(v), 0, sizeof(void*));  // marks the block as free
    } else {
      delete v;
    }
  }

  // Ends the life of every vertex of the pool not yet released, in one pass
  // through memory.
  void releaseAll() {
    for (Mapping& m : mappings)
      for (std::size_t i = 0; i < m.used; ++i) {
        char* b = m.first + i * block;
        void* marker;
        std::memcpy(&marker, b, sizeof marker);
        if (marker) release(reinterpret_cast<V*>(b));
      }
  }

  std::size_t size_in_bytes() const { return count * block; }

 private:
  struct Mapping {
    void* base;
    std::size_t bytes;
    char* first;
    std::size_t capacity;  // blocks
    std::size_t used;
  };
  static constexpr std::size_t kHugePage = std::size_t{2} << 20;
  static constexpr std::size_t kMinMapping = std::size_t{1} << 16;
  static constexpr std::size_t kMaxMapping = std::size_t{1} << 30;

  void grow() {
    // Huge pages only pay for large graphs; they must start on their size.
    const bool huge = next_mapping >= 4 * kHugePage;
    const std::size_t bytes = std::max(next_mapping, block) + (huge ? kHugePage : 0);
    void* base = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (base == MAP_FAILED) throw std::bad_alloc();
    char* first = static_cast<char*>(base);
    if (huge) {
      const auto address = reinterpret_cast<std::uintptr_t>(first);
      first += (kHugePage - address % kHugePage) % kHugePage;
      madvise(first, bytes - static_cast<std::size_t>(first - static_cast<char*>(base)),
              MADV_HUGEPAGE);
    }
    const std::size_t usable = bytes - static_cast<std::size_t>(first - static_cast<char*>(base));
    mappings.push_back({base, bytes, first, usable / block, 0});
    next_mapping = std::min(next_mapping * 2, kMaxMapping);
  }

  std::vector<Mapping> mappings;
  std::size_t block = sizeof(V);
  std::size_t next_mapping = kMinMapping;
  std::size_t count = 0;
};

}  // namespace relief

#endif
