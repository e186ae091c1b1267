#ifndef RELIEF_SUFFIX_ARRAY_HELD_ARRAY_H
#define RELIEF_SUFFIX_ARRAY_HELD_ARRAY_H

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// Numbers of an index, either made by the index itself or read in place from
// a saved index mapped into memory (see index-archive.h), which the array
// keeps mapped while it lives. Only numbers it made can be written.
template <class T>
class HeldArray {
 public:
  using value_type = T;

  HeldArray() = default;
  explicit HeldArray(std::vector<T> numbers)
      : made(std::move(numbers)), first(made.data()), count(made.size()) {}
  HeldArray(const T* mapped, std::size_t count, std::shared_ptr<const void> mapping)
      : first(mapped), count(count), mapping(std::move(mapping)) {}

  HeldArray(HeldArray&& other) noexcept { *this = std::move(other); }
  HeldArray& operator=(HeldArray&& other) noexcept {
    made = std::move(other.made);  // a vector's move keeps its numbers where they are
    first = std::exchange(other.first, nullptr);
    count = std::exchange(other.count, 0);
    mapping = std::move(other.mapping);
    return *this;
  }

  const T* data() const { return first; }
  // The numbers the array made, to fill in; null for mapped ones.
  T* writable() { return mapping ? nullptr : made.data(); }
  std::size_t size() const { return count; }
  const T& operator[](std::size_t k) const { return first[k]; }
  const T* begin() const { return first; }
  const T* end() const { return first + count; }

  // What the numbers take in memory, mapped or made.
  std::size_t size_in_bytes() const {
    return mapping ? count * sizeof(T) : made.capacity() * sizeof(T);
  }

 private:
  std::vector<T> made;
  const T* first = nullptr;
  std::size_t count = 0;
  std::shared_ptr<const void> mapping;
};

#endif
