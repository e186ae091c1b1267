#ifndef RELIEF_GRAPH_VERTEX_SPACE_H
#define RELIEF_GRAPH_VERTEX_SPACE_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "relief/text/text-container.h"

namespace relief {

// How the vertices of one graph's pool name each other: by 32-bit vertex
// numbers rather than 8-byte pointers, which halves the edge slots and the
// suffix links. The pool's blocks lie in one reservation, so the number of a
// block is its distance from the start in blocks, and a number turns into a
// pointer by one multiply-add. 0 is no vertex; 1 .. capacity are the blocks
// in order of making; the numbers above name vertices that live elsewhere
// (made with new, or of another graph) and were hung into this graph, through
// a side table. The top bit keeps the lowest bit of a pointer, which the
// edge walks use as a mark (see edge-walk.h): a marked pointer is stored as
// its vertex's number with the top bit set, so numbers run up to 2^31 - 1.
class VertexSpace {
 public:
  using Number = std::uint32_t;

  VertexSpace() = default;
  VertexSpace(const VertexSpace&) = delete;
  VertexSpace& operator=(const VertexSpace&) = delete;
  ~VertexSpace() {
    for (std::int32_t* list : position_lists) std::free(list);
  }

  const CTextContainer* text() const { return graph_text; }

  // Blocks of `block` bytes from `first` on, `capacity` of them at most, of
  // vertices over `text`.
  void place(const CTextContainer* source, char* first, std::size_t block_bytes,
             std::size_t capacity) {
    if (capacity > kLargestNumber - kOutsideRoom)
      throw std::length_error("a graph of more than 2^31 vertices needs wider vertex numbers");
    graph_text = source;
    block = block_bytes;
    blocks = capacity;
    origin = reinterpret_cast<std::uintptr_t>(first) - block;
    // Block offsets are exact multiples of the block size: a shift and a
    // multiplication by the inverse of its odd part divide them.
    shift = 0;
    while (!((block >> shift) & 1)) ++shift;
    const std::uint64_t odd = block >> shift;
    inverse = odd;
    for (int i = 0; i < 5; ++i) inverse *= 2 - odd * inverse;
  }

  void* at(Number n) const {
    if (std::size_t{n} - 1 < blocks)
      return reinterpret_cast<void*>(origin + std::size_t{n} * block);
    if (!n) return nullptr;
    if (n & kMarked)
      return reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(at(n & ~kMarked)) | 1);
    return outside[n - blocks - 1];
  }

  // The number of the block at v, or 0 when v is no block of this space.
  Number blockNumber(const void* v) const {
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(v);
    const std::uintptr_t offset = address - origin;
    if (!(address & 1) && offset - block < blocks * block)
      return static_cast<Number>((offset >> shift) * inverse);
    return 0;
  }
  // The numbers 1 .. blockCount() name blocks.
  std::size_t blockCount() const { return blocks; }

  // The number of v, given one first when v lives outside the space.
  Number numberOf(const void* v) {
    if (const Number n = blockNumber(v)) return n;
    return otherNumber(v);
  }

  // The strand maps of the pooled vertices that were asked for one, by
  // number: an index from vertex numbers into a deque, whose maps never move.
  // The index comes in pages of kStrandPage numbers, made as they are
  // needed, so that a few maps cost a few small pages and maps for most
  // vertices cost 4 bytes a vertex.
  std::map<int, int>* strandsOf(Number n) {
    const std::size_t page = n / kStrandPage;
    if (page >= strand_pages.size()) strand_pages.resize(page + 1);
    if (!strand_pages[page]) strand_pages[page] = std::make_unique<Number[]>(kStrandPage);
    Number& k = strand_pages[page][n % kStrandPage];
    if (!k) {
      strand_maps.emplace_back();
      k = static_cast<Number>(strand_maps.size());
    }
    return &strand_maps[k - 1];
  }
  bool hasStrands() const { return !strand_maps.empty(); }
  const std::map<int, int>* findStrands(Number n) const {
    const std::size_t page = n / kStrandPage;
    if (page >= strand_pages.size() || !strand_pages[page]) return nullptr;
    const Number k = strand_pages[page][n % kStrandPage];
    return k ? &strand_maps[k - 1] : nullptr;
  }

