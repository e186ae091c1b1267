#ifndef RELIEF_GRAPH_MISMATCH_LIST_H
#define RELIEF_GRAPH_MISMATCH_LIST_H

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

// The query indices at which a search path differs from the query, in the
// order they were added. A search budget is small, so the first few live in
// the list itself and a path costs no heap block; more move to the heap.
class MismatchList {
 public:
  MismatchList() = default;
  MismatchList(const MismatchList& other) { copyFrom(other); }
  MismatchList(MismatchList&& other) noexcept { takeFrom(other); }
  MismatchList& operator=(const MismatchList& other) {
    if (this != &other) {
      release();
      copyFrom(other);
    }
    return *this;
  }
  MismatchList& operator=(MismatchList&& other) noexcept {
    if (this != &other) {
      release();
      takeFrom(other);
    }
    return *this;
  }
  ~MismatchList() { release(); }

  int size() const { return static_cast<int>(count); }
  bool empty() const { return count == 0; }
  const std::int32_t* begin() const { return data(); }
  const std::int32_t* end() const { return data() + count; }
  std::int32_t operator[](int i) const { return data()[i]; }

  void push_back(std::int32_t index) {
    if (count == capacity()) grow();
    data()[count++] = index;
  }

  bool operator==(const MismatchList& other) const {
    return std::equal(begin(), end(), other.begin(), other.end());
  }

  // Heap bytes held beyond the list itself.
  std::size_t heap_bytes() const { return on_heap ? on_heap * sizeof(std::int32_t) : 0; }

 private:
  static constexpr std::uint32_t kInPlace = 4;

  std::uint32_t capacity() const { return on_heap ? on_heap : kInPlace; }
  std::int32_t* data() { return on_heap ? store.heap : store.in_place; }
  const std::int32_t* data() const { return on_heap ? store.heap : store.in_place; }

  void grow() {
    const std::uint32_t room = capacity() * 2;
    auto* heap = static_cast<std::int32_t*>(std::malloc(room * sizeof(std::int32_t)));
    if (!heap) throw std::bad_alloc();
    std::memcpy(heap, data(), count * sizeof(std::int32_t));
    const std::uint32_t kept = count;
    release();
    count = kept;
    store.heap = heap;
    on_heap = room;
  }
  void copyFrom(const MismatchList& other) {
    if (other.on_heap) {
      store.heap = static_cast<std::int32_t*>(std::malloc(other.on_heap * sizeof(std::int32_t)));
      if (!store.heap) throw std::bad_alloc();
      on_heap = other.on_heap;
    }
    std::memcpy(data(), other.data(), other.count * sizeof(std::int32_t));
    count = other.count;
  }
  void takeFrom(MismatchList& other) {
    std::memcpy(static_cast<void*>(&store), &other.store, sizeof store);
    count = other.count;
    on_heap = other.on_heap;
    other.count = other.on_heap = 0;
  }
  void release() {
    if (on_heap) std::free(store.heap);
    count = on_heap = 0;
  }

  std::uint32_t count = 0;
  std::uint32_t on_heap = 0;  // capacity of the heap array; 0 while in place
  union Store {
    std::int32_t in_place[kInPlace];
    std::int32_t* heap;
  } store{};
};

#endif
