#ifndef RELIEF_GRAPH_VERTEX_POOL_H
#define RELIEF_GRAPH_VERTEX_POOL_H

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "graph/dag-vertex.h"

// Where a graph keeps its vertices: each vertex is one block, the object
// followed by its edge slots, cut from large anonymous mappings. One block per
// vertex instead of two heap allocations saves the allocator's headers and
// keeps a vertex and its edges on neighbouring cache lines; pages nobody has
// touched cost no memory, so a generous mapping is free until it is used.
template <class V>
class VertexPool {
 public:
  VertexPool() = default;
  VertexPool(const VertexPool&) = delete;
  VertexPool& operator=(const VertexPool&) = delete;
  ~VertexPool() {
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
    if (static_cast<std::size_t>(end - cursor) < block) grow();
    V* v = new (cursor) V(InPool{}, std::forward<Args>(args)...);
    cursor += block;
    ++vertices;
    return v;
  }

  // Ends the life of a vertex made here or with new; the pool's memory is
  // given back when the pool goes.
  static void release(V* v) {
    if (v->inPool())
      v->~V();
    else
      delete v;
  }

  std::size_t size_in_bytes() const { return vertices * block; }

 private:
  struct Mapping {
    void* base;
    std::size_t bytes;
  };
  static constexpr std::size_t kHugePage = std::size_t{2} << 20;
  static constexpr std::size_t kMinMapping = std::size_t{1} << 16;
  static constexpr std::size_t kMaxMapping = std::size_t{1} << 30;

  void grow() {
    const bool huge = next_mapping >= 4 * kHugePage;
    // Huge pages only pay for large graphs; they must start on their size.
    const std::size_t bytes = std::max(next_mapping, block) + (huge ? kHugePage : 0);
    void* base = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (base == MAP_FAILED) throw std::bad_alloc();
    mappings.push_back({base, bytes});
    char* start = static_cast<char*>(base);
    if (huge) {
      const auto address = reinterpret_cast<std::uintptr_t>(start);
      start += (kHugePage - address % kHugePage) % kHugePage;
      madvise(start, bytes - static_cast<std::size_t>(start - static_cast<char*>(base)),
              MADV_HUGEPAGE);
    }
    cursor = start;
    end = static_cast<char*>(base) + bytes;
    next_mapping = std::min(next_mapping * 2, kMaxMapping);
  }

  std::vector<Mapping> mappings;
  char* cursor = nullptr;
  char* end = nullptr;
  std::size_t block = sizeof(V);
  std::size_t next_mapping = kMinMapping;
  std::size_t vertices = 0;
};

#endif
