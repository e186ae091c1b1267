#ifndef RELIEF_PAIRS_ITEM_LISTS_H
#define RELIEF_PAIRS_ITEM_LISTS_H

#include <cstddef>
#include <cstdint>
#include <vector>

// Lists of numbers (text positions, or indexes of things found elsewhere)
// linked through one shared array of nodes: a list is two node indexes, and
// joining two lists costs no more than appending one number, however long
// they are. The nodes are cleared all at once.
struct ItemList {
  int head = -1;
  int tail = -1;
  bool empty() const { return head < 0; }
};

// Lists numbered 0 to N - 1 and which of them hold anything, so that walks
// over them skip the empty ones without looking.
template <int N>
struct ItemGroups {
  static_assert(N <= 32);
  ItemList lists[N];
  std::uint32_t filled = 0;  // bit k: lists[k] holds something
};

// f(k) for every bit k set in `mask`, from the lowest.
template <class F>
void forEachBit(std::uint32_t mask, F&& f) {
  for (; mask; mask &= mask - 1) f(__builtin_ctz(mask));
}

class ItemNodes {
 public:
  void clear() {
    values.clear();
    next.clear();
  }

  void append(ItemList& list, int value) {
    const int node = static_cast<int>(values.size());
    values.push_back(value);
    next.push_back(-1);
    if (list.empty())
      list.head = node;
    else
      next[static_cast<std::size_t>(list.tail)] = node;
    list.tail = node;
  }

  // Appends `from` to `into`; `from` is left empty.
  void join(ItemList& into, ItemList& from) {
    if (from.empty()) return;
    if (into.empty())
      into.head = from.head;
    else
      next[static_cast<std::size_t>(into.tail)] = from.head;
    into.tail = from.tail;
    from = ItemList{};
  }

  template <int N>
  void append(ItemGroups<N>& groups, int list, int value) {
    append(groups.lists[list], value);
    groups.filled |= 1u << list;
  }

  // Appends each list of `from` to the same list of `into`; `from` is left
  // empty.
  template <int N>
  void join(ItemGroups<N>& into, ItemGroups<N>& from) {
    forEachBit(from.filled, [&](int k) { join(into.lists[k], from.lists[k]); });
    into.filled |= from.filled;
    from.filled = 0;
  }

  template <class F>
  void forEach(const ItemList& list, F&& visit) const {
    for (int node = list.head; node >= 0; node = next[static_cast<std::size_t>(node)])
      visit(values[static_cast<std::size_t>(node)]);
  }

  // visit(x, y) for every two numbers of `list`, x before y.
  template <class F>
  void forEachTwo(const ItemList& list, F&& visit) const {
    for (int first = list.head; first >= 0; first = next[static_cast<std::size_t>(first)])
      for (int second = next[static_cast<std::size_t>(first)]; second >= 0;
           second = next[static_cast<std::size_t>(second)])
        visit(values[static_cast<std::size_t>(first)], values[static_cast<std::size_t>(second)]);
  }

  std::size_t size_in_bytes() const { return (values.capacity() + next.capacity()) * sizeof(int); }

 private:
  std::vector<int> values;
  std::vector<int> next;
};

#endif