  // Position lists (malloc'd) of the vertices that hold two or more, by a
  // number of their own; the space frees those its vertices leave.
  std::uint32_t addPositionList(std::int32_t* list) {
    if (position_lists.size() >= kLargestNumber) throw std::length_error("too many position lists");
    position_lists.push_back(list);
    return static_cast<std::uint32_t>(position_lists.size() - 1);
  }
  std::int32_t*& positionList(std::uint32_t n) { return position_lists[n]; }
  const std::int32_t* positionList(std::uint32_t n) const { return position_lists[n]; }

  std::size_t size_in_bytes() const {
    return sizeof *this + (outside.capacity() + position_lists.capacity()) * sizeof(void*) +
           outside_numbers.size() * (sizeof(void*) + sizeof(Number) + 2 * sizeof(void*)) +
           strand_pages.capacity() * sizeof(void*) +
           strand_maps.size() * sizeof(std::map<int, int>);
  }

 private:
  static constexpr Number kMarked = 0x80000000u;
  static constexpr std::size_t kLargestNumber = kMarked - 1;
  static constexpr std::size_t kOutsideRoom = std::size_t{1} << 20;

  // The number of null, of a marked pointer or of a vertex outside the
  // space: kept out of the build's hot path.
  __attribute__((noinline)) Number otherNumber(const void* v) {
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(v);
    if (address & 1)
      return numberOf(reinterpret_cast<const void*>(address & ~std::uintptr_t{1})) | kMarked;
    return v ? outsideNumber(v) : 0;
  }
  Number outsideNumber(const void* v) {
    auto found = outside_numbers.find(v);
    if (found != outside_numbers.end()) return found->second;
    if (blocks + outside.size() + 1 > kLargestNumber)
      throw std::length_error("too many vertices from outside the graph");
    outside.push_back(const_cast<void*>(v));
    const Number n = static_cast<Number>(blocks + outside.size());
    outside_numbers.emplace(v, n);
    return n;
  }

  const CTextContainer* graph_text = nullptr;
  std::uintptr_t origin = 0;  // where block 0 would lie
  std::size_t block = 1;
  std::size_t blocks = 0;
  int shift = 0;
  std::uint64_t inverse = 1;
  std::vector<void*> outside;
  std::unordered_map<const void*, Number> outside_numbers;
  static constexpr std::size_t kStrandPage = 64;
  std::vector<std::unique_ptr<Number[]>> strand_pages;
  std::deque<std::map<int, int>> strand_maps;
  std::vector<std::int32_t*> position_lists;
};

// Where the row of a pooled vertex's references starts: at the vertex
// class's last field, `refs_start`, from where the row runs on over the rest
// of the object and its block. Vertex classes grant it access to that field.
struct VertexLayout {
  template <class V>
  static constexpr std::size_t refsOffset() {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    constexpr std::size_t offset = offsetof(V, refs_start);
#pragma GCC diagnostic pop
    static_assert(sizeof(V) - offset - sizeof(VertexSpace::Number) < alignof(V),
                  "refs_start must be the last field of a vertex");
    return offset;
  }
};

// The links and edges of a vertex made with new (or on the stack), which has
// no pool to hold them: plain pointers, made on the first link or edge.
struct OutsideRefs {
  OutsideRefs(const CTextContainer* t, std::size_t n) : text(t), refs(n) {}
  OutsideRefs(const OutsideRefs&) = delete;
  OutsideRefs& operator=(const OutsideRefs&) = delete;
  ~OutsideRefs() { std::free(position_list); }
  const CTextContainer* text;
  std::vector<void*> refs;
  std::map<int, int> strands;
  std::int32_t* position_list = nullptr;
};

}  // namespace relief

#endif
