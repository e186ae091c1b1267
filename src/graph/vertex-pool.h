#ifndef RELIEF_GRAPH_VERTEX_POOL_H
#define RELIEF_GRAPH_VERTEX_POOL_H

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "relief/graph/dag-vertex.h"
#include "relief/graph/vertex-space.h"

namespace relief {

// Where a graph keeps its vertices: each vertex is one block, the object
// with its references (suffix-tree links and edge slots, as vertex numbers)
// running on behind it, cut in order of making from one anonymous mapping
// reserved for the whole graph. One block per vertex instead of heap
// allocations saves the allocator's headers and keeps a vertex with its
// edges on one or two cache lines; untouched pages cost no memory, so the
// reservation is sized for the most vertices the graph can have and costs
// only what is used.
//
// Vertices are numbered 1, 2, ... in the order they were made, and a vertex
// made later always lies at a higher address: comparing the pointers of two
// vertices of one graph compares their creation order, for a graph of any
// size, the same on every run over the same text. The pool never moves or
// extends its blocks; making more vertices than reserved throws
// std::bad_alloc.
//
// Moving a pool hands its reservation over: the vertices stay where they
// are, and so does the space they point to (it lives apart from the pool
// object), so they keep working. The pool moved from is as a new one.
template <class V>
class VertexPool {
 public:
  VertexPool() = default;
  VertexPool(const VertexPool&) = delete;
  VertexPool& operator=(const VertexPool&) = delete;
  VertexPool(VertexPool&& other) noexcept { takeFrom(other); }
  VertexPool& operator=(VertexPool&& other) noexcept {
    if (this != &other) {
      unmap();
      takeFrom(other);
    }
    return *this;
  }
  ~VertexPool() { unmap(); }

  // Blocks carry one slot per letter of `text`'s alphabet; room for `most`
  // vertices is reserved. Call once, before the first make.
  void reserve(const CTextContainer* text, std::size_t most) {
    space = std::make_unique<VertexSpace>();
    const int slots = text ? text->get_dict_size() : 0;
    block = VertexLayout::refsOffset<V>() +
            static_cast<std::size_t>(V::kLinks + slots) * sizeof(VertexSpace::Number);
    block = (block + alignof(V) - 1) / alignof(V) * alignof(V);
    block_shift = 0;
    while (!((block >> block_shift) & 1)) ++block_shift;
    const std::uint64_t odd = block >> block_shift;
    block_inverse = odd;
    for (int i = 0; i < 5; ++i) block_inverse *= 2 - odd * block_inverse;
    capacity = std::max<std::size_t>(most, 1);
    const std::size_t wanted = capacity * block;
    // Huge pages only pay for large graphs; they must start on their size.
    const bool huge = wanted >= 4 * kHugePage;
    mapping_bytes = pageRounded(wanted + (huge ? kHugePage : 0));
    void* at = mmap(nullptr, mapping_bytes, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (at == MAP_FAILED) throw std::bad_alloc();
    mapping = at;
    first = static_cast<char*>(at);
    if (huge) {
      const auto address = reinterpret_cast<std::uintptr_t>(first);
      first += (kHugePage - address % kHugePage) % kHugePage;
      madvise(first, mapping_bytes - static_cast<std::size_t>(first - static_cast<char*>(at)),
              MADV_HUGEPAGE);
    }
    space->place(text, first, block, capacity);
  }

  template <class... Args>
  V* make(Args&&... args) {
    if (count == capacity) throw std::bad_alloc();
    V* v = new (first + count * block) V(InPool{space.get()}, std::forward<Args>(args)...);
    ++count;
    return v;
  }

  std::size_t size() const { return count; }
  // The vertex made i-th, 0-based; null past the last one made.
  V* at(std::size_t i) const {
    return i < count ? reinterpret_cast<V*>(first + i * block) : nullptr;
  }
  // The i of at(i) for a vertex made here: the distance divided by the
  // block size, as a shift and a multiplication by the inverse of its odd
  // part.
  std::size_t indexOf(const V* v) const {
    const auto offset = static_cast<std::uint64_t>(reinterpret_cast<const char*>(v) - first);
    return static_cast<std::size_t>((offset >> block_shift) * block_inverse);
  }

  // Ends the life of a vertex made here or with new. A pooled vertex holds
  // nothing outside its block but what its pool's space frees, so the pool
  // ends all of them at once by unmapping; one released early is marked
  // free.
  static void release(V* v) {
    if (v->inPool()) {
      v->~V();
      std::memset(static_cast<void*>(v), 0, sizeof(void*));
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

  std::size_t size_in_bytes() const { return count * block + (space ? space->size_in_bytes() : 0); }

 private:
  static constexpr std::size_t kHugePage = std::size_t{2} << 20;

  void unmap() {
    if (mapping) munmap(mapping, mapping_bytes);
    mapping = nullptr;
  }
  void takeFrom(VertexPool& other) {
    space = std::move(other.space);
    mapping = std::exchange(other.mapping, nullptr);
    mapping_bytes = std::exchange(other.mapping_bytes, 0);
    first = std::exchange(other.first, nullptr);
    block = std::exchange(other.block, sizeof(V));
    capacity = std::exchange(other.capacity, 0);
    count = std::exchange(other.count, 0);
  }

  static std::size_t pageRounded(std::size_t n) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return (n + page - 1) / page * page;
  }

  std::unique_ptr<VertexSpace> space;  // made by reserve
  void* mapping = nullptr;
  std::size_t mapping_bytes = 0;
  char* first = nullptr;  // the first block
  std::size_t block = sizeof(V);
  int block_shift = 0;
  std::uint64_t block_inverse = 1;
  std::size_t capacity = 0;  // blocks
  std::size_t count = 0;
};

}  // namespace relief

#endif
